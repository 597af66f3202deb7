#pragma once
// The receptionist's animation driver: an idle that cycles through a list,
// the base walk, one-off question-mark and win animations that hand back to
// the idle, a working loop, and the speed trail while the boots booster is on.
//
// Authored fields (component "ReceptionistAnimationController"), besides the base ones:
//   idleAnimationList: animation references cycled while idle (default: the base idle)
//   winAnimation, questionMarkAnimation, cleanAnimation: animation references
//   characterTrail: path to the trail (default: the first one under the character)
//   trailWidthFactor: trail width per unit of the character's x scale
#include <vector>

#include "floor/characters/BaseCharacterAnimationController.h"

namespace bellhop {

class CharacterTrail;

class ReceptionistAnimationController : public BaseCharacterAnimationController {
public:
    std::vector<AnimationReference> idleAnimationList;
    AnimationReference winAnimation;
    AnimationReference questionMarkAnimation;
    AnimationReference cleanAnimation;
    Handle<CharacterTrail> characterTrail;
    float trailWidthFactor = 24.0f;
    RoutineHandle idleSequence;
    int idleAnimationIndex = 0;
    RoutineHandle otherAnimation;

    void SetIdleState() override;
    void SetWalkingState() override;
    void PlayWinAnimation();
    void PlayQuestionMarkAnimation();
    void SetCleaningAnimation();
    // The trail shows exactly while the boots booster is on.
    void CheckForSuperBootsBooster();
    void StopAnimationSequences();
    bool IsOtherAnimationInProgress() const;

    static void DeclareFields(Fields<ReceptionistAnimationController>& fields);

protected:
    void Awake() override;

private:
    Routine IdleCycle();
    void PlayOneOff(const AnimationReference& reference);
};

}  // namespace bellhop
