/*
 * Moves one reward token through its life. SetItemDetails resets it to an unseen token at its
 * parent's centre, PlayShowAnimation raises it to its show position, and PlayPlacementAnimation
 * flies it to the target and hides it. All three stop the routine in animation_ first, so one
 * animation at a time drives position, scale and opacity. The tweens run on the real clock, and
 * each animation reports its end through onDone.
 */
#include "meta/SingleReward.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void SingleReward::DeclareFields(Fields<SingleReward>& fields) {
    fields.Base<Component>()
        .Path("imageReward", &SingleReward::imageReward)
        .Path("textRewardAmount", &SingleReward::textRewardAmount)
        .Path("glowParticleSystem", &SingleReward::glowParticleSystem)
        .Path("trailParticle", &SingleReward::trailParticle)
        .Value("animationTime", &SingleReward::animationTime)
        .Value("showAnimationTime", &SingleReward::showAnimationTime)
        .Value("punchAnimationTime", &SingleReward::punchAnimationTime)
        .Value("curveOutMotionVertical", &SingleReward::curveOutMotionVertical)
        .Value("curveOutMotionHorizontal", &SingleReward::curveOutMotionHorizontal)
        .Value("scaleAnimationCurve", &SingleReward::scaleAnimationCurve)
        .Value("showPositionXAnimationCurve", &SingleReward::showPositionXAnimationCurve)
        .Value("showPositionYAnimationCurve", &SingleReward::showPositionYAnimationCurve)
        .Value("showScaleAnimationCurve", &SingleReward::showScaleAnimationCurve)
        .Value("punchAnimationCurve", &SingleReward::punchAnimationCurve)
        .Value("colorAnimationCure", &SingleReward::colorAnimationCure);
}

std::string SingleReward::AmountText(const Reward& reward) {
    // A positive size wins even when a time is also set; the period is used only for a size of
    // zero or less.
    if (reward.size > 0) return "X " + std::to_string(reward.size);
    return std::to_string(reward.timeSize) + "Min";
}

RectTransform* SingleReward::Rect() const { return Owner()->GetComponent<RectTransform>(); }

void SingleReward::SetOpacity(float opacity) {
    if (Image* picture = imageReward.Get()) picture->color.a = std::clamp(opacity, 0.0f, 1.0f);
}

Vec2 SingleReward::TargetPosition() const {
    const RectTransform* target = target_.Get();
    const GameObject* parent = Owner()->Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    // Without a target or a parent rect the flight ends at the show position. Otherwise, a target
    // centred at (500, 900) under a parent centred at (360, 640) gives (140, 260).
    if (target == nullptr || parentRect == nullptr) return showPosition_;
    // Both in canvas units; the token is anchored at its parent's centre.
    return target->CanvasRect().Center() - parentRect->CanvasRect().Center();
}

void SingleReward::SetItemDetails(const Reward& reward, Vec2 showPosition,
                                  const MapView::AnimationObjectConfig* target) {
    // An animation still running would go on writing the position, scale and opacity reset below.
    StopRoutine(animation_);
    reward_ = reward;
    showPosition_ = showPosition;
    target_ = target != nullptr ? target->targetPoint : Handle<RectTransform>();
    if (target != nullptr) targetSize_ = target->endSize;
    if (Image* picture = imageReward.Get()) picture->image = reward.Render();
    levelscreens::SetText(textRewardAmount.Get(), AmountText(reward));
    levelscreens::SetActive(textRewardAmount ? textRewardAmount->Owner() : nullptr, false);
    levelscreens::SetActive(glowParticleSystem, false);
    levelscreens::SetActive(trailParticle, false);
    if (RectTransform* rect = Rect()) {
        // Kept so that the flight, which changes sizeDelta, can put the size back at its end.
        ownSize_ = rect->sizeDelta;
        rect->anchoredPosition = {0.0f, 0.0f};
    }
    Owner()->transform.localScale = {0.0f, 0.0f};
    SetOpacity(0.0f);
    // The flight leaves the object inactive, so a reused token has to be switched on again. It
    // stays unseen through zero scale and opacity.
    Owner()->SetActive(true);
}

