#include "presentation/RoomArrowAnimation.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Sequence.h"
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
    auto move = [this](float eased) {
        const float share = std::clamp(eased, 0.0f, 1.0f);
        Owner()->transform.localPosition = position + (animationPosition - position) * share;
        Owner()->transform.localScale = scale + (animationScale - scale) * share;
    };
    for (;;)
        co_await Tween(animationDuration > 0.0f ? animationDuration : 1.0f, RoutineClock::Real, animationCurve, move);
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
