#include "presentation/RoomArrowAnimation.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"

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

void RoomArrowAnimation::DeclareFields(Fields<RoomArrowAnimation>& fields) {
    fields.Base<Component>()
        .Value("animationDuration", &RoomArrowAnimation::animationDuration)
        .Value("animationCurve", &RoomArrowAnimation::animationCurve)
        .Value("animationScaleOffset", &RoomArrowAnimation::animationScaleOffset)
        .Value("positionYOffset", &RoomArrowAnimation::positionYOffset)
        .Value("startWait", &RoomArrowAnimation::startWait);
}

}  // namespace bellhop
