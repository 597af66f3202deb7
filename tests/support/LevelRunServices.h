#pragma once
// What the game flow and the level run meet above and beside them, as a
// test of the flow or the level run meets it: one recording fake for each
// service they ask for (the floor's guests and station effects, the screens
// and the HUD, the floor effects, and every feature not built yet), all
// writing to one log so a test sees the order across them. The HUD's
// per-frame readings stay on the HUD fake. Register puts them into a world's
// services, leaving out those whose real manager the test builds.
#include <algorithm>
#include <initializer_list>
#include <typeindex>

#include "platform/World.h"
#include "support/CallLog.h"
#include "support/FakeFloor.h"
#include "support/FakeLevelRun.h"
#include "support/FakeMeta.h"
#include "support/FakePresentation.h"
#include "support/FakeScreens.h"

namespace bellhop::test {

struct LevelRunServices {
    CallLog calls;
    // The level run (for flow tests that have no real one).
    FakeLevelManager level{&calls};
    FakeBoosterManager boosters{&calls};
    // The floor and the screens.
    FakeCustomerManager customers{&calls};
    FakeStationEffects stationEffects{&calls};
    FakeGameScreens screens{&calls};
    FakeGamePlayView hud{&calls};
    FakeEffects effects{&calls};
    // Not built yet.
    FakeSoundManager sound{&calls};
    FakeMapManager map{&calls};
    FakeUpgradeManager upgrades{&calls};
    FakeTutorialManager tutorial{&calls};
    FakeOfferManager offers{&calls};
    FakeDailyRewardManager daily{&calls};
    FakeAchievementManager achievements{&calls};
    FakeAnalytics analytics{&calls};

    // Every fake but those of the interfaces in `except`.
    void Register(World& world, std::initializer_list<std::type_index> except = {}) {
        const auto wanted = [except](std::type_index type) {
            return std::find(except.begin(), except.end(), type) == except.end();
        };
        if (wanted(typeid(ILevelManager))) level.Register(world);
        if (wanted(typeid(IBoosterManager))) boosters.Register(world);
        if (wanted(typeid(ICustomerManager))) customers.Register(world);
        if (wanted(typeid(IStationEffects))) stationEffects.Register(world);
        if (wanted(typeid(IGameScreens))) screens.Register(world);
        if (wanted(typeid(IGamePlayView))) hud.Register(world);
        if (wanted(typeid(IEffects))) effects.Register(world);
        if (wanted(typeid(ISoundManager))) sound.Register(world);
        if (wanted(typeid(IMapManager))) map.Register(world);
        if (wanted(typeid(IUpgradeManager))) upgrades.Register(world);
        if (wanted(typeid(ITutorialManager))) tutorial.Register(world);
        if (wanted(typeid(IOfferManager))) offers.Register(world);
        if (wanted(typeid(IDailyRewardManager))) daily.Register(world);
        if (wanted(typeid(IAchievementManager))) achievements.Register(world);
        if (wanted(typeid(IAnalytics))) analytics.Register(world);
    }
};

}  // namespace bellhop::test
