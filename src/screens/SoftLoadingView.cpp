/*
 * Shows a waiting message while a routine carries the icon's dots round in a circle. ShowView
 * restarts the spin from angle zero; HideView stops it, unless the show animation is still
 * running, in which case the hide is remembered and carried out after OnViewShowDone.
 */
#include "screens/SoftLoadingView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void SoftLoadingView::DeclareFields(Fields<SoftLoadingView>& fields) {
    fields.Base<BaseView>()
        .Path("messageText", &SoftLoadingView::messageText_)
        .Path("icon", &SoftLoadingView::icon_)
        .Describe("its children are the spinning dots")
        .Value("duration", &SoftLoadingView::duration)
        .Value("curve", &SoftLoadingView::curve);
}

void SoftLoadingView::Awake() {
    BaseView::Awake();
    Bind();
}

// The resting positions must be taken once, before the first turn; reading them again later would
// record dots already moved by SetAngle.
void SoftLoadingView::Bind() {
    if (bound_) return;
    bound_ = true;
    if (GameObject* icon = icon_.Get()) {
        for (GameObject* child : icon->Children()) {
            if (RectTransform* rect = child->GetComponent<RectTransform>()) {
                dots_.emplace_back(Handle<RectTransform>(rect), rect->anchoredPosition);
            }
        }
    }
}

void SoftLoadingView::ShowView(const std::string& message) {
    Bind();
    levelscreens::SetText(messageText_.Get(), message);
    // A new show cancels a hide still waiting from the previous one.
    hidePending_ = false;
    BaseView::ShowView();
    // The old routine must end first, or two would drive the same angle.
    StopRoutine(spin_);
    SetAngle(0.0f);
    if (Owner()->ActiveInHierarchy()) spin_ = StartRoutine(Spin());
}

void SoftLoadingView::HideView() {
    if (IsAnimationInProgress() && CanShow()) {
        hidePending_ = true;
        return;
    }
    hidePending_ = false;
    StopRoutine(spin_);
    spin_ = {};
    BaseView::HideView();
}

void SoftLoadingView::OnViewShowDone() {
    BaseView::OnViewShowDone();
    if (!hidePending_) return;
    // Not from inside the show's completion: the show still has its input block to lift,
    // which would lift the hide's too.
    After(0.0, RoutineClock::Real, [this] {
        // Tested again because a new ShowView may have withdrawn the hide in the meantime.
        if (hidePending_) HideView();
    });
}

Routine SoftLoadingView::Spin() {
    auto turn = [this](float eased) { SetAngle(-360.0f * std::clamp(eased, 0.0f, 1.0f)); };
    // Written as a negation so that NaN is caught along with zero and negative durations; the dots
    // are then posed once and the routine ends.
    if (!(duration > 0.0f)) {
        turn(curve.Evaluate(0.0f));
        co_return;
    }
    // Each turn starts where the last one's leftover time leaves it.
    for (;;) co_await Tween(duration, RoutineClock::Real, curve, turn);
}

// Positions are computed from rest each time, so rounding errors do not build up. At -90 degrees a
// dot resting at (10, 0) moves to about (0, -10).
void SoftLoadingView::SetAngle(float degrees) {
    angle_ = degrees;
    GameObject* icon = icon_.Get();
    if (icon == nullptr) return;
    icon->transform.localRotation = degrees;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (auto& [rect, rest] : dots_) {
        if (RectTransform* dot = rect.Get()) dot->anchoredPosition = {rest.x * c - rest.y * s, rest.x * s + rest.y * c};
    }
}

}  // namespace bellhop
