#pragma once
// What the two workers' animation drivers share: a working loop, a one-off
// win animation that hands back to the idle, and the speed trail while the
// boots booster is on. Each worker's driver picks its own idle, walk and
// puzzled look.
//
// Authored fields (a base of the workers' drivers), besides the base ones:
//   cleanAnimation, winAnimation: animation references
//   characterTrail: path to the trail (default: the first one under the character)
//   trailWidthFactor: trail width per unit of the character's x scale
#include "floor/characters/BaseCharacterAnimationController.h"

namespace bellhop {

class CharacterTrail;
class GameObject;

class WorkerAnimationController : public BaseCharacterAnimationController {
public:
    // Fields, in declaration order.
    AnimationReference cleanAnimation;
    AnimationReference winAnimation;
    Handle<CharacterTrail> characterTrail;
    float trailWidthFactor = 24.0f;
    RoutineHandle otherAnimation;

    void SetCleaningAnimation();
    void PlayWinAnimation();
    // The trail shows exactly while the boots booster is on.
    void CheckForSuperBootsBooster();
    bool IsOtherAnimationInProgress() const;
    // Stops the one-off in progress, and whatever else a driver runs on its own.
    virtual void StopAnimationSequences();

    static void DeclareFields(Fields<WorkerAnimationController>& fields);

protected:
    void Awake() override;
    // Plays the reference once, then the idle.
    void PlayOneOff(const AnimationReference& reference);

private:
    // The character's object: the rig sits on a child of it.
    const GameObject* Character() const;
};

}  // namespace bellhop
