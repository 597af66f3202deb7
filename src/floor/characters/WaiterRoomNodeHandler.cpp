/*
 * Decides by the room's state what an arrival means: cleaning, a delivery, a puzzled look or
 * nothing. Cleaning is the one case that takes time: Clean starts the sound loop, the bubbles and
 * the worker's timed work, and either OnCleanFinish or StopWorking ends them. isWorkingOnRoom is
 * true between those points and tells the pause, restart and reset hooks whether there is a loop
 * to stop or start again.
 */
#include "floor/characters/WaiterRoomNodeHandler.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/characters/WaiterOrderDeliveryNodeHandler.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/RoomNode.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"

namespace bellhop {
namespace {

ISoundManager* Sound(const WaiterCharacterController& waiter) { return waiter.Optional<ISoundManager>(); }

// Puzzled, with the stations that supply the wanted item pulsing.
float Missing(WaiterCharacterController& waiter, BaseNode* room, const std::string& wanted) {
    if (PathManager* paths = waiter.Require<PathManager>()) paths->ShowGreenIndicator(wanted);
    waiter.SetQuestionMarkAnimation(room, wanted);
    return 0.0f;
}

}  // namespace

void WaiterRoomNodeHandler::Init(WaiterCharacterController* waiter) {
    BaseNodeHandler::Init(waiter);
    isWorkingOnRoom = false;
}

float WaiterRoomNodeHandler::OnNode(BaseNode* baseNode) {
    WaiterCharacterController* waiter = characterController;
    auto* room = dynamic_cast<RoomNode*>(baseNode);
    if (room == nullptr) return waiter->BaseOnPathEnd(baseNode);
    // Kept for OnCleanFinish, which runs long after this call and has no other way to find the
    // room.
    roomNode.Reset(room);
    switch (room->GetRoomState()) {
        case RoomState::Dirty: {
            const std::string wanted = room->DemandItem();
            BaseItem* left = waiter->LeftHand();
            BaseItem* right = waiter->RightHand();
            // Soap is matched by its item id alone, so cleaning does not go through the room's
            // test that serves a guest.
            if (left != nullptr && left->ItemId() == wanted) {
                waiter->SetLeftHand(nullptr);
                left->RemoveItem();
            } else if (right != nullptr && right->ItemId() == wanted) {
                waiter->SetRightHand(nullptr);
                right->RemoveItem();
            } else {
                return Missing(*waiter, baseNode, wanted);
            }
            return Clean(room);
        }
        case RoomState::Demand: {
            // The room runs the guest's served action when the item matches.
            if (WaiterOrderDeliveryNodeHandler::HandOver(
                    *waiter, [room](BaseItem* item) { return room->ContainsRequiredItem(item); })) {
                waiter->SetIdleAnimation();
                return 0.0f;
            }
            return Missing(*waiter, baseNode, room->DemandItem());
        }
        case RoomState::None:
            // With an empty picture no thought bubble opens; the waiter only strikes its puzzled
            // pose.
            waiter->SetQuestionMarkAnimation(baseNode, {});
            return 0.0f;
        case RoomState::Empty:
        case RoomState::Full:
            waiter->SetIdleAnimation();
            return 0.0f;
    }
    return 0.0f;
}

float WaiterRoomNodeHandler::Clean(RoomNode* room) {
    WaiterCharacterController* waiter = characterController;
    if (ISoundManager* sound = Sound(*characterController); sound != nullptr && !roomCleaningStart.empty()) {
        sound->PlayLoop(roomCleaningStart);
    }
    // The idle pose comes first, because the work started below puts on the cleaning animation.
    waiter->SetIdleAnimation();
    // One figure drives the bubbles, the work and the returned wait, so they run equally long: a
    // room of 4 seconds takes 2 with the booster on.
    const float cleanTime = Extension::GetActualTime(room->RoomCleanTime(), room->IsSuperMachineActive());
    waiter->StartCleaningParticle(cleanTime, true);
    isWorkingOnRoom = true;
    // The room leaves Dirty as soon as the soap is spent, so an arrival before the finish falls
    // into the None case and uses up no second soap.
    room->SetRoomState(RoomState::None);
    waiter->StartWork(cleanTime, [this] { OnCleanFinish(); });
    return cleanTime;
}

void WaiterRoomNodeHandler::OnCleanFinish() {
    isWorkingOnRoom = false;
    // The handle is empty if the room has gone meanwhile; the bubbles and the loop are stopped all
    // the same.
    if (RoomNode* room = roomNode.Get()) room->CleanRoom();
    characterController->StartCleaningParticle(0.0f, false);
    StopLoop();
    if (ISoundManager* sound = Sound(*characterController); sound != nullptr && !roomCleaningOver.empty()) {
        sound->PlayOneShot(roomCleaningOver);
    }
}

void WaiterRoomNodeHandler::StopLoop() const {
    if (ISoundManager* sound = Sound(*characterController); sound != nullptr && !roomCleaningStart.empty()) {
        sound->StopLoop(roomCleaningStart);
    }
}

void WaiterRoomNodeHandler::StopWorking() {
    // Without this check a call while no room is being cleaned would cut short a wait that belongs
    // to something else.
    if (!isWorkingOnRoom) return;
    // The room's state is the wand's business: it has cleaned it already.
    isWorkingOnRoom = false;
    characterController->SkipWait();
    characterController->SetIdleAnimation();
    characterController->StartCleaningParticle(0.0f, false);
    StopLoop();
}

void WaiterRoomNodeHandler::OnGamePause() {
    // Called for each game state other than Running. The flag stays set, which is how
    // OnGameRestart knows that the loop has to play again.
    if (isWorkingOnRoom) StopLoop();
}

void WaiterRoomNodeHandler::OnGameRestart() {
    if (!isWorkingOnRoom) return;
    if (ISoundManager* sound = Sound(*characterController); sound != nullptr && !roomCleaningStart.empty()) {
        sound->PlayLoop(roomCleaningStart);
    }
}

void WaiterRoomNodeHandler::Reset() {
    // The flag must be read before it is cleared, or a loop in progress would play on after the
    // reset.
    if (isWorkingOnRoom) StopLoop();
    isWorkingOnRoom = false;
    roomNode.Reset();
}

void WaiterRoomNodeHandler::DeclareFields(Fields<WaiterRoomNodeHandler>& fields) {
    fields.Value("roomCleaningStart", &WaiterRoomNodeHandler::roomCleaningStart)
        .Describe("looping while cleaning")
        .Value("roomCleaningOver", &WaiterRoomNodeHandler::roomCleaningOver);
}

}  // namespace bellhop
