#pragma once
// The badge over a station that shows at which places of a worker's task
// list the station is queued ("1+3"). It pops in with a short pulse each
// time its numbers change and shakes (animator trigger) when the worker's
// list is full. Put it on its own child object: hiding the badge
// deactivates that object.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"

namespace bellhop {

class Animator;
class TextRenderer;

class TickMark : public Component {
public:
    static constexpr const char* MaxTickTrigger = "MaxTickAnimate";

    Handle<TextRenderer> tickText;
    Handle<Animator> tickAnimator;
    // Pulse shape over 0..1: 0 is half size, 1 full size.
    AnimationCurve animationCurve;
    AnimationCurve maxTickCurve;  // kept for the full-list shake authored in the animator
    float AnimationTime = 0.3f;

    // Shows the numbers in order joined by "+" and restarts the pulse.
    void SetTickCount(const std::vector<int>& numbers);
    void ClearTick();
    void MaxTickAnimation();

    // What the badge reads (empty while hidden).
    const std::string& Text() const { return text_; }
    bool IsShown() const;

    static void DeclareFields(Fields<TickMark>& fields);

private:
    Routine Pulse();
    void ApplyPulse(float t);
    void RememberRestScale();

    std::string text_;
    RoutineHandle pulse_;
    Vec2 restScale_{1.0f, 1.0f};
    bool restScaleKnown_ = false;
};

// "1+2+3"
std::string JoinTickNumbers(const std::vector<int>& numbers);

}  // namespace bellhop
