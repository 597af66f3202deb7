#pragma once
// The smile icon inside the patience bubble: shown while the guest can still
// give a smile. It pops in a moment after the bubble does.
//
// Authored fields (component "Smile"):
//   curve: growth shape over 0..1 (default linear)
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"
#include "presentation/BaseSmallPopupView.h"

namespace bellhop {

class Smile : public BaseSmallPopupView {
public:
    static constexpr double ShowDelay = 0.4;
    static constexpr float GrowSeconds = 0.3f;

    AnimationCurve curve;

    // Switches on at scale 0, waits ShowDelay, then grows to full size.
    void Show() override;
    // Switches off at once.
    void Hide() override;

    static void DeclareFields(Fields<Smile>& fields);

private:
    void RememberRestScale();

    RoutineHandle growing_;
    Vec2 restScale_{1.0f, 1.0f};
    bool restScaleKnown_ = false;
};

}  // namespace bellhop
