/*
 * Drives a badge's text, visibility and pulse. SetTickCount shows the object, writes the joined
 * numbers and starts the Pulse routine, which scales the badge through ApplyPulse; ClearTick
 * undoes all of this. Both rely on the rest scale, which has to be remembered before the first
 * pulse changes the object's scale.
 */
#include "floor/stations/TickMark.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/render/TextRenderer.h"

namespace bellhop {

std::string JoinTickNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The separator goes before every number but the first, so {1, 3} gives "1+3", {2} gives
        // "2" and an empty list gives empty text.
        if (i > 0) text += '+';
        text += std::to_string(numbers[i]);
    }
    return text;
}

bool TickMark::IsShown() const { return Owner() != nullptr && Owner()->ActiveSelf(); }

void TickMark::RememberRestScale() {
    // Captured once. Taking it again during a pulse would store a shrunken scale as the rest size.
    if (restScaleKnown_ || Owner() == nullptr) return;
    restScale_ = Owner()->transform.localScale;
    restScaleKnown_ = true;
}

void TickMark::SetTickCount(const std::vector<int>& numbers) {
    if (Owner() == nullptr) return;
    RememberRestScale();
    Owner()->SetActive(true);
    text_ = JoinTickNumbers(numbers);
    if (TextRenderer* label = tickText.Get()) label->text = text_;
    // The old pulse is stopped first, or two routines would write the scale at once.
    StopRoutine(pulse_);
    // Sets the starting size immediately, so the badge does not show at its old scale before the
    // routine's first step.
    ApplyPulse(0.0f);
    pulse_ = StartRoutine(Pulse());
}

void TickMark::ClearTick() {
    text_.clear();
    if (TextRenderer* label = tickText.Get()) label->text.clear();
    StopRoutine(pulse_);
    if (Owner() == nullptr) return;
    RememberRestScale();
    // A pulse may have been cut off halfway, so the full scale is restored before hiding.
    Owner()->transform.localScale = restScale_;
    Owner()->SetActive(false);
}

void TickMark::MaxTickAnimation() {
    if (Animator* animator = tickAnimator.Get()) animator->SetTrigger(MaxTickTrigger);
}

void TickMark::ApplyPulse(float t) {
    // Maps the curve onto half to full size: 0 gives 0.5, 0.5 gives 0.75 and 1 gives 1. Curve
    // values above 1 overshoot the rest scale.
    const float factor = 0.5f + 0.5f * animationCurve.Evaluate(t);
    Owner()->transform.localScale = restScale_ * factor;
}

Routine TickMark::Pulse() {
    auto pulse = [this](float t) { ApplyPulse(t); };
    co_await Tween(AnimationTime, RoutineClock::Game, pulse);
}

void TickMark::DeclareFields(Fields<TickMark>& fields) {
    fields.Base<Component>()
        .Ref("tickText", &TickMark::tickText)
        .Ref("tickAnimator", &TickMark::tickAnimator)
        .Value("animationCurve", &TickMark::animationCurve)
        .Value("maxTickCurve", &TickMark::maxTickCurve)
        .Describe("kept for the full-list shake authored in the animator")
        .Value("AnimationTime", &TickMark::AnimationTime);
}

}  // namespace bellhop
