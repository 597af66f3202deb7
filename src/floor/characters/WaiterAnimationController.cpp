/*
 * Chooses the waiter's animations from what is in its hands and passes them to the base driver.
 * HandPose turns the two hands into a number, Pick maps that to one of four animations, and the
 * idle, walking and question mark setters differ only in the set they offer. They read the hands
 * at the moment of the call, so a change of items shows only after a setter is called again. A
 * one-off animation is tracked in otherAnimation and is stopped before another state is set.
 */
#include "floor/characters/WaiterAnimationController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "floor/characters/CharacterTrail.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "floor/characters/WaiterCharacterController.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void WaiterAnimationController::Awake() {
    BaseCharacterAnimationController::Awake();
    // A reference that is already set is kept; the search through the parents only fills a gap.
    if (!waiterCharacterController) {
        waiterCharacterController.Reset(Owner()->GetComponentInParent<WaiterCharacterController>());
    }
    if (!characterTrail) {
        // The search starts one level up where there is a parent, so a trail beside this object is
        // found as well as one beneath it.
        const GameObject* character = Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
        characterTrail.Reset(character->GetComponentInChildren<CharacterTrail>(true));
    }
}

// Left counts 1 and right counts 2, so the sum is distinct for each combination, and both hands
// full give 3. Without a waiter the hands read as empty. Pick's cases depend on these numbers.
int WaiterAnimationController::HandPose() const {
    const WaiterCharacterController* waiter = waiterCharacterController.Get();
    if (waiter == nullptr) return 0;
    return (waiter->LeftHand() != nullptr ? 1 : 0) + (waiter->RightHand() != nullptr ? 2 : 0);
}

// Returns a reference to one of its arguments, so callers must pass animations that outlive the
// call, as the members passed below do. If the empty-handed animation is unset as well, the result
// is unset.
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
    // A stored handle alone is not enough, since the routine may have ended by itself; the
    // scheduler is asked too.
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

// Uses one animation whatever the hands hold, so nothing is picked by pose.
void WaiterAnimationController::SetCleaningAnimation() {
    StopOtherAnimation();
    SetAnimation(cleanAnimation);
}

void WaiterAnimationController::PlayWinAnimation() {
    StopOtherAnimation();
    RoutineHandle handle = StartRoutine(PlayOnce(winAnimation, {}, &otherAnimation));
    // The routine may already be over when StartRoutine returns. Only a running one is stored, so
    // otherAnimation is not given the handle of a finished routine.
    if (GetWorld().Routines().IsRunning(handle)) otherAnimation = handle;
}

// Sets the trail's state from the booster each time it is called, so it has to be called again
// when the booster starts or ends. Without a booster manager the trail is switched off.
void WaiterAnimationController::CheckForSuperBootsBooster() {
    CharacterTrail* trail = characterTrail.Get();
    if (trail == nullptr) return;
    const IBoosterManager* boosters = Require<IBoosterManager>();
    trail->Owner()->SetActive(boosters != nullptr && boosters->IsSuperBootActive());
    const GameObject* character = Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
    // The absolute value keeps the height positive for a mirrored character: a factor of 2 with an
    // x scale of -0.5 gives 1.
    trail->SetHeight(trailWidthFactor * std::fabs(character->transform.localScale.x));
}

void WaiterAnimationController::SetAnimationSprite(const std::string& slotName, const std::string& attachmentName,
                                                   const BaseItem* item, float scaleFactor) {
    LayeredCharacterRig* rig = Rig();
    // An empty attachment name leaves the slot as it was, whereas a null item is still passed on
    // to the rig.
    if (rig == nullptr || attachmentName.empty()) return;
    rig->SetSlotItem(slotName, item, scaleFactor);
}

void WaiterAnimationController::DeclareFields(Fields<WaiterAnimationController>& fields) {
    // The base named here is not the direct parent, WorkerAnimationController. Inherited members
    // such as cleanAnimation and winAnimation are therefore listed by hand, and a field added to
    // the parent has to be added here to be authored for waiters.
    fields.Base<BaseCharacterAnimationController>()
        .Value("cleanAnimation", &WaiterAnimationController::cleanAnimation)
        .Value("leftHandIdleAnimation", &WaiterAnimationController::leftHandIdleAnimation)
        .Value("rightHandIdleAnimation", &WaiterAnimationController::rightHandIdleAnimation)
        .Value("bothHandIdleAnimation", &WaiterAnimationController::bothHandIdleAnimation)
        .Value("leftHandRunAnimation", &WaiterAnimationController::leftHandRunAnimation)
        .Value("rightHandRunAnimation", &WaiterAnimationController::rightHandRunAnimation)
        .Value("bothHandRunAnimation", &WaiterAnimationController::bothHandRunAnimation)
        .Value("emptyHandQuestionMarkAnimation", &WaiterAnimationController::emptyHandQuestionMarkAnimation)
        .Value("leftHandQuestionMarkAnimation", &WaiterAnimationController::leftHandQuestionMarkAnimation)
        .Value("rightHandQuestionMarkAnimation", &WaiterAnimationController::rightHandQuestionMarkAnimation)
        .Value("bothHandQuestionMarkAnimation", &WaiterAnimationController::bothHandQuestionMarkAnimation)
        .Value("winAnimation", &WaiterAnimationController::winAnimation)
        .Ref("characterTrail", &WaiterAnimationController::characterTrail)
        .Value("trailWidthFactor", &WaiterAnimationController::trailWidthFactor);
}

}  // namespace bellhop
