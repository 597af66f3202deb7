#pragma once
// The waiter's animation driver: idle, walk and puzzled poses chosen by what
// the waiter carries (nothing, the left hand, the right hand or both), a
// working loop for cooking and cleaning, a one-off win hop, the items shown
// in the rig's hand slots, and the speed trail while the boots booster is on
// (the last three as every worker's driver). A pose that is not authored
// falls back to the empty-handed one.
//
// Authored fields (component "WaiterAnimationController"), besides the worker driver's:
//   leftHandIdleAnimation, rightHandIdleAnimation, bothHandIdleAnimation,
//   leftHandRunAnimation, rightHandRunAnimation, bothHandRunAnimation,
//   emptyHandQuestionMarkAnimation, leftHandQuestionMarkAnimation,
//   rightHandQuestionMarkAnimation, bothHandQuestionMarkAnimation: animation references
#include <string>

#include "floor/characters/WorkerAnimationController.h"

namespace bellhop {

class BaseItem;
class WaiterCharacterController;

class WaiterAnimationController : public WorkerAnimationController {
public:
    // Fields, in declaration order.
    Handle<WaiterCharacterController> waiterCharacterController;
    AnimationReference leftHandIdleAnimation;
    AnimationReference rightHandIdleAnimation;
    AnimationReference bothHandIdleAnimation;
    AnimationReference leftHandRunAnimation;
    AnimationReference rightHandRunAnimation;
    AnimationReference bothHandRunAnimation;
    AnimationReference emptyHandQuestionMarkAnimation;
    AnimationReference leftHandQuestionMarkAnimation;
    AnimationReference rightHandQuestionMarkAnimation;
    AnimationReference bothHandQuestionMarkAnimation;

    void SetIdleState() override;
    void SetWalkingState() override;
    void SetQuestionMarkAnimation();

    // Puts a picture into a rig slot: the item's picture, at the item's scale
    // times scaleFactor; no item (or no picture for it) empties the slot.
    // The attachment name is where a skeleton would take its template from;
    // the layered rig has one picture per slot and only checks it is given.
    void SetAnimationSprite(const std::string& slotName, const std::string& attachmentName, const BaseItem* item,
                            float scaleFactor);

    static void DeclareFields(Fields<WaiterAnimationController>& fields);

protected:
    void Awake() override;

private:
    // The hands' pose: 0 empty, 1 left only, 2 right only, 3 both.
    int HandPose() const;
    const AnimationReference& Pick(const AnimationReference& empty, const AnimationReference& left,
                                   const AnimationReference& right, const AnimationReference& both) const;
};

}  // namespace bellhop
