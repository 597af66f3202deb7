/*
 * Picks a guest's animation from its mood, which it reads from the guest whenever an idle or a
 * walk is set. Two routines do the timed work: idleSequence cycles the content idles, and
 * otherAnimation plays a one-off such as a greeting or the yellow reaction. Starting a one-off
 * stops both first, so a reaction is never overwritten by the next step of the cycle.
 */
#include "floor/characters/CustomerAnimationController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void CustomerAnimationController::Awake() {
    BaseCharacterAnimationController::Awake();
    Guest();
}

const CustomerCharacterController* CustomerAnimationController::Guest() {
    // Looked up late too: a guest put together in code gets its controller after the driver.
    if (!characterController) characterController.Reset(Owner()->GetComponentInParent<CustomerCharacterController>());
    return characterController.Get();
}

bool CustomerAnimationController::IsOtherAnimationInProgress() const {
    return otherAnimation && GetWorld().Routines().IsRunning(otherAnimation);
}

void CustomerAnimationController::SetIdleState() {
    const CustomerCharacterController* guest = Guest();
    // A lost order outranks patience: such a guest idles angrily even while its timer is Green.
    if (guest && !guest->IsLastOrderServed()) {
        SetAnimation(idleAngryAnimation);
        return;
    }
    // With no guest to ask, the driver behaves as if patience were Green.
    switch (guest ? guest->GetTimerState() : TimerState::Green) {
        case TimerState::Green:
            PlayIdleGreenAnimation();
            break;
        case TimerState::Yellow:
            PlayIdleYellowAnimation();
            break;
        case TimerState::Red:
            SetAnimation(idleRedAnimation);
            break;
    }
}

void CustomerAnimationController::SetWalkingState() {
    // Without this the idle cycle would put its next entry over the walk.
    StopRoutine(idleSequence);
    const CustomerCharacterController* guest = Guest();
    // Yellow still walks normally; only Red or a lost order changes the walk.
    const bool content = !guest || (guest->IsLastOrderServed() && guest->GetTimerState() != TimerState::Red);
    SetAnimation(content ? walkNormalAnimation : walkRedAnimation);
}

void CustomerAnimationController::PlayIdleGreenAnimation() {
    // Back at Green, the yellow reaction may play again the next time patience drops.
    isidleYellowPlayed = false;
    StopRoutine(idleSequence);
    // IdleCycle divides by the list size, so it must not be started with an empty list.
    if (idleAnimationList.empty()) {
        SetAnimation(idleAnimation);
        return;
    }
    idleSequence = StartRoutine(IdleCycle());
}

Routine CustomerAnimationController::IdleCycle() {
    for (;;) {
        // The index outlives the routine, so a restarted cycle goes on where it stopped; a value
        // outside the list falls back to the first entry.
        if (idleAnimationIndex < 0 || idleAnimationIndex >= static_cast<int>(idleAnimationList.size())) {
            idleAnimationIndex = 0;
        }
        const AnimationReference& entry = idleAnimationList[static_cast<size_t>(idleAnimationIndex)];
        SetAnimation(entry);
        // A zero-length entry must not spin the cycle within one frame.
        co_await Seconds(std::max(GetAnimationTime(entry), 0.05));
        // Advanced only after the wait, so a cycle stopped midway replays the same entry. Three
        // entries run 0, 1, 2, 0.
        idleAnimationIndex = (idleAnimationIndex + 1) % static_cast<int>(idleAnimationList.size());
    }
}

void CustomerAnimationController::PlayIdleYellowAnimation() {
    // Another reaction is showing, or the yellow one is already under way.
    if (IsOtherAnimationInProgress()) return;
    // The yellow reaction plays once per spell away from Green; afterwards Yellow shows the red
    // idle.
    if (isidleYellowPlayed) {
        SetAnimation(idleRedAnimation);
        return;
    }
    // The flag is set when the reaction ends and not when it starts, so one cut short by another
    // animation can still play later.
    PlayAnimation(idleYellowAnimation, [this] {
        isidleYellowPlayed = true;
        SetAnimation(idleRedAnimation);
    });
}

void CustomerAnimationController::StopAnimation() {
    StopRoutine(idleSequence);
    StopRoutine(otherAnimation);
}

void CustomerAnimationController::PlayAnimation(const AnimationReference& reference, std::function<void()> onDone) {
    // Must come before the new routine starts, because it stops whatever otherAnimation holds.
    StopAnimation();
    otherAnimationName = reference.name;
    otherAnimation = StartRoutine(PlayOnce(reference, std::move(onDone), &otherAnimation));
}

void CustomerAnimationController::SetHelloAnimation(std::function<void()> onDone) {
    PlayAnimation(helloAnimation, std::move(onDone));
}
void CustomerAnimationController::SetHappyAnimation(std::function<void()> onDone) {
    PlayAnimation(happyAnimation, std::move(onDone));
}
void CustomerAnimationController::SetAngryAnimation(std::function<void()> onDone) {
    PlayAnimation(angryAnimation, std::move(onDone));
}
void CustomerAnimationController::SetAcceptAnimation(std::function<void()> onDone) {
    PlayAnimation(acceptAnimation, std::move(onDone));
}

void CustomerAnimationController::DeclareFields(Fields<CustomerAnimationController>& fields) {
    fields.Base<BaseCharacterAnimationController>()
        .Ref("characterController", &CustomerAnimationController::characterController)
        .Value("idleAnimationList", &CustomerAnimationController::idleAnimationList)
        .Value("idleYellowAnimation", &CustomerAnimationController::idleYellowAnimation)
        .Value("idleRedAnimation", &CustomerAnimationController::idleRedAnimation)
        .Value("idleAngryAnimation", &CustomerAnimationController::idleAngryAnimation)
        .Value("walkNormalAnimation", &CustomerAnimationController::walkNormalAnimation)
        .Value("walkRedAnimation", &CustomerAnimationController::walkRedAnimation)
        .Value("helloAnimation", &CustomerAnimationController::helloAnimation)
        .Value("happyAnimation", &CustomerAnimationController::happyAnimation)
        .Value("angryAnimation", &CustomerAnimationController::angryAnimation)
        .Value("acceptAnimation", &CustomerAnimationController::acceptAnimation);
}

}  // namespace bellhop
