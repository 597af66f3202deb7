/*
 * Turns the time left on a delivery into the place of a truck on a road. Progress makes a share
 * out of two times, Place puts the fill and the truck at that share and keeps it in shown_, and
 * the routines then move things on from there. The drive and the bounce can run together, as one
 * writes the truck's x and the other its height scale. The speed-up moves the truck through Place
 * too, so it stops the drive first and starts it again once it is done.
 */
#include "meta/UpgradeTimerAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void UpgradeTimerAnimation::DeclareFields(Fields<UpgradeTimerAnimation>& fields) {
    fields.Base<Component>()
        .Path("timerText", &UpgradeTimerAnimation::timerText)
        .Path("hiddenTimerText", &UpgradeTimerAnimation::hiddenTimerText)
        .Path("truckRectTransform", &UpgradeTimerAnimation::truck)
        .Describe("the truck; its authored x is the road's start")
        .Path("endPoint", &UpgradeTimerAnimation::endPoint)
        .Describe("its x is where the road ends")
        .Path("fillBarImage", &UpgradeTimerAnimation::fillBarImage)
        .Value("truckBounceAnimationCurve", &UpgradeTimerAnimation::truckBounceAnimationCurve)
        .Describe("the truck's height scale over one bounce")
        .Value("bounceAnimationTime", &UpgradeTimerAnimation::bounceAnimationTime)
        .Value("wheelieTruckAnimationCurve", &UpgradeTimerAnimation::wheelieTruckAnimationCurve)
        .Describe("0..1 of the wheelie angle over each half of the speed-up")
        .Value("wheelieAngle", &UpgradeTimerAnimation::wheelieAngle)
        .Describe("degrees, nose up")
        .Value("wheelieTuckDuration", &UpgradeTimerAnimation::wheelieTuckDuration)
        .Describe("seconds of the whole speed-up");
}

void UpgradeTimerAnimation::Awake() {
    if (const RectTransform* rect = truck.Get()) startX_ = rect->anchoredPosition.x;
    started_ = true;
}

// Stopping also resets the pose, so after a disable the truck stands still until SetDetail or
// StartAnimation is called again.
void UpgradeTimerAnimation::OnDisable() { StopAnimations(); }

float UpgradeTimerAnimation::Progress(TimeSpan remaining, TimeSpan fullTime) {
    const double full = fullTime.TotalSeconds();
    // A full time of zero would divide by zero, so it counts as done. Otherwise 25 s left of 100 s
    // gives 0.75; an overdue time clamps to 1 and more time left than the full time clamps to 0.
    if (!(full > 0.0)) return 1.0f;
    return static_cast<float>(std::clamp((full - remaining.TotalSeconds()) / full, 0.0, 1.0));
}

void UpgradeTimerAnimation::SetDetail(TimeSpan remaining, TimeSpan fullTime, bool slide) {
    // Place measures from startX_, so the authored x has to be read before the first placing, even
    // if the caller comes ahead of Awake.
    if (!started_) Awake();
    UpdateTime(remaining);
    // An old drive would go on calling Place and overwrite the new position.
    StopRoutine(slide_);
    Place(Progress(remaining, fullTime));
    if (slide) Slide(std::max(0.0, remaining.TotalSeconds()));
}

void UpgradeTimerAnimation::UpdateTime(TimeSpan remaining) {
    if (remaining < TimeSpan::Zero()) remaining = TimeSpan::Zero();
    const std::string text = Extension::TimespanFormatInHours(remaining, false);
    levelscreens::SetText(timerText.Get(), text);
    levelscreens::SetText(hiddenTimerText.Get(), text);
}

