#include "floor/characters/ReceptionistAnimationController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

void ReceptionistAnimationController::StopAnimationSequences() {
    StopRoutine(idleSequence);
    idleSequence = {};
    WorkerAnimationController::StopAnimationSequences();
}

void ReceptionistAnimationController::SetIdleState() {
    StopAnimationSequences();
    if (idleAnimationList.empty()) {
        SetAnimation(idleAnimation);
        return;
    }
    RoutineHandle handle = StartRoutine(IdleCycle());
    if (GetWorld().Routines().IsRunning(handle)) idleSequence = handle;
}

Routine ReceptionistAnimationController::IdleCycle() {
    for (;;) {
        if (idleAnimationIndex < 0 || idleAnimationIndex >= static_cast<int>(idleAnimationList.size())) {
            idleAnimationIndex = 0;
        }
        const AnimationReference& entry = idleAnimationList[static_cast<size_t>(idleAnimationIndex)];
        SetAnimation(entry);
        // The raw length; a zero-length entry must not spin within one frame.
        co_await Seconds(std::max(static_cast<double>(entry.length), 0.05));
        idleAnimationIndex = (idleAnimationIndex + 1) % static_cast<int>(idleAnimationList.size());
    }
}

void ReceptionistAnimationController::SetWalkingState() {
    StopAnimationSequences();
    SetAnimation(walkAnimation);
}

void ReceptionistAnimationController::PlayQuestionMarkAnimation() { PlayOneOff(questionMarkAnimation); }

void ReceptionistAnimationController::DeclareFields(Fields<ReceptionistAnimationController>& fields) {
    fields.Base<WorkerAnimationController>()
        .Value("idleAnimationList", &ReceptionistAnimationController::idleAnimationList)
        .Value("questionMarkAnimation", &ReceptionistAnimationController::questionMarkAnimation);
}

}  // namespace bellhop
