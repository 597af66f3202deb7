/*
 * Checks two helpers around the game's main loop: the queue that runs posted work during a world
 * step, and the reading of service settings from JSON. Work is posted first, possibly from another
 * thread, and runs when the world is stepped, in frames of 0.125 s here. The settings test feeds
 * in valid and invalid values together and expects defaults plus a log line for the bad ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {
namespace {

TEST(MainThreadQueue, WorkRunsInALaterFrameOnceItsRealTimeHasPassed) {
    World world;
    std::vector<std::string> ran;
    MainThreadQueue& queue = world.MainThread();
    // Steps of 0.125 s bring the elapsed time to 0.125, 0.25 and 0.375, so a delay of 0.3 is first
    // met on the third step.
    queue.Post([&] { ran.push_back("late"); }, 0.3);
    queue.Post([&] {
        ran.push_back("first");
        // Posted while the queue runs: not in this frame.
        world.MainThread().Post([&] { ran.push_back("posted by first"); });
    });
    queue.Post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "never inside the call that posted";
    world.Time().timeScale = 0.0;  // a paused game does not hold the answers back
    world.Step(0.125);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    world.Step(0.125);
    EXPECT_EQ(ran.back(), "posted by first");
    world.Step(0.125);
    EXPECT_EQ(ran.back(), "late") << "0.375 s after the post";
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueue, AWorkerThreadMayPost) {
    World world;
    int ran = 0;
    std::thread worker([&] { world.MainThread().Post([&] { ++ran; }); });
    // Joining first means the post is complete and the counter is not shared with a running thread
    // when it is read.
    worker.join();
    EXPECT_EQ(ran, 0);
    world.Step(0.125);
    EXPECT_EQ(ran, 1);
}

// A negative delay falls back to 0 and an unknown outcome to Success, while the title id beside
// them is still read. A service given as a string instead of an object keeps its defaults.
TEST(ServiceSettings, ReadsEachServiceAndKeepsTheDefaultForWhatIsWrong) {
    LogCapture log;
    const ServiceSettings read = ServiceSettings::Read(nlohmann::json::parse(R"({
        "analytics": {"delaySeconds": 0.2, "outcome": "Offline"},
        "cloud": {"delaySeconds": -1, "outcome": "Broken", "titleId": "AB12C"},
        "notifications": "Failure"})"),
                                                       "settings.json");
    EXPECT_EQ(read.analytics.delaySeconds, 0.2);
    EXPECT_EQ(read.analytics.outcome, ServiceOutcome::Offline);
    EXPECT_EQ(read.cloud.delaySeconds, 0.0);
    EXPECT_EQ(read.cloud.outcome, ServiceOutcome::Success);
    EXPECT_EQ(read.cloudTitleId, "AB12C");
    EXPECT_EQ(read.notifications.outcome, ServiceOutcome::Success);
    EXPECT_TRUE(log.Contains("settings.json: /services/cloud/delaySeconds"));
    EXPECT_TRUE(log.Contains("settings.json: /services/cloud/outcome"));
    EXPECT_TRUE(log.Contains("settings.json: /services/notifications"));
    EXPECT_TRUE(read.folder.empty()) << "the save folder is the program's to give";
}

}  // namespace
}  // namespace bellhop