// With the start at x 40 and the end at 240, a progress of 0.75 puts the truck at 190. The share
// is stored even when a part is unset, because the drive and the speed-up start from it.
void UpgradeTimerAnimation::Place(float progress) {
    shown_ = std::clamp(progress, 0.0f, 1.0f);
    if (Image* fill = fillBarImage.Get()) {
        if (RectTransform* rect = fill->Owner()->GetComponent<RectTransform>()) rect->anchorMax.x = shown_;
    }
    RectTransform* rect = truck.Get();
    const RectTransform* end = endPoint.Get();
    if (rect != nullptr && end != nullptr) {
        rect->anchoredPosition.x = startX_ + (end->anchoredPosition.x - startX_) * shown_;
    }
}

void UpgradeTimerAnimation::Tilt(float share) {
    if (RectTransform* rect = truck.Get()) rect->Owner()->transform.localRotation = wheelieAngle * share;
}

// The drive to the road's end keeps to the delivery: game time, as the delivery timer counts.
void UpgradeTimerAnimation::Slide(double seconds) {
    // Taken by value, because Place changes shown_ on each step; from 0.2, half of the time gives
    // 0.2 + 0.8 * 0.5 = 0.6.
    const float from = shown_;
    slide_ = Sequence()
                 .Tween(seconds, RoutineClock::Game, [this, from](float t) { Place(from + (1.0f - from) * t); })
                 .Call([this] { slide_ = {}; })
                 .Start(*this);
}

void UpgradeTimerAnimation::StartAnimation() {
    if (!started_) Awake();
    // Two bounces at once would both write the truck's height scale.
    StopRoutine(bounce_);
    Tilt(0.0f);
    bounce_ = StartRoutine(Bounce());
}

Routine UpgradeTimerAnimation::Bounce() {
    auto squash = [this](float height) {
        if (RectTransform* rect = truck.Get()) rect->Owner()->transform.localScale.y = height;
    };
    // The loop below has no end of its own, so a bounce without a length must leave before it.
    if (!(bounceAnimationTime > 0.0f)) co_return;
    // Each bounce starts where the last one's leftover time leaves it.
    for (;;) co_await Tween(bounceAnimationTime, RoutineClock::Real, truckBounceAnimationCurve, squash);
}

void UpgradeTimerAnimation::StopAnimations() {
    StopRoutine(bounce_);
    StopRoutine(slide_);
    StopRoutine(wheelie_);
    // A bounce can be cut off while the truck is squashed, so the height goes back to normal. The
    // truck's x and shown_ stay, which lets the speed-up start from the place last shown.
    if (RectTransform* rect = truck.Get()) rect->Owner()->transform.localScale.y = 1.0f;
    Tilt(0.0f);
}

void UpgradeTimerAnimation::PlaySpeedUpAnimation(TimeSpan remaining, TimeSpan fullTime,
                                                 std::function<void()> onComplete) {
    StopAnimations();
    // Nothing is left to drive: the animations stay stopped and onComplete is not called.
    if (remaining <= TimeSpan::Zero()) return;
    UpdateTime(remaining);
    const float from = shown_;
    const float to = Progress(remaining, fullTime);
    // The two tilts follow one another while the jump runs beside them: 0.8 s gives 0.4 s each.
    // The second plays 1 - v, so a curve rising from 0 to 1 lifts the nose and then lowers it.
    const double half = wheelieTuckDuration / 2.0;
    const double left = remaining.TotalSeconds();
    wheelie_ =
        Sequence()
            .Parallel(
                {Sequence().Tween(wheelieTuckDuration, RoutineClock::Real, Ease::OutQuad,
                                  [this, from, to](float t) { Place(from + (to - from) * t); }),
                 Sequence()
                     .Tween(half, RoutineClock::Real, wheelieTruckAnimationCurve, [this](float v) { Tilt(v); })
                     .Tween(half, RoutineClock::Real, wheelieTruckAnimationCurve, [this](float v) { Tilt(1.0f - v); })})
            .Call([this, left, done = std::move(onComplete)] {
                // Cleared before the callback, so that IsWheeling is already false when the
                // callback asks.
                wheelie_ = {};
                Tilt(0.0f);
                if (done) done();
                Slide(left);
                StartAnimation();
            })
            .Start(*this);
}

}  // namespace bellhop
