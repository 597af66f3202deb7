#include "presentation/SmileAnim.h"

#include <algorithm>

#include "floor/stations/FloorFields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

void SmileAnim::PerformAnimation() {
    if (Owner() == nullptr) return;
    if (!smileObject) smileObject.Reset(Owner());
    fromPos = Owner()->WorldPosition();
    StopRoutine(flying_);
    Apply(0.0f);
    flying_ = StartRoutine(Fly());
}

bool SmileAnim::IsPlaying() const { return Owner() != nullptr && GetWorld().Routines().IsRunning(flying_); }

void SmileAnim::Apply(float t) {
    GameObject* icon = smileObject.Get();
    if (icon == nullptr) return;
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

void SmileAnim::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    if (auto it = json.find("smileObject"); it != json.end()) smileObject.Reset(context.ObjectAt(*it));
    fields::Read(json, "toPos", toPos, *this);
    fields::Read(json, "fromScale", fromScale, *this);
    fields::Read(json, "toScale", toScale, *this);
    fields::Read(json, "animTime", animTime, *this);
    alphaAuthored = AnimationCurve::Read(json, "alphaCurve", alphaCurve, *this) || alphaAuthored;
    AnimationCurve::Read(json, "scaleCurve", scaleCurve, *this);
    AnimationCurve::Read(json, "xInBaseCurve", xInBaseCurve, *this);
    AnimationCurve::Read(json, "yInBaseCurve", yInBaseCurve, *this);
}

}  // namespace bellhop
