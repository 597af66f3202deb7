// Timed steps on the routine clock: tweens, delayed calls and sequences. Frame
// steps of 0.25 s and lengths in eighths keep every sum exact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {
namespace {

constexpr double Step = 0.25;

// The inline forms must not compile: GCC 12 destroys a capturing lambda
// written inside a co_await expression twice.
inline auto MakeReady() {
    // The shared_ptr capture gives the lambda a destructor that matters, the kind the rule above
    // is about. It is used for its type alone and never called.
    return [held = std::make_shared<int>(1)] { return *held > 0; };
}
inline auto MakeApply() {
    return [held = std::make_shared<int>(1)](float t) { *held = static_cast<int>(t); };
}
using Ready = decltype(MakeReady());
using Apply = decltype(MakeApply());
// Asks whether Until accepts an argument of this kind. With P as Ready& the forward yields a named
// object, with plain Ready a temporary, so one concept tests both.
template <typename P>
concept UntilTakes = requires(P&& predicate) {
    Until(std::forward<P>(predicate));
};
template <typename A>
concept TweenTakes = requires(A&& apply) {
    Tween(1.0, RoutineClock::Game, std::forward<A>(apply));
};
// The eased overload is checked apart from the plain one, since either could start to accept
// temporaries on its own.
template <typename A>
concept EasedTweenTakes = requires(A&& apply) {
    Tween(1.0, RoutineClock::Game, Ease::OutQuad, std::forward<A>(apply));
};
static_assert(UntilTakes<Ready&> && UntilTakes<const Ready&> && UntilTakes<std::function<bool()>&>);
// These negative checks break the build if an overload that takes temporaries is ever added.
static_assert(!UntilTakes<Ready> && !UntilTakes<std::function<bool()>>);
static_assert(TweenTakes<Apply&> && EasedTweenTakes<Apply&>);
static_assert(!TweenTakes<Apply> && !EasedTweenTakes<Apply>);

// One value a tween applied and the frame it came in, so a test can check timing and value
// together.
struct Sample {
    uint64_t frame;
    float value;
    bool operator==(const Sample&) const = default;
};

class Host : public Component {
public:
    std::vector<std::string> log;
    std::vector<Sample> samples;

    // Stamps the entry with the current frame, giving text such as "end@3".
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    // The function writes into this component, so it must not be called after the component is
    // gone.
    std::function<void(float)> Recorder() {
        return [this](float value) { samples.push_back({Time::FrameCount(), value}); };
    }

    Routine OneTween(double seconds, RoutineClock clock) {
        // Held in a named local because Tween refuses temporaries. It lives in the coroutine's
        // frame and so lasts through every wait.
        auto record = Recorder();
        co_await Tween(seconds, clock, record);
        Note("end");
    }
    Routine Chain() {
        auto record = Recorder();
        co_await Tween(0.375, RoutineClock::Game, record);
        Note("tween");
        co_await Seconds(0.25);
        Note("wait");
        co_await Tween(0.375, RoutineClock::Game, record);
        Note("tween");
    }
    // Each step uses the other clock than the one before it, so no leftover time may be handed on.
    Routine RealGameReal() {
        co_await RealSeconds(0.375);
        Note("real");
        co_await Seconds(0.375);
        Note("game");
        co_await RealSeconds(0.375);
        Note("real");
        co_await Seconds(0.375);
        Note("game");
    }
    // The curve is taken by reference and a coroutine does not copy what it refers to, so the
    // caller must keep it alive until the routine ends.
    Routine EasedTweens(const AnimationCurve& curve) {
        auto record = Recorder();
        co_await Tween(0.5, RoutineClock::Game, Ease::InQuad, record);
        co_await Tween(0.5, RoutineClock::Game, curve, record);
    }
};

// The world is declared before the host because members are initialised in that order and the host
// is created in the world.
struct SequenceTest : ::testing::Test {
    World world;
    Host* host = world.CreateObject("Host")->AddComponent<Host>();
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(Step);
    }
};

