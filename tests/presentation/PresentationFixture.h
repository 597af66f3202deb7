#pragma once
// A world over the shipped data, stepped in fixed frames, for the bubbles,
// timers and floating messages built from their real templates.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/GameComponents.h"
#include "platform/World.h"

namespace bellhop::test {

// Exact in binary, so waits land on known frames.
constexpr double kFrame = 1.0 / 64.0;

class PresentationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        world.Time().timeScale = 1.0;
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

    World world{BELLHOP_TEST_DATA_DIR};
};

}  // namespace bellhop::test
