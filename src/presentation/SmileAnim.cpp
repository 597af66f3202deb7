/*
 * Flies an icon from its owner's place to an offset from there, moving, resizing and optionally
 * fading it by authored curves. PerformAnimation fixes the start point, poses the icon at time 0
 * and starts Fly, whose tween feeds a time share into Apply until animTime has passed. Apply
 * computes the whole pose from that share and the stored start, so no step depends on the one
 * before.
 */
#include "presentation/SmileAnim.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

void SmileAnim::PerformAnimation() {
    if (Owner() == nullptr) return;
    if (!smileObject) smileObject.Reset(Owner());
    fromPos = Owner()->WorldPosition();
    // Ends a flight still under way, so two tweens don't write to the same icon.
    StopRoutine(flying_);
    Apply(0.0f);
    flying_ = StartRoutine(Fly());
}

bool SmileAnim::IsPlaying() const { return Owner() != nullptr && GetWorld().Routines().IsRunning(flying_); }

void SmileAnim::Apply(float t) {
    GameObject* icon = smileObject.Get();
    if (icon == nullptr) return;
    // With fromPos.y 100 and toPos.y 220 the target is 320; a curve value of 0.5 gives 210, and
    // 1.1 overshoots to 342.
    const Vec2 target = fromPos + toPos;
    icon->SetWorldPosition({fromPos.x + (target.x - fromPos.x) * xInBaseCurve.Evaluate(t),
                            fromPos.y + (target.y - fromPos.y) * yInBaseCurve.Evaluate(t)});
    const float grow = std::clamp(scaleCurve.Evaluate(t), 0.0f, 1.0f);
    icon->transform.localScale = fromScale + (toScale - fromScale) * grow;
    if (alphaAuthored) {
        const float alpha = std::clamp(alphaCurve.Evaluate(t), 0.0f, 1.0f);
        for (SpriteRenderer* picture : icon->GetComponentsInChildren<SpriteRenderer>(true)) picture->color.a = alpha;
    }
}

Routine SmileAnim::Fly() {
    auto apply = [this](float t) { Apply(t); };
    co_await Tween(animTime, RoutineClock::Game, apply);
    flying_ = {};
}

void SmileAnim::DeclareFields(Fields<SmileAnim>& fields) {
    fields.Base<Component>()
        .Ref("smileObject", &SmileAnim::smileObject)
        .Value("toPos", &SmileAnim::toPos)
        .Value("fromScale", &SmileAnim::fromScale)
        .Value("toScale", &SmileAnim::toScale)
        .Value("animTime", &SmileAnim::animTime)
        .Custom(
            "alphaCurve", [](SmileAnim& anim) -> SmileAnim& { return anim; },
            [](const nlohmann::json& value, SmileAnim& anim, FieldReading& reading) {
                if (!FieldValue<AnimationCurve>::Read(value, anim.alphaCurve)) {
                    reading.Bad("is not [[time, value], ...]");
                    return false;
                }
                // Set only after a successful read, so a malformed curve leaves the pictures'
                // alpha untouched.
                anim.alphaAuthored = true;
                return true;
            },
            "curve [[time, value], ...]; left out: fade out over the flight")
        .Value("scaleCurve", &SmileAnim::scaleCurve)
        .Value("xInBaseCurve", &SmileAnim::xInBaseCurve)
        .Value("yInBaseCurve", &SmileAnim::yInBaseCurve);
}

}  // namespace bellhop
