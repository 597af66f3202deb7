#include "floor/characters/WaiterAnimationController.h"

#include <nlohmann/json.hpp>

#include "floor/characters/LayeredCharacterRig.h"
#include "floor/characters/WaiterCharacterController.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void WaiterAnimationController::Awake() {
    WorkerAnimationController::Awake();
    if (!waiterCharacterController) {
        waiterCharacterController.Reset(Owner()->GetComponentInParent<WaiterCharacterController>());
    }
}

int WaiterAnimationController::HandPose() const {
    const WaiterCharacterController* waiter = waiterCharacterController.Get();
    if (waiter == nullptr) return 0;
    return (waiter->LeftHand() != nullptr ? 1 : 0) + (waiter->RightHand() != nullptr ? 2 : 0);
}

const AnimationReference& WaiterAnimationController::Pick(const AnimationReference& empty,
                                                          const AnimationReference& left,
                                                          const AnimationReference& right,
                                                          const AnimationReference& both) const {
    const AnimationReference* chosen = &empty;
    switch (HandPose()) {
        case 1:
            chosen = &left;
            break;
        case 2:
            chosen = &right;
            break;
        case 3:
            chosen = &both;
            break;
        default:
            break;
    }
    // A pose left unauthored falls back to the empty-handed one.
    return chosen->IsSet() ? *chosen : empty;
}

void WaiterAnimationController::SetIdleState() {
    StopAnimationSequences();
    SetAnimation(Pick(idleAnimation, leftHandIdleAnimation, rightHandIdleAnimation, bothHandIdleAnimation));
}

void WaiterAnimationController::SetWalkingState() {
    StopAnimationSequences();
    SetAnimation(Pick(walkAnimation, leftHandRunAnimation, rightHandRunAnimation, bothHandRunAnimation));
}

void WaiterAnimationController::SetQuestionMarkAnimation() {
    StopAnimationSequences();
    SetAnimation(Pick(emptyHandQuestionMarkAnimation, leftHandQuestionMarkAnimation, rightHandQuestionMarkAnimation,
                      bothHandQuestionMarkAnimation));
}

void WaiterAnimationController::SetAnimationSprite(const std::string& slotName, const std::string& attachmentName,
                                                   const BaseItem* item, float scaleFactor) {
    LayeredCharacterRig* rig = Rig();
    if (rig == nullptr || attachmentName.empty()) return;
    rig->SetSlotItem(slotName, item, scaleFactor);
}

void WaiterAnimationController::DeclareFields(Fields<WaiterAnimationController>& fields) {
    fields.Base<WorkerAnimationController>()
        .Value("leftHandIdleAnimation", &WaiterAnimationController::leftHandIdleAnimation)
        .Value("rightHandIdleAnimation", &WaiterAnimationController::rightHandIdleAnimation)
        .Value("bothHandIdleAnimation", &WaiterAnimationController::bothHandIdleAnimation)
        .Value("leftHandRunAnimation", &WaiterAnimationController::leftHandRunAnimation)
        .Value("rightHandRunAnimation", &WaiterAnimationController::rightHandRunAnimation)
        .Value("bothHandRunAnimation", &WaiterAnimationController::bothHandRunAnimation)
        .Value("emptyHandQuestionMarkAnimation", &WaiterAnimationController::emptyHandQuestionMarkAnimation)
        .Value("leftHandQuestionMarkAnimation", &WaiterAnimationController::leftHandQuestionMarkAnimation)
        .Value("rightHandQuestionMarkAnimation", &WaiterAnimationController::rightHandQuestionMarkAnimation)
        .Value("bothHandQuestionMarkAnimation", &WaiterAnimationController::bothHandQuestionMarkAnimation);
}

}  // namespace bellhop