void SingleReward::PlayShowAnimation(std::function<void()> onDone) {
    StopRoutine(animation_);
    levelscreens::SetActive(glowParticleSystem, true);
    RectTransform* rect = Rect();
    // The rise starts wherever the token is now, which is the parent's centre right after
    // SetItemDetails.
    const Vec2 start = rect != nullptr ? rect->anchoredPosition : Vec2{};
    auto rise = [this, rect, start](float t) {
        if (rect != nullptr) {
            // The curves are not clamped, so the token may overshoot. Rising from y 0 to 200, the
            // default y curve gives 1.12 at t 0.7, which is 224, before settling at 200.
            rect->anchoredPosition = {start.x + (showPosition_.x - start.x) * showPositionXAnimationCurve.Evaluate(t),
                                      start.y + (showPosition_.y - start.y) * showPositionYAnimationCurve.Evaluate(t)};
        }
        // Unlike the position, the scale is held within 0 and 1, so an authored curve cannot swell
        // the token past its full size here.
        const float scale = std::clamp(showScaleAnimationCurve.Evaluate(t), 0.0f, 1.0f);
        Owner()->transform.localScale = {scale, scale};
        SetOpacity(colorAnimationCure.Evaluate(t));
    };
    animation_ = Sequence()
                     .Tween(showAnimationTime, RoutineClock::Real, rise)
                     .Call([this, onDone] {
                         // Cleared before onDone, so IsAnimating is already false there, and a
                         // flight started from the callback keeps its new handle instead of having
                         // it wiped.
                         animation_ = {};
                         levelscreens::SetActive(textRewardAmount ? textRewardAmount->Owner() : nullptr, true);
                         if (onDone) onDone();
                     })
                     .Start(*this);
}

void SingleReward::PlayPlacementAnimation(std::function<void()> onDone) {
    StopRoutine(animation_);
    levelscreens::SetActive(glowParticleSystem, false);
    levelscreens::SetActive(textRewardAmount ? textRewardAmount->Owner() : nullptr, false);
    levelscreens::SetActive(trailParticle, true);
    RectTransform* rect = Rect();
    const Vec2 start = rect != nullptr ? rect->anchoredPosition : Vec2{};
    // The target is measured once, at the start; a counter that moves during the flight is not
    // followed.
    const Vec2 end = TargetPosition();
    const Vec2 size = rect != nullptr ? rect->sizeDelta : ownSize_;
    auto fly = [this, rect, start, end, size](float t) {
        if (rect == nullptr) return;
        // Negative curve values carry the token away from the target first. With y going from 0 to
        // 300, the default -0.12 at t 0.25 puts it at -36.
        rect->anchoredPosition = {start.x + (end.x - start.x) * curveOutMotionVertical.Evaluate(t),
                                  start.y + (end.y - start.y) * curveOutMotionHorizontal.Evaluate(t)};
        const float k = std::clamp(scaleAnimationCurve.Evaluate(t), 0.0f, 1.0f);
        // Blends from the starting size to the target's: 100 towards 80 is 90 at k 0.5. The size
        // changes rather than localScale, which is left for the pop.
        rect->sizeDelta = size + (targetSize_ - size) * k;
    };
    auto punch = [this](float t) {
        // Not clamped, as the pop grows beyond full size: the default curve goes from 1 to 1.35
        // and then down to 0.
        const float scale = punchAnimationCurve.Evaluate(t);
        Owner()->transform.localScale = {scale, scale};
        // From white to clear as the pop runs out.
        SetOpacity(1.0f - colorAnimationCure.Evaluate(t));
    };
    animation_ = Sequence()
                     .Tween(animationTime, RoutineClock::Real, fly)
                     .Call([this] { levelscreens::SetActive(trailParticle, false); })
                     .Tween(punchAnimationTime, RoutineClock::Real, punch)
                     .Call([this, onDone] {
                         animation_ = {};
                         // The next SetItemDetails reads sizeDelta as the token's own size, so the
                         // flown size must not remain.
                         if (RectTransform* own = Rect()) own->sizeDelta = ownSize_;
                         Owner()->SetActive(false);
                         // Comes last, when the token is already hidden and its handle cleared, so
                         // the callback may set it up again.
                         if (onDone) onDone();
                     })
                     .Start(*this);
}

}  // namespace bellhop
