/*
 * Checks how TimeManager measures time spent in the background, using a fake clock that moves only
 * when a test advances it. The tests pause and resume the application through the world, and the
 * onTimePause listener collects each reported span in reported. The clock source is static state,
 * so the fixture installs it before each test and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/TimeManager.h"
#include "platform/Clock.h"
#include "platform/World.h"

namespace bellhop {
namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    TimeManagerTest() : clock(std::make_shared<FakeClock>(DateTime(2024, 3, 1, 12, 0, 0, DateTimeKind::Local))) {
        Clock::SetSource(clock);
        world.WorldLocal<TimeEvents>().onTimePause.RegisterEvent(
            Action<TimeSpan>(this, "record", [this](TimeSpan away) { reported.push_back(away); }));
    }
    ~TimeManagerTest() override {
        // The lambda here is a different, empty one, so the match rests on the owner pointer and
        // the name. Removing the listener now also keeps it from outliving the members it
        // captures.
        world.WorldLocal<TimeEvents>().onTimePause.DeRegisterEvent(Action<TimeSpan>(this, "record", [](TimeSpan) {}));
        Clock::ResetSource();
    }

    TimeManager* MakeManager() { return world.CreateObject("Time")->AddComponent<TimeManager>(); }

    std::shared_ptr<FakeClock> clock;
    World world;
    std::vector<TimeSpan> reported;
};

TEST_F(TimeManagerTest, NowReadsTheInjectedClockAndCreationSetsTheFrameRate) {
    EXPECT_EQ(TimeManager::Now(), DateTime(2024, 3, 1, 12, 0, 0));
    clock->Advance(TimeSpan::FromMinutes(5));
    EXPECT_EQ(TimeManager::Now(), DateTime(2024, 3, 1, 12, 5, 0));

    // Set to another value first, so the 200 below can only come from creating the manager.
    world.Time().targetFrameRate = 60;
    TimeManager* manager = MakeManager();
    EXPECT_EQ(world.Time().targetFrameRate, 200);
    EXPECT_EQ(manager->pauseTime, DateTime::MinValue());
}

TEST_F(TimeManagerTest, ResumeReportsTheTimeSpentInTheBackground) {
    TimeManager* manager = MakeManager();
    world.SetApplicationPaused(true);
    // An open pause is held as its start time; DateTime::MinValue stands for no pause.
    EXPECT_EQ(manager->pauseTime, TimeManager::Now());
    clock->Advance(TimeSpan(0, 2, 30, 0));
    EXPECT_TRUE(reported.empty());
    world.SetApplicationPaused(false);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], TimeSpan(0, 2, 30, 0));
    EXPECT_EQ(manager->pauseTime, DateTime::MinValue());
}

TEST_F(TimeManagerTest, ResumeWithoutAPauseReportsZero) {
    // The app went to the background before the manager existed.
    world.SetApplicationPaused(true);
    // This manager missed the pause, so its pauseTime is still MinValue. Resuming must give zero,
    // not the huge span since that date.
    TimeManager* manager = MakeManager();
    clock->Advance(TimeSpan::FromHours(3));
    world.SetApplicationPaused(false);

    // And a second resume in a row, after a real pause was already reported.
    world.SetApplicationPaused(true);
    clock->Advance(TimeSpan::FromSeconds(40));
    world.SetApplicationPaused(false);
    clock->Advance(TimeSpan::FromHours(1));
    // Called on the manager itself, so the second resume arrives although the world is already
    // resumed. The hour just added must not count, because the resume before it cleared pauseTime.
    manager->OnApplicationPause(false);

    ASSERT_EQ(reported.size(), 3u);
    EXPECT_EQ(reported[0], TimeSpan::Zero());
    EXPECT_EQ(reported[1], TimeSpan::FromSeconds(40));
    EXPECT_EQ(reported[2], TimeSpan::Zero());
}

TEST_F(TimeManagerTest, OnlyTheRegisteredManagerReportsAndTheEventOutlivesIt) {
    MakeManager();
    GameObject* duplicate = world.CreateObject("Time (copy)");
    duplicate->AddComponent<TimeManager>();
    world.SetApplicationPaused(true);
    clock->Advance(TimeSpan::FromSeconds(10));
    world.SetApplicationPaused(false);
    EXPECT_EQ(reported.size(), 1u) << "the rejected duplicate stays silent";

    world.FindObject("Time")->Destroy();
    world.Step(1.0 / 60);
    EXPECT_FALSE(world.Services().IsProvided(typeid(TimeManager)));
    // The event belongs to the world, so listeners stay registered when a manager goes.
    EXPECT_TRUE(world.WorldLocal<TimeEvents>().onTimePause.Contains(Action<TimeSpan>(this, "record", [](TimeSpan) {})))
        << "not cleared with its owner";
}

}  // namespace
}  // namespace bellhop
