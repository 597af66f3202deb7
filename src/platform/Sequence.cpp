/*
 * Plays lists of calls, waits, tweens and parallel groups as one coroutine. The builder methods
 * append steps, and starting hands the owner a routine over a copy of the list. Each frame the
 * routine gives a budget of time to a lane, which spends it step by step until the time or the
 * list runs out. Time that a finished step doesn't use flows into the next step, and at the end
 * into the routine state, where a later timed step in the same frame can pick it up.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "platform/Component.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

// Expects t from 0 to 1; nothing here clamps it. InOutQuad joins two mirrored halves: 0.25 gives
// 0.125 and 0.75 gives 0.875.
float Eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            break;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::SmoothStep:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

namespace detail {

EaseFunction EaseOf(Ease ease) {
    // An empty function stands for linear; Progress and Last test for it and use t as it is.
    if (ease == Ease::Linear) return {};
    return [ease](float t) { return Eased(ease, t); };
}

// The curve is captured by value, so the caller's object need not outlive the playback.
EaseFunction EaseOf(const AnimationCurve& curve) {
    return [curve](float t) { return curve.Evaluate(t); };
}

}  // namespace detail

namespace {

using Step = Sequence::Step;

// Time still to spend in this frame, per clock.
struct Budget {
    double game = 0.0;
    double real = 0.0;
    double& On(RoutineClock clock) { return clock == RoutineClock::Game ? game : real; }
    // The other clock is left at zero, so a step that ended on game time gives the next step no
    // real time, and the other way round.
    static Budget LeftOn(RoutineClock clock, double seconds) {
        Budget left;
        left.On(clock) = seconds;
        return left;
    }
};

// Non-suspending: the state of the routine awaiting it (absent outside a scheduler).
struct CurrentState {
    RoutineState* state = nullptr;
    bool await_ready() const noexcept { return false; }
    // Returning false resumes the coroutine at once; the suspension exists only to get at the
    // handle, and through it the promise.
    bool await_suspend(Routine::Handle h) noexcept {
        state = h.promise().state;
        return false;
    }
    RoutineState* await_resume() const noexcept { return state; }
};

// Waits for the next frame and answers the time it adds on each clock.
struct NextFrameBudget {
    RoutineState* state = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        state = h.promise().state;
        detail::WaitAwaiter{WaitKind::NextFrame, 0.0, {}}.await_suspend(h);
    }
    // Read after resumption, so the deltas are those of the frame that woke the routine, not of
    // the one that began the wait.
    Budget await_resume() const noexcept {
        if (state == nullptr) return {};
        return {state->scheduler->Delta(RoutineClock::Game), state->scheduler->Delta(RoutineClock::Real)};
    }
};

// What the step before left over in this frame; taken, so no later step gets it twice.
Budget TakeLeftover(RoutineState* state) {
    if (state == nullptr || state->carryFrame != state->scheduler->Frame()) return {};
    // UINT64_MAX marks the leftover as spent. One stamped with an earlier frame is ignored by the
    // test above.
    state->carryFrame = UINT64_MAX;
    return {state->carryScaled, state->carryReal};
}

void HandOn(RoutineState* state, const Budget& left) {
    if (state == nullptr) return;
    state->carryScaled = left.game;
    state->carryReal = left.real;
    state->carryFrame = state->scheduler->Frame();
}

// Asked after every callback, since a callback may itself stop the routine or destroy its owner.
bool Stopped(const RoutineState* state) {
    return state != nullptr && (state->cancelled || (state->hasOwner && state->ownerToken.expired()));
}

// Divides by the step's length, so it must be above zero; the tween case handles other lengths
// before coming here. Half a second into a two-second step gives 0.25 before easing.
float Progress(const Step& step, double elapsed) {
    const float t = static_cast<float>(std::min(1.0, elapsed / step.seconds));
    return step.ease ? step.ease(t) : t;
}

// The end value still goes through the easing, because a curve need not end at 1.
float Last(const Step& step) { return step.ease ? step.ease(1.0f) : 1.0f; }

enum class Outcome { Running, Done, Stopped };

// One list of steps being played: the step it is at and how far that step is.
struct Lane {
    // Keeps only a pointer, so the list must outlive the lane. Play holds the list for the whole
    // run, and the lanes of parallel parts point into that same list.
    explicit Lane(const std::vector<Step>* list) : steps(list) {}

    const std::vector<Step>* steps = nullptr;
    size_t index = 0;
    bool begun = false;
    double elapsed = 0.0;
    std::vector<Lane> parts;  // of a parallel step under way
    std::vector<bool> partsDone;

    void Next() {
        ++index;
        begun = false;
        elapsed = 0.0;
        parts.clear();
        partsDone.clear();
    }

    // Spends `budget` (what is left of this frame) on the steps; on Done,
    // `budget` holds what the last step left over.
    Outcome Advance(Budget& budget, RoutineState* state) {
        // Loops instead of returning after each step, so several short steps can finish within one
        // frame.
        while (index < steps->size()) {
            const Step& step = (*steps)[index];
            switch (step.kind) {
                case Step::Kind::Call:
                    if (step.call) step.call();
                    if (Stopped(state)) return Outcome::Stopped;
                    Next();
                    break;
                case Step::Kind::Wait: {
                    double& left = budget.On(step.clock);
                    if (!begun) {
                        // Like the routine waits: it takes the leftover, and ends a frame later at the earliest.
                        begun = true;
                        elapsed = left;
                        return Outcome::Running;
                    }
                    elapsed += left;
                    // A wait of 0.10 that begins with 0.04 left over stands at 0.09 after a frame
                    // of 0.05; the next such frame brings 0.14 and hands on 0.04.
                    if (elapsed < step.seconds) return Outcome::Running;
                    budget = Budget::LeftOn(step.clock, elapsed - step.seconds);
                    Next();
                    break;
                }
                case Step::Kind::Tween: {
                    double& left = budget.On(step.clock);
                    // Written as a negation so that NaN lands here too. The end value is applied
                    // once and the budget passes on untouched.
                    if (!(step.seconds > 0.0)) {
                        if (step.apply) step.apply(Last(step));
                        if (Stopped(state)) return Outcome::Stopped;
                        Next();
                        break;
                    }
                    // Unlike a wait, a tween spends its first budget at once and may end in the
                    // frame it begins: 0.10 long with 0.25 to spend, it applies its end value and
                    // leaves 0.15. With no leftover, its first call gets the value for zero
                    // progress.
                    elapsed = begun ? elapsed + left : left;
                    begun = true;
                    if (elapsed < step.seconds) {
                        if (step.apply) step.apply(Progress(step, elapsed));
                        return Stopped(state) ? Outcome::Stopped : Outcome::Running;
                    }
                    if (step.apply) step.apply(Last(step));
                    if (Stopped(state)) return Outcome::Stopped;
                    budget = Budget::LeftOn(step.clock, elapsed - step.seconds);
                    Next();
                    break;
                }
                case Step::Kind::Parallel: {
                    if (!begun) {
                        begun = true;
                        for (const Sequence& part : step.parts) parts.emplace_back(&part.Steps());
                        partsDone.assign(parts.size(), false);
                    }
                    // The part that ends last this frame leaves the least over.
                    constexpr double None = std::numeric_limits<double>::infinity();
                    Budget least{None, None};
                    bool running = false;
                    for (size_t i = 0; i < parts.size(); ++i) {
                        if (partsDone[i]) continue;
                        // Parts run side by side, so each spends its own copy of the frame's time
                        // rather than sharing one.
                        Budget own = budget;
                        const Outcome outcome = parts[i].Advance(own, state);
                        if (outcome == Outcome::Stopped) return outcome;
                        if (outcome == Outcome::Running) {
                            running = true;
                            continue;
                        }
                        partsDone[i] = true;
                        // Parts leaving 0.07 and 0.02 hand on 0.02. If their last timed steps ran
                        // on different clocks, each has zero on the other's clock, so nothing is
                        // left on either.
                        least.game = std::min(least.game, own.game);
                        least.real = std::min(least.real, own.real);
                    }
                    if (running) return Outcome::Running;
                    // Still infinite only when the group has no parts; the budget then goes on
                    // unchanged.
                    if (least.game != None) budget = least;
                    Next();
                    break;
                }
            }
        }
        return Outcome::Done;
    }
};

// The shared pointer is a by-value parameter, so it lives in the coroutine frame and keeps the
// steps alive across suspensions. The first Advance comes before any wait, so leading calls run as
// soon as the routine is first resumed.
Routine Play(std::shared_ptr<const std::vector<Step>> steps) {
    RoutineState* state = co_await CurrentState{};
    Budget budget = TakeLeftover(state);
    Lane lane(steps.get());
    for (;;) {
        const Outcome outcome = lane.Advance(budget, state);
        // Leaves without handing time on, as the routine was cancelled or its owner is gone.
        if (outcome == Outcome::Stopped) co_return;
        if (outcome == Outcome::Done) break;
        budget = co_await NextFrameBudget{};
    }
    HandOn(state, budget);
}

Step TweenStep(double seconds, RoutineClock clock, detail::EaseFunction ease, detail::ApplyFunction apply) {
    Step step;
    step.kind = Step::Kind::Tween;
    step.seconds = seconds;
    step.clock = clock;
    step.ease = std::move(ease);
    step.apply = std::move(apply);
    return step;
}

}  // namespace

// A lone tween is played as a list of one step, so it follows the same timing and leftover rules
// as a tween in a sequence.
Routine detail::PlayTween(double seconds, RoutineClock clock, EaseFunction ease, ApplyFunction apply) {
    auto steps = std::make_shared<std::vector<Step>>();
    steps->push_back(TweenStep(seconds, clock, std::move(ease), std::move(apply)));
    return Play(std::move(steps));
}

Sequence& Sequence::Wait(double seconds, RoutineClock clock) {
    Step step;
    step.kind = Step::Kind::Wait;
    step.seconds = seconds;
    step.clock = clock;
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::Call(std::function<void()> action) {
    Step step;
    step.kind = Step::Kind::Call;
    step.call = std::move(action);
    steps_.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::Tween(double seconds, RoutineClock clock, std::function<void(float)> apply) {
    steps_.push_back(TweenStep(seconds, clock, {}, std::move(apply)));
    return *this;
}

Sequence& Sequence::Tween(double seconds, RoutineClock clock, Ease ease, std::function<void(float)> apply) {
    steps_.push_back(TweenStep(seconds, clock, detail::EaseOf(ease), std::move(apply)));
    return *this;
}

Sequence& Sequence::Tween(double seconds, RoutineClock clock, const AnimationCurve& curve,
                          std::function<void(float)> apply) {
    steps_.push_back(TweenStep(seconds, clock, detail::EaseOf(curve), std::move(apply)));
    return *this;
}

// Each part is a full sequence and may hold parallel groups of its own; the step ends when its
// slowest part does.
Sequence& Sequence::Parallel(std::vector<Sequence> parts) {
    Step step;
    step.kind = Step::Kind::Parallel;
    step.parts = std::move(parts);
    steps_.push_back(std::move(step));
    return *this;
}

// Copies the steps, so this sequence can be changed, started again or destroyed while the routine
// runs. Whatever the callbacks capture by reference must still live as long as they can be called.
RoutineHandle Sequence::Start(Component& owner) const {
    return owner.StartRoutine(Play(std::make_shared<const std::vector<Step>>(steps_)));
}

}  // namespace bellhop
