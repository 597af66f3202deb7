#include "presentation/RoomArrowAnimation.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

void RoomArrowAnimation::Awake() {
    position = Owner()->transform.localPosition;
    scale = Owner()->transform.localScale;
    animationPosition = position + Vec2{0.0f, positionYOffset};
    animationScale = scale + Vec2{animationScaleOffset, animationScaleOffset};
}

void RoomArrowAnimation::OnEnable() {
    Owner()->transform.localPosition = position;
    Owner()->transform.localScale = scale;
    StopRoutine(loop_);
    loop_ = StartRoutine(Loop());
}

void RoomArrowAnimation::OnDisable() { StopRoutine(loop_); }

bool RoomArrowAnimation::IsLooping() const { return Owner() != nullptr && GetWorld().Routines().IsRunning(loop_); }

Routine RoomArrowAnimation::Loop() {
    co_await RealSeconds(startWait);
    const float length = animationDuration > 0.0f ? animationDuration : 1.0f;
    float t = 0.0f;
    while (true) {
        const float share = std::clamp(animationCurve.Evaluate(t), 0.0f, 1.0f);
        Owner()->transform.localPosition = position + (animationPosition - position) * share;
        Owner()->transform.localScale = scale + (animationScale - scale) * share;
        co_await NextFrame();
        t += static_cast<float>(GetWorld().Time().unscaledDeltaTime) / length;
        if (t > 1.0f) t = 0.0f;
    }
}

void RoomArrowAnimation::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "animationDuration", animationDuration, *this);
    AnimationCurve::Read(json, "animationCurve", animationCurve, *this);
    fields::Read(json, "animationScaleOffset", animationScaleOffset, *this);
    fields::Read(json, "positionYOffset", positionYOffset, *this);
    fields::Read(json, "startWait", startWait, *this);
}

}  // namespace bellhop
