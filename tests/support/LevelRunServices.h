#pragma once
// What the game flow and the level run meet above and beside them, as a
// test of the flow or the level run meets it: one recording fake for each
// service they ask for (the floor's guests and station effects, the screens
// and the HUD, the floor effects, and every feature not built yet), all
// writing to one log so a test sees the order across them. The HUD's
// per-frame readings stay on the HUD fake. Register puts them into a world's
// services, leaving out those whose real manager the test builds.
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
        RegisterUnless(level, world, except);
        RegisterUnless(boosters, world, except);
        RegisterUnless(customers, world, except);
        RegisterUnless(stationEffects, world, except);
        RegisterUnless(screens, world, except);
        RegisterUnless(hud, world, except);
        RegisterUnless(effects, world, except);
        RegisterUnless(sound, world, except);
        RegisterUnless(map, world, except);
        RegisterUnless(upgrades, world, except);
        RegisterUnless(tutorial, world, except);
        RegisterUnless(offers, world, except);
        RegisterUnless(daily, world, except);
        RegisterUnless(achievements, world, except);
        RegisterUnless(analytics, world, except);
    }
};

}  // namespace bellhop::test