TEST_F(SequenceTest, TweenAppliesItsStartEveryFrameAndExactlyOneAtTheEnd) {
    // 0.625 s is two and a half frames: the third frame overshoots, and applies 1, not 1.2.
    host->StartRoutine(host->OneTween(0.625, RoutineClock::Game));
    // The start value is applied inside StartRoutine, before any frame has run.
    EXPECT_EQ(host->samples, (std::vector<Sample>{{0, 0.0f}}));
    // Two frames more than needed, to show that nothing is applied after the end.
    Frames(5);
    EXPECT_EQ(host->samples, (std::vector<Sample>{{0, 0.0f}, {1, 0.4f}, {2, 0.8f}, {3, 1.0f}}));
    EXPECT_EQ(host->log, (std::vector<std::string>{"end@3"}));

    // A tween of no length applies its end at once, without waiting a frame.
    host->samples.clear();
    host->StartRoutine(host->OneTween(0.0, RoutineClock::Game));
    EXPECT_EQ(host->samples, (std::vector<Sample>{{5, 1.0f}}));
    EXPECT_EQ(host->log.back(), "end@5");
}

TEST_F(SequenceTest, EaseOrCurveShapesTheValueAndTheCurveEndsOnItsLastValue) {
    const AnimationCurve curve{{0.0f, 0.0f}, {1.0f, 2.0f}};
    host->StartRoutine(host->EasedTweens(curve));
    Frames(4);
    // Each tween lasts two frames. InQuad turns 0.5 into 0.25. The curve's tween begins in frame
    // 2, where the first one ends, so that frame has two samples, and its last value is the
    // curve's 2, not 1.
    EXPECT_EQ(host->samples, (std::vector<Sample>{{0, 0.0f}, {1, 0.25f}, {2, 1.0f}, {2, 0.0f}, {3, 1.0f}, {4, 2.0f}}));
}

TEST_F(SequenceTest, LeftoverTimeCarriesThroughTweensAndWaitsOnTheSameClock) {
    // Steps of 1.5, 1 and 1.5 frames end after four frames; dropping the
    // leftover at each step would take six. The last tween starts a third of the way in.
    host->StartRoutine(host->Chain());
    Frames(8);
    EXPECT_EQ(host->log, (std::vector<std::string>{"tween@2", "wait@3", "tween@4"}));
    // The first tween ends 0.125 s before frame 2 does. The wait uses that up, ends in frame 3
    // with 0.125 s left again, and so the last tween's first sample is 0.125 / 0.375.
    EXPECT_EQ(host->samples,
              (std::vector<Sample>{{0, 0.0f}, {1, 0.25f / 0.375f}, {2, 1.0f}, {3, 0.125f / 0.375f}, {4, 1.0f}}));

    // The same in a built sequence.
    host->log.clear();
    Sequence()
        .Tween(0.375, RoutineClock::Game, [](float) {})
        .Call([this] { host->Note("tween"); })
        .Wait(0.25)
        .Call([this] { host->Note("wait"); })
        .Tween(0.375, RoutineClock::Game, [](float) {})
        .Call([this] { host->Note("tween"); })
        .Start(*host);
    Frames(8);
    EXPECT_EQ(host->log, (std::vector<std::string>{"tween@10", "wait@11", "tween@12"}));

    // What a step leaves over goes only to a step on its own clock, and only in the frame it ends.
    host->log.clear();
    host->StartRoutine(host->RealGameReal());
    Frames(8);
    // Started at frame 16, every step takes two whole frames. Had the leftovers been carried
    // across clocks, the 1.5 s in total would have ended at frame 22.
    EXPECT_EQ(host->log, (std::vector<std::string>{"real@18", "game@20", "real@22", "game@24"}));
}

// All four are started before the time scale drops to 0, so the pause catches them already
// running.
TEST_F(SequenceTest, PauseHoldsGameClockStepsButNotRealClockOnes) {
    std::vector<std::string> calls;
    std::vector<float> game;
    std::vector<float> real;
    host->After(0.5, RoutineClock::Game, [&] { calls.push_back("game"); });
    host->After(0.5, RoutineClock::Real, [&] { calls.push_back("real"); });
    Sequence().Tween(0.5, RoutineClock::Game, [&](float t) { game.push_back(t); }).Start(*host);
    Sequence().Tween(0.5, RoutineClock::Real, [&](float t) { real.push_back(t); }).Start(*host);
    world.Time().timeScale = 0.0;
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
    EXPECT_EQ(real, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // One sample from the start and one from each of the four paused frames: a held tween goes on
    // applying its value without moving forward.
    EXPECT_EQ(game, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));

    world.Time().timeScale = 1.0;
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
    EXPECT_EQ(game.back(), 1.0f);
}

