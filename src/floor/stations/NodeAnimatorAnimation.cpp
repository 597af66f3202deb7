/*
 * Switches an animator between a working and an idle state, doing nothing once the animator is
 * gone.
 */
#include "floor/stations/NodeAnimatorAnimation.h"

#include "platform/Fields.h"
#include "platform/render/Animator.h"

namespace bellhop {

void NodeAnimatorAnimation::StartAnimation() {
    Animator* target = animator.Get();
    if (target == nullptr) return;
    // Enabled before Play because an earlier stop may have switched the animator off. With the
    // flag false, the enabled state is never touched here.
    if (disableAnimatorOnStop) target->SetEnabled(true);
    target->Play(startAnimation);
}

void NodeAnimatorAnimation::StopAnimation() {
    Animator* target = animator.Get();
    if (target == nullptr) return;
    if (disableAnimatorOnStop) {
        // Switching off replaces the idle state, so stopAnimation only matters when the flag is
        // false.
        target->SetEnabled(false);
    } else {
        target->Play(stopAnimation);
    }
}

void NodeAnimatorAnimation::DeclareFields(Fields<NodeAnimatorAnimation>& fields) {
    fields.Ref("animator", &NodeAnimatorAnimation::animator)
        .Value("startAnimation", &NodeAnimatorAnimation::startAnimation)
        .Value("stopAniamation", &NodeAnimatorAnimation::stopAnimation)
        .Value("disableAnimatorOnStop", &NodeAnimatorAnimation::disableAnimatorOnStop);
}

}  // namespace bellhop
