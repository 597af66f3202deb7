#include "floor/stations/NodeAnimatorAnimation.h"

#include "floor/stations/FloorFields.h"
#include "platform/render/Animator.h"

namespace bellhop {

void NodeAnimatorAnimation::StartAnimation() {
    Animator* target = animator.Get();
    if (target == nullptr) return;
    if (disableAnimatorOnStop) target->SetEnabled(true);
    target->Play(startAnimation);
}

void NodeAnimatorAnimation::StopAnimation() {
    Animator* target = animator.Get();
    if (target == nullptr) return;
    if (disableAnimatorOnStop) {
        target->SetEnabled(false);
    } else {
        target->Play(stopAnimation);
    }
}

void NodeAnimatorAnimation::Load(const nlohmann::json& json, LoadContext& context, const Component& owner) {
    floorfields::ReadReference(json, "animator", animator, context);
    fields::Read(json, "startAnimation", startAnimation, owner);
    fields::Read(json, "stopAniamation", stopAnimation, owner);
    fields::Read(json, "disableAnimatorOnStop", disableAnimatorOnStop, owner);
}

}  // namespace bellhop
