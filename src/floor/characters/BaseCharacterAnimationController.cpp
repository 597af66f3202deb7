/*
 * Turns requests such as idle, walk or face left into calls on the character's rig, and does
 * nothing when the rig or the animation is missing. The state setters and PlayOnce all go through
 * SetAnimation, which compares names before it touches the rig.
 */
#include "floor/characters/BaseCharacterAnimationController.h"

#include <nlohmann/json.hpp>

#include "floor/characters/LayeredCharacterRig.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {

void BaseCharacterAnimationController::Awake() {
    if (!animation) animation.Reset(Owner()->GetComponent<LayeredCharacterRig>());
}

void BaseCharacterAnimationController::SetIdleState() { SetAnimation(idleAnimation); }

void BaseCharacterAnimationController::SetWalkingState() { SetAnimation(walkAnimation); }

void BaseCharacterAnimationController::SetCharacterFacing(int facing) {
    if (LayeredCharacterRig* rig = animation.Get()) rig->SetFacing(facing);
}

void BaseCharacterAnimationController::SetAnimation(const AnimationReference& reference) {
    LayeredCharacterRig* rig = animation.Get();
    if (!rig || !reference.IsSet()) return;
    // Walking asks for its animation every frame, so without this test the walk cycle would
    // restart each time.
    if (rig->CurrentAnimation() == reference.name) return;
    rig->SetAnimation(reference);
}

double BaseCharacterAnimationController::GetAnimationTime(const AnimationReference& reference) const {
    const LayeredCharacterRig* rig = animation.Get();
    // A missing rig or a scale of zero or less counts as 1, which avoids dividing by zero. A
    // length of 0.9 at scale 1.5 gives 0.6 seconds.
    const double scale = rig && rig->timeScale > 0.0f ? rig->timeScale : 1.0;
    return reference.length / scale;
}

Routine BaseCharacterAnimationController::PlayOnce(AnimationReference reference, std::function<void()> onDone,
                                                   RoutineHandle* running) {
    if (reference.IsSet()) {
        SetAnimation(reference);
        co_await Seconds(GetAnimationTime(reference));
    }
    // Cleared before onDone runs, so a handle found here afterwards must belong to a newly started
    // one-off.
    if (running) *running = {};
    if (onDone) onDone();
    // The completion may have started the next one-off; leave it showing.
    if (running && *running) co_return;
    SetIdleState();
}

void BaseCharacterAnimationController::DeclareFields(Fields<BaseCharacterAnimationController>& fields) {
    fields.Base<Component>()
        .Ref("animation", &BaseCharacterAnimationController::animation)
        .Value("idleAnimation", &BaseCharacterAnimationController::idleAnimation)
        .Value("walkAnimation", &BaseCharacterAnimationController::walkAnimation);
}

}  // namespace bellhop
