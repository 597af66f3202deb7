/*
 * Switches a worker's rig between the cleaning loop and one-off animations, and keeps the speed
 * trail in step with the boots booster. otherAnimation holds the routine of the one-off in
 * progress; starting another one-off or the cleaning loop stops it first, so two of them do not
 * drive the rig at once.
 */
#include "floor/characters/WorkerAnimationController.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "floor/characters/CharacterTrail.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void WorkerAnimationController::Awake() {
    BaseCharacterAnimationController::Awake();
    if (!characterTrail) characterTrail.Reset(Character()->GetComponentInChildren<CharacterTrail>(true));
}

const GameObject* WorkerAnimationController::Character() const {
    // A rig without a parent counts as the character itself.
    return Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
}

bool WorkerAnimationController::IsOtherAnimationInProgress() const {
    return otherAnimation && GetWorld().Routines().IsRunning(otherAnimation);
}

void WorkerAnimationController::StopAnimationSequences() {
    StopRoutine(otherAnimation);
    otherAnimation = {};
}

void WorkerAnimationController::PlayOneOff(const AnimationReference& reference) {
    StopAnimationSequences();
    RoutineHandle handle = StartRoutine(PlayOnce(reference, {}, &otherAnimation));
    // A one-off that is already over when StartRoutine returns is not stored, so no finished
    // handle is left behind.
    if (GetWorld().Routines().IsRunning(handle)) otherAnimation = handle;
}

void WorkerAnimationController::PlayWinAnimation() { PlayOneOff(winAnimation); }

void WorkerAnimationController::SetCleaningAnimation() {
    // A one-off left running would go to the idle at its end and replace the cleaning loop.
    StopAnimationSequences();
    SetAnimation(cleanAnimation);
}

void WorkerAnimationController::CheckForSuperBootsBooster() {
    CharacterTrail* trail = characterTrail.Get();
    if (trail == nullptr) return;
    const IBoosterManager* boosters = Require<IBoosterManager>();
    trail->Owner()->SetActive(boosters != nullptr && boosters->IsSuperBootActive());
    // The x scale may be negative when the character is mirrored, and the width must not be: a
    // scale of -0.5 with the default factor of 24 gives 12.
    trail->SetHeight(trailWidthFactor * std::fabs(Character()->transform.localScale.x));
}

void WorkerAnimationController::DeclareFields(Fields<WorkerAnimationController>& fields) {
    fields.Base<BaseCharacterAnimationController>()
        .Value("cleanAnimation", &WorkerAnimationController::cleanAnimation)
        .Value("winAnimation", &WorkerAnimationController::winAnimation)
        .Ref("characterTrail", &WorkerAnimationController::characterTrail)
        .Value("trailWidthFactor", &WorkerAnimationController::trailWidthFactor);
}

}  // namespace bellhop