// The call after no time comes at frame 1 and the kept one at frame 2. The stopped one would have
// added 100.
TEST_F(SequenceTest, AfterCallsOnceOnTimeAndAStoppedOneNever) {
    std::vector<uint64_t> at;
    RoutineHandle kept = host->After(0.5, RoutineClock::Game, [&] { at.push_back(Time::FrameCount()); });
    RoutineHandle stopped = host->After(0.5, RoutineClock::Game, [&] { at.push_back(100); });
    host->After(0.0, RoutineClock::Game, [&] { at.push_back(Time::FrameCount()); });
    EXPECT_TRUE(kept);
    host->StopRoutine(stopped);
    Frames(5);
    // Even a call after no time waits for the next frame.
    EXPECT_EQ(at, (std::vector<uint64_t>{1, 2}));

    // A sequence stopped half-way goes no further.
    std::vector<float> applied;
    RoutineHandle sequence = Sequence()
                                 .Tween(1.0, RoutineClock::Game, [&](float t) { applied.push_back(t); })
                                 .Call([&] { at.push_back(200); })
                                 .Start(*host);
    Frames(1);
    host->StopRoutine(sequence);
    // Six more frames are 1.5 s, enough for the tween to finish and its call to add 200 if the
    // stop had failed.
    Frames(6);
    EXPECT_EQ(applied, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(at.size(), 2u);
    EXPECT_EQ(world.Routines().Count(), 0u);

    // An object switched off cannot start one.
    host->Owner()->SetActive(false);
    // The handle that comes back is empty and tests as false, in contrast to kept above.
    EXPECT_FALSE(host->After(0.5, RoutineClock::Game, [&] { at.push_back(300); }));
}

// At frame 2, 0.5 s have passed and the longest part took 0.4375, leaving 0.0625 s. The next tween
// lasts 0.5 s, so it starts at 0.125 and reaches 0.625 a frame later.
TEST_F(SequenceTest, ParallelEndsWhenItsLongestPartEndsAndPassesOnThatPartsLeftover) {
    // Parts of 1 frame (real), 1.5 and 1.75 frames (game): the parallel ends at
    // frame 2 with the longest part's quarter frame left, so the tween after it starts an eighth in.
    Sequence()
        .Parallel({Sequence().Tween(0.375, RoutineClock::Game, [](float) {}).Call([this] { host->Note("long"); }),
                   Sequence().Wait(0.25, RoutineClock::Real).Call([this] { host->Note("short"); }),
                   Sequence().Tween(0.4375, RoutineClock::Game, [](float) {}).Call([this] { host->Note("longest"); })})
        .Call([this] { host->Note("parallel"); })
        .Tween(0.5, RoutineClock::Game, host->Recorder())
        .Start(*host);
    Frames(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"short@1", "long@2", "longest@2", "parallel@2"}));
    EXPECT_EQ(host->samples, (std::vector<Sample>{{2, 0.125f}, {3, 0.625f}, {4, 1.0f}}));

    // Parts that take no time end it at once, in order.
    host->log.clear();
    // All of this happens within Start, so every entry carries frame 5. The empty sequence among
    // the parts must not hold up the end.
    Sequence()
        .Parallel(
            {Sequence().Call([this] { host->Note("a"); }), Sequence(), Sequence().Call([this] { host->Note("b"); })})
        .Call([this] { host->Note("c"); })
        .Start(*host);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a@5", "b@5", "c@5"}));
}

// The steps write into their owner, which would be a use after free if a
// step ran once it is gone. Worth running under -fsanitize=address.
bool hostFreed = false;
// Kept outside the component so that they can still be read and counted once it has been
// destroyed.
int stepsAfterHostWent = 0;

class FragileHost : public Component {
public:
    ~FragileHost() override { hostFreed = true; }
    void Touch() {
        // The check comes before the member is touched. The write after it lands in freed memory
        // if the owner is gone, which is what the address sanitizer reports.
        if (hostFreed) ++stepsAfterHostWent;
        ++touched;
    }
    Routine Tweening() {
        auto touch = [this](float) { Touch(); };
        // Never finishes by itself, so only the end of its owner can stop it.
        for (;;) co_await Tween(0.5, RoutineClock::Game, touch);
    }
    int touched = 0;
};

