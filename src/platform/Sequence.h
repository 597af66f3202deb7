#pragma once
// Timed steps on the routine clock: tweens, and sequences of waits, calls,
// tweens and parallel parts that run on a component and stop with it.
//
// Every timed step hands the time left over in the frame it ends to the next
// step on the same clock, as the routine waits do, so a chain of steps keeps
// to its total length instead of losing a part of a frame at each step.
//
// A tween calls its apply once when it begins (with the progress the leftover
// time gives, usually 0), once every frame after, and last with progress
// exactly 1 on the first frame its time is used up; a tween of no length
// applies 1 at once without waiting a frame. With an ease or a curve, apply
// receives the eased value instead of the progress.
//
// In a routine the apply is named first, then the tween awaited (GCC 12
// destroys a capturing lambda written inside a co_await expression twice, so
// the inline form does not compile):
//     auto grow = [this](float scale) { Owner()->transform.localScale = {scale, scale}; };
//     co_await Tween(0.3, RoutineClock::Game, Ease::OutQuad, grow);
#include <functional>
#include <vector>

#include "platform/Routine.h"

namespace bellhop {

class AnimationCurve;
class Component;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, SmoothStep };
float Eased(Ease ease, float progress);

namespace detail {
using ApplyFunction = std::function<void(float)>;
using EaseFunction = std::function<float(float)>;  // empty: the progress itself
EaseFunction EaseOf(Ease ease);
EaseFunction EaseOf(const AnimationCurve& curve);  // evaluates a copy of the curve
Routine PlayTween(double seconds, RoutineClock clock, EaseFunction ease, ApplyFunction apply);
}  // namespace detail

template <typename Apply>
requires std::invocable<Apply&, float> Routine Tween(double seconds, RoutineClock clock, Apply& apply) {
    return detail::PlayTween(seconds, clock, {}, detail::ApplyFunction(apply));
}
template <typename Apply>
requires std::invocable<Apply&, float> Routine Tween(double seconds, RoutineClock clock, Ease ease, Apply& apply) {
    return detail::PlayTween(seconds, clock, detail::EaseOf(ease), detail::ApplyFunction(apply));
}
template <typename Apply>
requires std::invocable<Apply&, float> Routine Tween(double seconds, RoutineClock clock, const AnimationCurve& curve,
                                                     Apply& apply) {
    return detail::PlayTween(seconds, clock, detail::EaseOf(curve), detail::ApplyFunction(apply));
}
// A temporary apply: name it first (see above).
template <typename Apply>
Routine Tween(double seconds, RoutineClock clock, Apply&& apply) = delete;
template <typename Apply>
Routine Tween(double seconds, RoutineClock clock, Ease ease, Apply&& apply) = delete;
template <typename Apply>
Routine Tween(double seconds, RoutineClock clock, const AnimationCurve& curve, Apply&& apply) = delete;

// Steps run in order; Parallel runs its parts side by side and ends when the
// longest ends. A sequence is a plan: Start runs a copy of it on a component,
// so it stops when the component goes, is switched off or stops the routine.
// A call that ends its owner ends the sequence there.
//     Sequence()
//         .Tween(0.2, RoutineClock::Real, Ease::OutQuad, fadeIn)
//         .Wait(1.5, RoutineClock::Real)
//         .Parallel({Sequence().Tween(0.3, RoutineClock::Real, fadeOut), Sequence().Tween(0.4, RoutineClock::Real,
//         slide)}) .Call([this] { Close(); }) .Start(*this);
class Sequence {
public:
    Sequence& Wait(double seconds, RoutineClock clock = RoutineClock::Game);
    Sequence& Call(std::function<void()> action);
    Sequence& Tween(double seconds, RoutineClock clock, std::function<void(float)> apply);
    Sequence& Tween(double seconds, RoutineClock clock, Ease ease, std::function<void(float)> apply);
    Sequence& Tween(double seconds, RoutineClock clock, const AnimationCurve& curve, std::function<void(float)> apply);
    Sequence& Parallel(std::vector<Sequence> parts);

    bool Empty() const { return steps_.empty(); }
    // Runs up to its first wait inside this call, like StartRoutine.
    RoutineHandle Start(Component& owner) const;

    struct Step {
        enum class Kind { Wait, Call, Tween, Parallel };
        Kind kind = Kind::Call;
        double seconds = 0.0;
        RoutineClock clock = RoutineClock::Game;
        std::function<void()> call;
        detail::EaseFunction ease;
        detail::ApplyFunction apply;
        std::vector<Sequence> parts;
    };
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace bellhop
