/*
 * Repeats a bob between a rest pose and a raised, enlarged pose for as long as the object is
 * enabled. Awake works out both poses, OnEnable returns to rest and starts the loop, and OnDisable
 * stops it.
 */
#include "presentation/RoomArrowAnimation.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"

namespace bellhop {

// Both poses are fixed here, so later changes to the offsets have no effect. With the defaults, a
// scale of 1 swells to 1.15 and the arrow rises by 12.
void RoomArrowAnimation::Awake() {
    position = Owner()->transform.localPosition;
    scale = Owner()->transform.localScale;
    animationPosition = position + Vec2{0.0f, positionYOffset};
    animationScale = scale + Vec2{animationScaleOffset, animationScaleOffset};
}

void RoomArrowAnimation::OnEnable() {
    // Disabling can stop a bob halfway, so each start goes back to rest first.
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
    // Each pass starts the curve afresh, so the way down has to be in the curve itself, or the
    // arrow jumps. A duration of zero or less becomes 1, as this endless loop needs tweens that
    // take time.
    for (;;)
        co_await Tween(animationDuration > 0.0f ? animationDuration : 1.0f, RoutineClock::Real, animationCurve, move);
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
