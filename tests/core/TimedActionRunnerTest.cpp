/*
 * Checks the delayed, repeated and conditional actions that TimedActionRunner runs for its
 * callers: which clock a wait follows, on which frame it ends, and what cancels it. Each test
 * takes the runner from In(world), which makes one if the world has none, and moves time with
 * fixed steps, so seconds convert exactly to frames. The returned handles serve to stop an action
 * and to ask world.Routines() whether it is still pending. Pending actions share the life of their
 * runner, which matters when scenes change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreComponents.h"
#include "core/DoNotDestroy.h"
#include "core/EventManager.h"
#include "core/TimedActionRunner.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// Exact in binary, so the frame on which a wait ends is known.
constexpr double kFrame = 0.125;

// Eight frames make one second of real time, and of game time too while timeScale is 1.
void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

TEST(TimedActionRunnerTest, MadeOnDemandOnceAndNamedAfterItsClass) {
    World world;
    TimedActionRunner* runner = TimedActionRunner::In(world);
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Owner()->Name(), "TimedActionRunner");
    EXPECT_FALSE(runner->Owner()->SurvivesSceneChange());
    EXPECT_EQ(TimedActionRunner::In(world), runner);
    // Shows that the repeated In call above made no second object.
    EXPECT_EQ(world.ObjectCount(), 1u);

    // A runner created later (say, authored in a scene) takes over.
    auto* newer = world.CreateObject("Authored")->AddComponent<TimedActionRunner>();
    EXPECT_EQ(TimedActionRunner::In(world), newer);
}

TEST(TimedActionRunnerTest, ScaledWaitHoldsWhilePausedAndRealWaitDoesNot) {
    World world;
    TimedActionRunner* runner = TimedActionRunner::In(world);
    int scaled = 0;
    int real = 0;
    runner->Wait(3, [&] { ++scaled; });
    runner->UnscaleWait(3, [&] { ++real; });

    world.Time().timeScale = 0;
    // Three seconds are 24 frames, so 23 stop one frame short, at 2.875 s.
    StepFrames(world, 23);
    EXPECT_EQ(real, 0);
    StepFrames(world, 1);  // 3 real seconds
    EXPECT_EQ(real, 1);
    StepFrames(world, 40);
    EXPECT_EQ(scaled, 0) << "no game time passes while paused";
    EXPECT_EQ(real, 1);

    // The 64 paused frames counted for nothing, so the scaled wait still has its full 24 frames to
    // go.
    world.Time().timeScale = 1;
    StepFrames(world, 23);
    EXPECT_EQ(scaled, 0);
    StepFrames(world, 1);
    EXPECT_EQ(scaled, 1);
    StepFrames(world, 40);
    EXPECT_EQ(scaled, 1) << "fires once";
}

TEST(TimedActionRunnerTest, InvokeRepeatCallsEveryPeriodUntilStopped) {
    World world;
    TimedActionRunner* runner = TimedActionRunner::In(world);
    int calls = 0;
    RoutineHandle repeat = runner->InvokeRepeat(0.5, [&] { ++calls; });
    ASSERT_TRUE(repeat);

    // A period of 0.5 s is 4 frames, so calls fall on frames 4, 8, 12, 16 and 20.
    StepFrames(world, 3);
    EXPECT_EQ(calls, 0) << "the first call comes after the first wait";
    StepFrames(world, 1);
    EXPECT_EQ(calls, 1);
    StepFrames(world, 16);  // 2.5 s in all
    EXPECT_EQ(calls, 5);

    // The repeat follows game time: these 16 frames would otherwise bring four more calls.
    world.Time().timeScale = 0;
    StepFrames(world, 16);
    EXPECT_EQ(calls, 5);
    world.Time().timeScale = 1;

    // Stopped only after timeScale is back at 1, so the silence that follows comes from Stop and
    // not from the pause.
    runner->Stop(repeat);
    StepFrames(world, 16);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(world.Routines().IsRunning(repeat));
}

TEST(TimedActionRunnerTest, StoppedActionsNeverRun) {
    World world;
    TimedActionRunner* runner = TimedActionRunner::In(world);
    int calls = 0;
    auto count = [&] { ++calls; };
    std::vector<RoutineHandle> handles = {runner->Wait(1, count), runner->UnscaleWait(1, count),
                                          runner->WaitForFrame(count), runner->InvokeRepeat(0.25, count)};
    // Same delay and same action as a stopped one, to show that Stop ends just the routine of its
    // handle.
    RoutineHandle kept = runner->Wait(1, count);
    for (RoutineHandle handle : handles) runner->Stop(handle);

    // Three seconds, enough for every stopped action to have come due; the 0.25 s repeat alone
    // would have added 12 calls.
    StepFrames(world, 24);
    EXPECT_EQ(calls, 1) << "only the action that was not stopped";
    EXPECT_FALSE(world.Routines().IsRunning(kept));
}

TEST(TimedActionRunnerTest, MissingActionEndsTheWaitQuietly) {
    World world;
    TimedActionRunner* runner = TimedActionRunner::In(world);
    // A null action is accepted when the wait starts: the routine still runs its course and ends
    // after 0.5 s, which is 4 frames.
    std::vector<RoutineHandle> handles = {runner->Wait(0.5, nullptr), runner->UnscaleWait(0.5, nullptr),
                                          runner->WaitForFrame(nullptr)};
    for (RoutineHandle handle : handles) EXPECT_TRUE(world.Routines().IsRunning(handle));
    StepFrames(world, 4);
    for (RoutineHandle handle : handles) EXPECT_FALSE(world.Routines().IsRunning(handle));
}

// Asks for an end-of-frame action in its first Update and logs the frame's phases.
class FrameRecorder : public Component {
public:
    // Must be set before the first step, because Update and LateUpdate use it unchecked.
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override {
        log->push_back("update");
        // Captures a copy of the log pointer and not the component, so the action does not depend
        // on the recorder.
        if (!asked_) TimedActionRunner::In(GetWorld())->WaitForFrame([log = log] { log->push_back("end of frame"); });
        asked_ = true;
    }
    void LateUpdate() override { log->push_back("late"); }

private:
    bool asked_ = false;
};

TEST(TimedActionRunnerTest, WaitForFrameRunsAfterLateUpdateOfTheSameFrame) {
    World world;
    std::vector<std::string> log;
    // The log is attached right after the component is added, before any frame can call Update.
    world.CreateObject("Recorder")->AddComponent<FrameRecorder>()->log = &log;

    world.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "end of frame"}));
    world.Step(kFrame);
    // Three entries from the first frame plus "update" and "late" from the second; a repeated
    // action would make six.
    EXPECT_EQ(log.size(), 5u) << "once only";
}

TEST(TimedActionRunnerTest, WaitForInitDoneLooksTheObjectUpEachFrame) {
    World world;
    TimedActionRunner* runner = TimedActionRunner::In(world);
    int calls = 0;
    // Searches the world anew on each call, so it can find an object created after the wait began.
    std::function<EventManager*()> lookUp = [&world] { return world.FindObjectOfType<EventManager>(); };
    runner->WaitForInitDone(lookUp, [&] { ++calls; });

    StepFrames(world, 5);
    EXPECT_EQ(calls, 0);
    world.CreateObject("Events")->AddComponent<EventManager>();
    EXPECT_EQ(calls, 0) << "checked on frames, not on creation";
    world.Step(kFrame);
    EXPECT_EQ(calls, 1);
    StepFrames(world, 5);
    EXPECT_EQ(calls, 1);

    // Already there: answered inside the call.
    runner->WaitForInitDone(lookUp, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    // The look-up may also return a plain bool; the earlier ones return a pointer, where non-null
    // means ready.
    bool ready = true;
    runner->WaitForInitDone([&] { return ready; }, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    // A missing action is no error.
    runner->WaitForInitDone([&] { return ready; }, nullptr);
    EXPECT_EQ(calls, 3);
}

TEST(TimedActionRunnerTest, WaitForInitDoneWithoutALookUpDoesNothing) {
    World world;
    LogCapture log;
    int calls = 0;
    // Calling an empty std::function would throw, so the runner has to notice it first: it logs
    // the method's name, drops the action and starts no routine.
    TimedActionRunner::In(world)->WaitForInitDone(std::function<bool()>(), [&] { ++calls; });
    StepFrames(world, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("WaitForInitDone"));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(TimedActionRunnerTest, PendingActionsFollowTheRunnerAcrossSceneChanges) {
    test::TempFolder data;
    data.Write("scenes/Lobby", R"({"objects": []})");
    data.Write("scenes/Rooftop", R"({"objects": []})");
    data.Write("scenes/WithRunner",
               R"({"objects": [{"name": "AuthoredRunner", "components": [{"type": "TimedActionRunner"}]}]})");
    // Needed before the scenes load, since WithRunner names its component by a type string.
    RegisterCoreComponents();

    // The two expected calls are one from the scaled wait and one from the unscaled wait; both are
    // lost when the runner goes.
    struct Case {
        const char* what;
        bool survives;
        int expectedCalls;
    };
    const Case cases[] = {
        {"a runner made on demand dies with its scene", false, 0},
        {"a runner kept across scenes keeps its actions", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world(data.Root());
        ASSERT_TRUE(world.LoadScene("Lobby"));
        TimedActionRunner* runner = TimedActionRunner::In(world);
        if (c.survives) runner->Owner()->AddComponent<DoNotDestroy>();
        // The raw pointer dangles if the scene change destroys the runner, while the handle turns
        // false and can still be tested.
        Handle<TimedActionRunner> old(runner);
        int calls = 0;
        runner->Wait(1, [&] { ++calls; });
        runner->UnscaleWait(1, [&] { ++calls; });
        // Only 0.25 s of the 1 s waits pass here, so both are pending when the scene changes.
        StepFrames(world, 2);

        ASSERT_TRUE(world.LoadScene("Rooftop"));
        EXPECT_EQ(static_cast<bool>(old), c.survives);
        // Two more seconds, well past both deadlines, so zero calls means the actions are gone and
        // not merely late.
        StepFrames(world, 16);
        EXPECT_EQ(calls, c.expectedCalls);

        TimedActionRunner* next = TimedActionRunner::In(world);
        ASSERT_NE(next, nullptr);
        if (c.survives) {
            EXPECT_EQ(next, old.Get());
        } else {
            // The next use makes a fresh runner in the new scene, and it works.
            next->Wait(0.25, [&] { ++calls; });
            // Two frames are exactly the 0.25 s wait. calls was still 0 in this case, so the one
            // call comes from the new runner.
            StepFrames(world, 2);
            EXPECT_EQ(calls, 1);
        }
    }

    // A scene may bring its own runner, which is then the one used.
    World world(data.Root());
    // Loaded before the first In call in this world, so no runner made on demand exists and the
    // authored one is found.
    ASSERT_TRUE(world.LoadScene("WithRunner"));
    EXPECT_EQ(TimedActionRunner::In(world)->Owner()->Name(), "AuthoredRunner");
}

}  // namespace
}  // namespace bellhop
