#pragma once
// The receptionist: the worker behind the desk. Taps on the desk and on the
// service counters queue walks for it (a bounded list, numbered on the
// stations' receptionist badges); where it arrives it acts through the
// handler for the station's kind: it serves a counter's front guest for the
// counter's work time, or triggers a relay. At the desk it has no handler: it
// stands there, and the desk serves its front guest on the next tap.
//
// Authored fields (component "ReceptionistController"), besides the worker ones:
//   settingDirection: facing at initialisation and reset (1 right, -1 left)
//   noRoomSFX: sound event of the no-room bubble
//   maxPathSize defaults to 3; nodeHandlers to ProcessNode -> ReceptionistProcessNodeHandler,
//   BroadcastNode -> ReceptionistBroadcastNodeHandler
#include "floor/characters/WorkerController.h"

namespace bellhop {

class ReceptionistAnimationController;

class ReceptionistController : public WorkerController<ReceptionistController> {
public:
    // The puzzled look holds the receptionist 1.34 s; its arrival waits 1.35 s, so the next walk starts after.
    static constexpr double QuestionMarkSeconds = 1.34;
    static constexpr float QuestionMarkWait = 1.35f;
    // Stopping work lets the receptionist walk on only when work held it.
    static constexpr bool WalksOnAfterAnyStop = false;

    ReceptionistController();
    ~ReceptionistController() override;

    // Fields, in declaration order.
    int settingDirection = -1;
    std::string noRoomSFX;

    ReceptionistAnimationController* GetReceptionistAnimationController() const;

    // The desk asked for a check-in with every room taken.
    void OnNoRoomAvailable();

    // Overrides of the character.
    void Init() override;
    void SetNode(BaseNode* station) override;
    void Reset() override;

    static void DeclareFields(Fields<ReceptionistController>& fields);

protected:
    // A one-off question-mark animation.
    void OnPuzzled() override;

private:
    void ApplySettingDirection();
};

}  // namespace bellhop
