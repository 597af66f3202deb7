#pragma once
// A world over the shipped data, stepped in fixed frames, for the bubbles,
// timers and floating messages built from their real templates, with the
// floor services they ask for: the characters' and the item pictures'
// managers, a game flow without a hotel and boosters that are off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/GameComponents.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/ItemRenderHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/World.h"
#include "support/FakeLevelRun.h"

namespace bellhop::test {

// Exact in binary, so waits land on known frames.
constexpr double kFrame = 1.0 / 64.0;

class PresentationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        world.Time().timeScale = 1.0;
        GameObject* managers = world.CreateObject("Managers");
        managers->AddComponent<CharacterManager>();
        managers->AddComponent<UpgradeManager>();
        managers->AddComponent<ItemRenderHelper>();
        flow.Register(world);
        boosters.Register(world);
    }

    void Run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world.Step(kFrame);
    }

    // Steps until `done` holds; the game time it took, or -1 past `limit` seconds of real time.
    double RunUntil(const std::function<bool()>& done, double limit) {
        const double start = world.Time().time;
        for (double real = 0.0; real <= limit; real += kFrame) {
            if (done()) return world.Time().time - start;
            world.Step(kFrame);
        }
        return -1.0;
    }

    // Before the world: they outlive what asks for them.
    FakeGameFlow flow;
    FakeBoosterManager boosters;
    World world{BELLHOP_TEST_DATA_DIR};
};

}  // namespace bellhop::test
