#pragma once
// The layers above the hotel floor as a floor test meets them: one recording
// fake for each service the stations, guests and workers ask for, all writing
// to one log so a test sees the order across them. Register puts them into a
// world's services, leaving out those whose real manager the test builds.
#include <initializer_list>
#include <typeindex>

#include "floor/characters/CharacterManager.h"
#include "floor/stations/ItemRenderHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/CallLog.h"
#include "support/FakeFloor.h"
#include "support/FakeLevelRun.h"
#include "support/FakeMeta.h"
#include "support/FakePresentation.h"
#include "support/FakeScreens.h"

namespace bellhop::test {

struct FloorServices {
    CallLog calls;
    FakeLevelManager level{&calls};
    FakeBoosterManager boosters{&calls};
    FakeGameFlow flow{&calls};
    FakeCustomerManager customers{&calls};
    FakeEffects effects{&calls};
    // Its own log: what the HUD shows is read on its own.
    FakeGamePlayView hud;
    FakeSoundManager sound{&calls};
    // Its own log: every tap asks it, which would drown the rest.
    FakeTutorialManager tutorial;
    FakeAchievementManager achievements{&calls};

    // Every fake but those of the interfaces in `except`.
    void Register(World& world, std::initializer_list<std::type_index> except = {}) {
        RegisterUnless(level, world, except);
        RegisterUnless(boosters, world, except);
        RegisterUnless(flow, world, except);
        RegisterUnless(customers, world, except);
        RegisterUnless(effects, world, except);
        RegisterUnless(hud, world, except);
        RegisterUnless(sound, world, except);
        RegisterUnless(tutorial, world, except);
        RegisterUnless(achievements, world, except);
    }
    void Unregister() {
        level.Unregister();
        boosters.Unregister();
        flow.Unregister();
        customers.Unregister();
        effects.Unregister();
        hud.Unregister();
        sound.Unregister();
        tutorial.Unregister();
        achievements.Unregister();
    }
};

// The floor's own managers that a floor built in code may lack, each added
// only when the world has none: the characters' (authored size 1), station
// levels (read through the game flow) and item pictures (none authored: the items' own).
inline void AddFloorManagers(World& world) {
    GameObject* managers = world.CreateObject("FloorManagers");
    if (!world.Services().IsProvided(typeid(CharacterManager))) managers->AddComponent<CharacterManager>();
    if (!world.Services().IsProvided(typeid(UpgradeManager))) managers->AddComponent<UpgradeManager>();
    if (!world.Services().IsProvided(typeid(ItemRenderHelper))) managers->AddComponent<ItemRenderHelper>();
}

}  // namespace bellhop::test
