#include "floor/characters/WaiterAnimationController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "floor/characters/CharacterTrail.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "floor/characters/WaiterCharacterController.h"
#include "levelrun/Interfaces.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

void WaiterAnimationController::Awake() {
    BaseCharacterAnimationController::Awake();
    if (!waiterCharacterController) {
        waiterCharacterController.Reset(Owner()->GetComponentInParent<WaiterCharacterController>());
    }
    if (!characterTrail) {
        const GameObject* character = Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
        characterTrail.Reset(character->GetComponentInChildren<CharacterTrail>(true));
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

bool WaiterAnimationController::IsOtherAnimationInProgress() const {
    return otherAnimation && GetWorld().Routines().IsRunning(otherAnimation);
}

void WaiterAnimationController::StopOtherAnimation() {
    StopRoutine(otherAnimation);
    otherAnimation = {};
}

void WaiterAnimationController::SetIdleState() {
    StopOtherAnimation();
    SetAnimation(Pick(idleAnimation, leftHandIdleAnimation, rightHandIdleAnimation, bothHandIdleAnimation));
}

void WaiterAnimationController::SetWalkingState() {
    StopOtherAnimation();
    SetAnimation(Pick(walkAnimation, leftHandRunAnimation, rightHandRunAnimation, bothHandRunAnimation));
}

void WaiterAnimationController::SetQuestionMarkAnimation() {
    StopOtherAnimation();
    SetAnimation(Pick(emptyHandQuestionMarkAnimation, leftHandQuestionMarkAnimation, rightHandQuestionMarkAnimation,
                      bothHandQuestionMarkAnimation));
}

void WaiterAnimationController::SetCleaningAnimation() {
    StopOtherAnimation();
    SetAnimation(cleanAnimation);
}

void WaiterAnimationController::PlayWinAnimation() {
    StopOtherAnimation();
    RoutineHandle handle = StartRoutine(PlayOnce(winAnimation, {}, &otherAnimation));
    if (GetWorld().Routines().IsRunning(handle)) otherAnimation = handle;
}

void WaiterAnimationController::CheckForSuperBootsBooster() {
    CharacterTrail* trail = characterTrail.Get();
    if (trail == nullptr) return;
    const IBoosterManager* boosters = Require<IBoosterManager>();
    trail->Owner()->SetActive(boosters != nullptr && boosters->IsSuperBootActive());
    const GameObject* character = Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
    trail->SetHeight(trailWidthFactor * std::fabs(character->transform.localScale.x));
}

void WaiterAnimationController::SetAnimationSprite(const std::string& slotName, const std::string& attachmentName,
                                                   const BaseItem* item, float scaleFactor) {
    LayeredCharacterRig* rig = Rig();
    if (rig == nullptr || attachmentName.empty()) return;
    rig->SetSlotItem(slotName, item, scaleFactor);
}

void WaiterAnimationController::Load(const nlohmann::json& json, LoadContext& context) {
    BaseCharacterAnimationController::Load(json, context);
    AnimationReference::Read(json, "cleanAnimation", cleanAnimation, *this);
    AnimationReference::Read(json, "leftHandIdleAnimation", leftHandIdleAnimation, *this);
    AnimationReference::Read(json, "rightHandIdleAnimation", rightHandIdleAnimation, *this);
    AnimationReference::Read(json, "bothHandIdleAnimation", bothHandIdleAnimation, *this);
    AnimationReference::Read(json, "leftHandRunAnimation", leftHandRunAnimation, *this);
    AnimationReference::Read(json, "rightHandRunAnimation", rightHandRunAnimation, *this);
    AnimationReference::Read(json, "bothHandRunAnimation", bothHandRunAnimation, *this);
    AnimationReference::Read(json, "emptyHandQuestionMarkAnimation", emptyHandQuestionMarkAnimation, *this);
    AnimationReference::Read(json, "leftHandQuestionMarkAnimation", leftHandQuestionMarkAnimation, *this);
    AnimationReference::Read(json, "rightHandQuestionMarkAnimation", rightHandQuestionMarkAnimation, *this);
    AnimationReference::Read(json, "bothHandQuestionMarkAnimation", bothHandQuestionMarkAnimation, *this);
    AnimationReference::Read(json, "winAnimation", winAnimation, *this);
    if (auto it = json.find("characterTrail"); it != json.end())
        characterTrail.Reset(context.ComponentAt<CharacterTrail>(*it));
    fields::Read(json, "trailWidthFactor", trailWidthFactor, *this);
}

}  // namespace bellhop