enum class Ending { DestroyObject, DestroyComponent, DestroyImmediate, SwitchOff };
enum class Kind { Tween, Sequence, After };

// Tries every kind of step with every way an owner can end, in a fresh world for each pair.
TEST(SequenceOwnerTest, StepsOfAGoneOwnerNeverRun) {
    for (Kind kind : {Kind::Tween, Kind::Sequence, Kind::After}) {
        for (Ending ending :
             {Ending::DestroyObject, Ending::DestroyComponent, Ending::DestroyImmediate, Ending::SwitchOff}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << static_cast<int>(kind) << ", ending " << static_cast<int>(ending));
            World world;
            // Destroying the last round's world also destroyed its host and set this flag, so both
            // globals must be reset before the new host takes steps.
            hostFreed = false;
            stepsAfterHostWent = 0;
            GameObject* object = world.CreateObject("Host");
            auto* fragile = object->AddComponent<FragileHost>();
            switch (kind) {
                case Kind::Tween:
                    fragile->StartRoutine(fragile->Tweening());
                    break;
                case Kind::Sequence:
                    // Two frames in, just the first tween has run; the wait, the real-clock part
                    // and the final call are still to come when the owner ends.
                    Sequence()
                        .Tween(0.5, RoutineClock::Game, [fragile](float) { fragile->Touch(); })
                        .Wait(0.5)
                        .Parallel({Sequence().Tween(2.0, RoutineClock::Real, [fragile](float) { fragile->Touch(); })})
                        .Call([fragile] { fragile->Touch(); })
                        .Start(*fragile);
                    break;
                case Kind::After:
                    // One call falls due in each of the next 20 frames, so some are always pending
                    // when the owner goes.
                    for (int i = 1; i <= 20; ++i)
                        fragile->After(Step * i, RoutineClock::Game, [fragile] { fragile->Touch(); });
                    break;
            }
            world.Step(Step);
            world.Step(Step);
            ASSERT_GT(fragile->touched, 0) << "the steps do run while their owner lives";
            switch (ending) {
                case Ending::DestroyObject:
                    object->Destroy();
                    break;
                case Ending::DestroyComponent:
                    Destroy(fragile);
                    break;
                case Ending::DestroyImmediate:
                    world.DestroyImmediate(object);
                    break;
                case Ending::SwitchOff:
                    object->SetActive(false);
                    break;
            }
            // Only a switched-off host is sure to still exist and may be read; with the other
            // endings it may already be freed.
            const int touchedBefore = ending == Ending::SwitchOff ? fragile->touched : 0;
            // Five seconds, longer than all that was left to run, so a step that survived its
            // owner would have shown itself.
            for (int i = 0; i < 20; ++i) world.Step(Step);
            EXPECT_EQ(stepsAfterHostWent, 0);
            if (ending == Ending::SwitchOff) {
                // The freed flag says nothing here because the host lives on, so the count of
                // touches has to stand still instead.
                EXPECT_EQ(fragile->touched, touchedBefore);
            }
            EXPECT_EQ(world.Routines().Count(), 0u);
        }
    }
}

// The first part destroys the owner while the sequence itself is running. The second part, due in
// the same frame, and all steps after the parallel must then be dropped.
TEST(SequenceOwnerTest, ACallThatEndsItsOwnerEndsTheSequenceThere) {
    World world;
    hostFreed = false;
    stepsAfterHostWent = 0;
    GameObject* object = world.CreateObject("Host");
    auto* fragile = object->AddComponent<FragileHost>();
    Sequence()
        .Wait(0.25)
        .Parallel({Sequence().Call([&world, object] { world.DestroyImmediate(object); }),
                   Sequence().Call([fragile] { fragile->Touch(); })})
        .Call([fragile] { fragile->Touch(); })
        .Tween(1.0, RoutineClock::Game, [fragile](float) { fragile->Touch(); })
        .Start(*fragile);
    // Two seconds, more than the 1.25 s the whole sequence would take if it went on.
    for (int i = 0; i < 8; ++i) world.Step(Step);
    EXPECT_TRUE(hostFreed);
    EXPECT_EQ(stepsAfterHostWent, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace
}  // namespace bellhop
