#pragma once
// The receptionist's animation driver: an idle that cycles through a list,
// the base walk, a one-off question-mark animation, and what every worker's
// driver has (the working loop, the one-off win, the speed trail).
//
// Authored fields (component "ReceptionistAnimationController"), besides the worker driver's:
//   idleAnimationList: animation references cycled while idle (default: the base idle)
//   questionMarkAnimation: animation reference
#include <vector>

#include "floor/characters/WorkerAnimationController.h"

namespace bellhop {

class ReceptionistAnimationController : public WorkerAnimationController {
public:
    std::vector<AnimationReference> idleAnimationList;
    AnimationReference questionMarkAnimation;
    RoutineHandle idleSequence;
    int idleAnimationIndex = 0;

    void SetIdleState() override;
    void SetWalkingState() override;
    void PlayQuestionMarkAnimation();
    // The idle cycle stops too.
    void StopAnimationSequences() override;

    static void DeclareFields(Fields<ReceptionistAnimationController>& fields);

private:
    Routine IdleCycle();
};

}  // namespace bellhop
