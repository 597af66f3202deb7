#pragma once
// A guest's animation driver: the idle and the walk follow its mood (patience
// stage and whether its last order went wrong), and one-off reactions (hello,
// accept, happy, angry) play over it and hand back to the idle.
//
// Authored fields (component "CustomerAnimationController"), besides the base ones:
//   characterController: path to the guest (default: the nearest guest above)
//   idleAnimationList: list of animation references cycled while content
//   idleYellowAnimation, idleRedAnimation, idleAngryAnimation, walkNormalAnimation,
//   walkRedAnimation, helloAnimation, happyAnimation, angryAnimation, acceptAnimation
#include <functional>
#include <string>
#include <vector>

#include "floor/characters/BaseCharacterAnimationController.h"

namespace bellhop {

class CustomerCharacterController;

class CustomerAnimationController : public BaseCharacterAnimationController {
public:
    Handle<CustomerCharacterController> characterController;
    std::vector<AnimationReference> idleAnimationList;
    AnimationReference idleYellowAnimation;
    AnimationReference idleRedAnimation;
    AnimationReference idleAngryAnimation;
    AnimationReference walkNormalAnimation;
    AnimationReference walkRedAnimation;
    AnimationReference helloAnimation;
    AnimationReference happyAnimation;
    AnimationReference angryAnimation;
    AnimationReference acceptAnimation;
    RoutineHandle idleSequence;
    RoutineHandle otherAnimation;
    int idleAnimationIndex = 0;
    bool isidleYellowPlayed = false;
    std::string otherAnimationName;

    bool IsOtherAnimationInProgress() const;

    // By mood: angry after a lost order, else by the patience stage.
    void SetIdleState() override;
    void SetWalkingState() override;

    void SetHelloAnimation(std::function<void()> onDone = {});
    void SetHappyAnimation(std::function<void()> onDone = {});
    void SetAngryAnimation(std::function<void()> onDone = {});
    void SetAcceptAnimation(std::function<void()> onDone = {});
    void PlayIdleGreenAnimation();
    void PlayIdleYellowAnimation();
    // Stops the idle cycle and any one-off animation.
    void StopAnimation();
    void PlayAnimation(const AnimationReference& reference, std::function<void()> onDone);

    static void DeclareFields(Fields<CustomerAnimationController>& fields);

protected:
    void Awake() override;

private:
    const CustomerCharacterController* Guest();
    Routine IdleCycle();
};

}  // namespace bellhop
