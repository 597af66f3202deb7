#pragma once
// The animation driver of a character: switches between named animations
// on the character's rig, mirrors it for facing, and times one-off
// animations. Characters only talk to this; subclasses choose animations
// from the character's state (the guest by its mood).
//
// Authored fields (component "BaseCharacterAnimationController" or a subclass):
//   animation: path to the object with the LayeredCharacterRig (default: this object)
//   idleAnimation, walkAnimation: animation references
#include <functional>

#include "floor/characters/AnimationReference.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class LayeredCharacterRig;

class BaseCharacterAnimationController : public Component {
public:
    // Fields, in declaration order.
    Handle<LayeredCharacterRig> animation;
    AnimationReference idleAnimation;
    AnimationReference walkAnimation;

    // Virtual operations after the start hook, in slot order.
    virtual void SetIdleState();
    virtual void SetWalkingState();
    // +1 right, -1 left: mirrors the rig.
    virtual void SetCharacterFacing(int facing);

    // Sets the animation unless it is already the one playing (no restart).
    void SetAnimation(const AnimationReference& reference);
    // The reference's length at its playback speed, in seconds.
    double GetAnimationTime(const AnimationReference& reference) const;
    LayeredCharacterRig* Rig() const { return animation.Get(); }

    static void DeclareFields(Fields<BaseCharacterAnimationController>& fields);

protected:
    void Awake() override;
    // The start hook: nothing in the base.
    void Start() override {}

    // Plays the reference once: after its length runs onDone (if any), clears
    // `running` (the caller's handle of this routine), then SetIdleState().
    // A missing reference skips straight to the end.
    Routine PlayOnce(AnimationReference reference, std::function<void()> onDone, RoutineHandle* running);
};

}  // namespace bellhop
