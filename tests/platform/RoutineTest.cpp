// Routine timing: scaled vs real time, frame waits, carry-over, cancellation and ownership.
#include <gtest/gtest.h>

#include "platform/World.h"

using namespace bellhop;

namespace {

// Its routines append to a log as they get past each wait, some with the frame number, so tests
// check order and timing by comparing strings: a@5 means the wait ended in frame 5.
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    // Points at an int owned by the test, so a late write would still show after the component is
    // gone. Set it before starting WaitThenWrite, which dereferences it unchecked.
    int* afterWait = nullptr;

    Routine Chain(double a, double b) {
        co_await Seconds(a);
        log.push_back("a@" + std::to_string(Time::FrameCount()));
        co_await Seconds(b);
        log.push_back("b@" + std::to_string(Time::FrameCount()));
    }
    Routine Real(double seconds) {
        co_await RealSeconds(seconds);
        log.push_back("real");
    }
    Routine Frames() {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::FrameCount()));
        co_await EndOfFrame();
        log.push_back("end@" + std::to_string(Time::FrameCount()));
    }
    Routine Zero() {
        co_await Seconds(0);
        log.push_back("zero");
    }
    Routine Inner() {
        co_await Seconds(0.5);
        log.push_back("inner");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Routine WaitThenWrite() {
        co_await Seconds(1);
        *afterWait = 1;  // must never run once the owner is gone
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

struct Fixture : ::testing::Test {
    World world;
    Sequencer* seq = world.CreateObject("S")->AddComponent<Sequencer>();
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(Fixture, StartingRunsOnlyUpToTheFirstWaitAndZeroWaitsAFrame) {
    seq->StartRoutine(seq->Frames());
    seq->StartRoutine(seq->Zero());
    EXPECT_EQ(seq->log, (std::vector<std::string>{"start"}));
    Frames(1);
    // The start entry was logged inside StartRoutine, before any step. In the single step that
    // follows, NextFrame and the zero wait resume first, and EndOfFrame resumes later in that same
    // frame.
    EXPECT_EQ(seq->log, (std::vector<std::string>{"start", "next@1", "zero", "end@1"}));
}

TEST_F(Fixture, LeftoverTimeCarriesIntoTheNextWait) {
    seq->StartRoutine(seq->Chain(1.0, 1.0));
    // Five steps make 1.2, so 0.2 is left over and the second wait needs only 0.8 more, which four
    // steps (0.96) cover.
    Frames(30, 0.24);
    // 0.24 steps: the first wait ends at 1.2 (frame 5), the second at 2.16 (frame 9), not 2.4 (frame 10).
    EXPECT_EQ(seq->log, (std::vector<std::string>{"a@5", "b@9"}));
}

TEST_F(Fixture, ScaledWaitsStandStillWhilePausedButRealWaitsRun) {
    seq->StartRoutine(seq->Chain(3.0, 100.0));
    seq->StartRoutine(seq->Real(3.0));
    world.Time().timeScale = 0.0;
    Frames(40, 0.1);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"real"}));
    world.Time().timeScale = 1.0;
    // One step more than 3.0 / 0.1, so rounding in the summed steps cannot leave the wait just
    // short. The 100-second wait keeps b out of the log.
    Frames(31, 0.1);
    ASSERT_EQ(seq->log.size(), 2u);
    EXPECT_EQ(seq->log[1].substr(0, 2), "a@");
}

TEST_F(Fixture, StoppedRoutineNeverContinues) {
    RoutineHandle handle = seq->StartRoutine(seq->Chain(0.5, 0.5));
    EXPECT_TRUE(world.Routines().IsRunning(handle));
    seq->StopRoutine(handle);
    Frames(20);
    EXPECT_TRUE(seq->log.empty());
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Fixture, NestedRoutineRunsAsAStep) {
    seq->StartRoutine(seq->Outer());
    Frames(10);
    EXPECT_EQ(seq->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Fixture, DestroyedOrDeactivatedOwnerNeverResumes) {
    int written = 0;
    seq->afterWait = &written;
    seq->StartRoutine(seq->WaitThenWrite());
    seq->Owner()->Destroy();
    Frames(20);
    EXPECT_EQ(written, 0);

    Sequencer* other = world.CreateObject("T")->AddComponent<Sequencer>();
    other->afterWait = &written;
    other->StartRoutine(other->WaitThenWrite());
    other->Owner()->SetActive(false);
    // Switching back on at once shows that deactivation ends the routine for good: a merely paused
    // one would write during the 20 steps, which outlast its 1-second wait.
    other->Owner()->SetActive(true);
    Frames(20);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Fixture, ExceptionEndsOnlyThatRoutine) {
    seq->StartRoutine(seq->Throws());
    seq->StartRoutine(seq->Chain(0.2, 0.2));
    Frames(10);
    // Both entries of Chain arrive, so the exception thrown in the first frame neither escaped
    // from Step nor stopped the other routine.
    EXPECT_EQ(seq->log.size(), 2u);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Fixture, LongStallIsClamped) {
    world.Step(10.0);
    EXPECT_DOUBLE_EQ(world.Time().deltaTime, world.Time().maximumDeltaTime);
}

}  // namespace
