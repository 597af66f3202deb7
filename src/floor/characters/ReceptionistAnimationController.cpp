/*
 * Chooses which animation the receptionist plays and runs the timed ones as routines. At most one
 * idle cycle and one one-off are tracked, through idleSequence and otherAnimation. Every change of
 * state first stops both, because a routine left running would later set its own animation over
 * the new one. The speed trail is handled separately, from the booster's state and the character's
 * scale.
 */
#include "floor/characters/ReceptionistAnimationController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "floor/characters/CharacterTrail.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void ReceptionistAnimationController::Awake() {
    BaseCharacterAnimationController::Awake();
    if (!characterTrail) {
        // The search starts at the parent when there is one, so a trail beside this object is
        // found as well as one beneath it.
        const GameObject* character = Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
        characterTrail.Reset(character->GetComponentInChildren<CharacterTrail>(true));
    }
}

bool ReceptionistAnimationController::IsOtherAnimationInProgress() const {
    // A handle may remain after its routine has ended, so being set is not enough; the routine
    // must also be running.
    return otherAnimation && GetWorld().Routines().IsRunning(otherAnimation);
}

void ReceptionistAnimationController::StopAnimationSequences() {
    StopRoutine(idleSequence);
    StopRoutine(otherAnimation);
    idleSequence = {};
    otherAnimation = {};
}

void ReceptionistAnimationController::SetIdleState() {
    StopAnimationSequences();
    if (idleAnimationList.empty()) {
        SetAnimation(idleAnimation);
        return;
    }
    RoutineHandle handle = StartRoutine(IdleCycle());
    // The handle is kept only if the routine is still running once StartRoutine returns, so
    // idleSequence does not name a finished one.
    if (GetWorld().Routines().IsRunning(handle)) idleSequence = handle;
}

// Runs until stopped. It needs a non-empty list, which SetIdleState checks before starting it. The
// index is a member and advances only after an entry's full time, so an idle interrupted during
// entry 1 resumes with entry 1.
Routine ReceptionistAnimationController::IdleCycle() {
    for (;;) {
        if (idleAnimationIndex < 0 || idleAnimationIndex >= static_cast<int>(idleAnimationList.size())) {
            idleAnimationIndex = 0;
        }
        const AnimationReference& entry = idleAnimationList[static_cast<size_t>(idleAnimationIndex)];
        SetAnimation(entry);
        // The raw length; a zero-length entry must not spin within one frame.
        co_await Seconds(std::max(static_cast<double>(entry.length), 0.05));
        // Wraps to the start: with three entries, index 2 is followed by 0.
        idleAnimationIndex = (idleAnimationIndex + 1) % static_cast<int>(idleAnimationList.size());
    }
}

void ReceptionistAnimationController::SetWalkingState() {
    StopAnimationSequences();
    SetAnimation(walkAnimation);
}

// Passes otherAnimation's address to PlayOnce and stores the handle afterwards only if the routine
// is still running; one that finished straight away must not be recorded as in progress.
void ReceptionistAnimationController::PlayOneOff(const AnimationReference& reference) {
    StopAnimationSequences();
    RoutineHandle handle = StartRoutine(PlayOnce(reference, {}, &otherAnimation));
    if (GetWorld().Routines().IsRunning(handle)) otherAnimation = handle;
}

void ReceptionistAnimationController::PlayWinAnimation() { PlayOneOff(winAnimation); }

void ReceptionistAnimationController::PlayQuestionMarkAnimation() { PlayOneOff(questionMarkAnimation); }

void ReceptionistAnimationController::SetCleaningAnimation() {
    StopAnimationSequences();
    SetAnimation(cleanAnimation);
}

void ReceptionistAnimationController::CheckForSuperBootsBooster() {
    CharacterTrail* trail = characterTrail.Get();
    if (trail == nullptr) return;
    const IBoosterManager* boosters = Require<IBoosterManager>();
    // Switches the trail's whole object, and turns it off when there is no booster manager.
    trail->Owner()->SetActive(boosters != nullptr && boosters->IsSuperBootActive());
    const GameObject* character = Owner()->Parent() != nullptr ? Owner()->Parent() : Owner();
    // Facing can make the horizontal scale negative, so its absolute value is used: -1.2 and 1.2
    // give the same height.
    trail->SetHeight(trailWidthFactor * std::fabs(character->transform.localScale.x));
}

void ReceptionistAnimationController::DeclareFields(Fields<ReceptionistAnimationController>& fields) {
    fields.Base<BaseCharacterAnimationController>()
        .Value("idleAnimationList", &ReceptionistAnimationController::idleAnimationList)
        .Value("winAnimation", &ReceptionistAnimationController::winAnimation)
        .Value("questionMarkAnimation", &ReceptionistAnimationController::questionMarkAnimation)
        .Value("cleanAnimation", &ReceptionistAnimationController::cleanAnimation)
        .Ref("characterTrail", &ReceptionistAnimationController::characterTrail)
        .Value("trailWidthFactor", &ReceptionistAnimationController::trailWidthFactor);
}

}  // namespace bellhop
