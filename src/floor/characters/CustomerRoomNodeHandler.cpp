/*
 * Carries a guest from taking a room to walking out of it. OnNodeSet claims the room, OnNode hides
 * the figure and starts the orders, and OnOrdersFinished starts the timed stay. After the stay,
 * WaitForExit polls the exit desk each frame until it admits the guest, and ExitRoom then releases
 * the room and sends the guest there. Ordering itself is inherited, with the station overrides
 * here linking it to the room. The handle to the room can outlast the guest's claim on it, so the
 * room's current customer is checked before it is freed.
 */
#include "floor/characters/CustomerRoomNodeHandler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/ContentTypes.h"
#include "content/CustomerConfig.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/ICustomerQueue.h"
#include "floor/stations/RoomNode.h"
#include "interfaces/Floor.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// Null when there is no customer manager or it has no exit node, so callers must handle both the
// same way.
BaseNode* ReceptionExitDesk(const CustomerCharacterController& guest) {
    const ICustomerManager* customers = guest.Require<ICustomerManager>();
    return customers != nullptr ? customers->ReceptionExitNode() : nullptr;
}

}  // namespace

RoomNode* CustomerRoomNodeHandler::ConnectedNode() const { return connectedNode_.Get(); }
void CustomerRoomNodeHandler::SetConnectedNode(RoomNode* room) { connectedNode_.Reset(room); }

bool CustomerRoomNodeHandler::HasStation() const { return connectedNode_.Get() != nullptr; }

IntVector3 CustomerRoomNodeHandler::OrderPatience() const {
    const RoomNode* room = connectedNode_.Get();
    // Without a room the bonus is a default IntVector3, not an error.
    return room != nullptr ? room->BonusCustomerPatienceInSeconds() : IntVector3{};
}

void CustomerRoomNodeHandler::SetStationDemand(const std::string& itemId, std::function<void(BaseItem*)> served) {
    // Without a room the demand is dropped and the served callback is never called.
    if (RoomNode* room = connectedNode_.Get()) room->SetCustomerOrderDemand(itemId, std::move(served));
}

void CustomerRoomNodeHandler::ClearStationDemand() {
    if (RoomNode* room = connectedNode_.Get()) {
        room->ClearDemand();
        // The room shows None between orders; MoveToNextOrder sets it back to Full before the next
        // one.
        room->SetRoomState(RoomState::None);
    }
}

// ---- lifecycle ----

void CustomerRoomNodeHandler::Init(CustomerCharacterController* guest) {
    CustomerOrderingHandler::Init(guest);
    connectedNode_.Reset();
}

void CustomerRoomNodeHandler::Reset() {
    CustomerOrderingHandler::Reset();
    StopStayWaits();
    // Only the current occupant may free the room. After ExitRoom the handle still points at it,
    // and by then another guest may have moved in, whose stay a plain SetCustomer(nullptr) would
    // end.
    if (RoomNode* room = connectedNode_.Get();
        room && characterController != nullptr && room->CurrentCustomer() == characterController) {
        // The guest's own reset is what frees its room.
        room->SetCustomer(nullptr);
        room->ClearDemand();
        room->ToggleSleepAnimation(false);
    }
    connectedNode_.Reset();
}

void CustomerRoomNodeHandler::StopStayWaits() {
    if (characterController == nullptr) return;
    // The order wait is inherited, but it is stopped here together with the three waits of the
    // stay.
    for (RoutineHandle* wait : {&orderWait_, &sleepStopWait_, &stayWait_, &exitWait_}) {
        characterController->StopRoutine(*wait);
    }
}

bool CustomerRoomNodeHandler::IsStayEnding() const {
    const CustomerCharacterController* guest = characterController;
    if (guest == nullptr) return false;
    const auto running = [&](const RoutineHandle& handle) {
        return handle && guest->GetWorld().Routines().IsRunning(handle);
    };
    // The sleep picture's wait need not be tested, since it is never longer than the stay wait
    // started with it.
    return running(stayWait_) || running(exitWait_);
}

// ---- arrival ----

void CustomerRoomNodeHandler::OnNodeSet(BaseNode* baseNode) {
    CustomerCharacterController* guest = characterController;
    if (guest == nullptr) return;
    guest->HideTimer();
    auto* room = dynamic_cast<RoomNode*>(baseNode);
    if (room == nullptr) return;
    // Stored before the early return below, so a guest heading back is linked to its room again.
    connectedNode_.Reset(room);
    // Returning here also keeps the like, the sound and the room goal to one per claim.
    if (room->CurrentCustomer() == guest) return;  // heading back to a room it already has
    room->SetCustomer(guest);
    room->SetRoomState(RoomState::Full);
    guest->GiveLike();
    PlaySound(checkInOutSFX);
    if (ILevelManager* level = guest->Require<ILevelManager>())
        level->OnConstraintValueChange(guest, LevelType::Room, 1);
}

float CustomerRoomNodeHandler::OnNode(BaseNode* baseNode) {
    CustomerCharacterController* guest = characterController;
    if (guest == nullptr) return 0.0f;
    // Covers an arrival with no room stored; if the node is not a room either, the handle stays
    // empty and the steps below go on without one.
    if (!connectedNode_) connectedNode_.Reset(dynamic_cast<RoomNode*>(baseNode));
    guest->SetCustomerStatus(CustomerStatus::INROOM);
    if (RoomNode* room = connectedNode_.Get()) guest->SetRenderOrder(room->RoomInsideRenderOrder());
    // Inside, only the guest's bubble shows: the room's own picture stands for the guest.
    guest->SetFigureShown(false);
    StartOrder();
    return 0.0f;
}

// ---- orders ----

void CustomerRoomNodeHandler::StartOrder() {
    if (BaseCharacterAnimationController* driver = characterController->AnimationController()) driver->SetIdleState();
    // A guest with no orders goes straight to its stay, since there is no served order to bring it
    // there.
    if (OrderCount() == 0) {
        OnOrdersFinished();
    } else {
        OrderItems();
    }
}

void CustomerRoomNodeHandler::MoveToNextOrder() {
    if (RoomNode* room = connectedNode_.Get()) room->SetRoomState(RoomState::Full);
    OrderItems();
}

// ---- the end of the stay ----

void CustomerRoomNodeHandler::OnOrdersFinished() {
    CustomerCharacterController* guest = characterController;
    if (RoomNode* room = connectedNode_.Get()) room->ToggleSleepAnimation(true);
    // A guest without a config stays 0 seconds. With a stay of 10, the sleep picture goes at 9.8
    // and the exit starts at 10; with a stay of 0.1, the lower bound turns -0.1 into 0.
    const double stay = customerConfig != nullptr ? customerConfig->roomStayInSeconds : 0;
    // Both waits are the guest's own, so they die with a reset or with the guest.
    sleepStopWait_ = guest->After(std::max(stay - SleepStopLead, 0.0), RoutineClock::Game, [this] {
        sleepStopWait_ = {};
        if (RoomNode* room = connectedNode_.Get()) room->ToggleSleepAnimation(false);
    });
    stayWait_ = guest->After(stay, RoutineClock::Game, [this] {
        // Cleared first, so that only the exit wait marks the stay as ending from here on.
        stayWait_ = {};
        StartRoomExitProcess();
    });
}

void CustomerRoomNodeHandler::StartRoomExitProcess() {
    // Polled on the guest rather than on the global runner: a guest gone with a reset or the map must never leave.
    characterController->StopRoutine(exitWait_);
    // Any earlier poll has been stopped by now, so calling this twice cannot leave two loops that
    // would each run ExitRoom.
    exitWait_ = characterController->StartRoutine(WaitForExit());
}

Routine CustomerRoomNodeHandler::WaitForExit() {
    for (;;) {
        // Looked up again each frame, so a change of exit desk during the wait is noticed.
        BaseNode* exitDesk = ReceptionExitDesk(*characterController);
        auto* line = dynamic_cast<ICustomerQueue*>(exitDesk);
        // With no exit desk, or one that keeps no queue, nothing could ever admit the guest, so it
        // leaves at once instead of polling for ever.
        if (line == nullptr || line->IsExitValid(characterController)) break;
        co_await NextFrame();
    }
    // Emptied before leaving, so IsStayEnding is already false while ExitRoom runs.
    exitWait_ = {};
    ExitRoom();
}

void CustomerRoomNodeHandler::ExitRoom() {
    CustomerCharacterController* guest = characterController;
    RoomNode* room = connectedNode_.Get();
    // Set before the walk starts, because the reception handler reads the status to ask for money
    // rather than a room.
    guest->SetCustomerStatus(CustomerStatus::SERVED);
    guest->SetFigureShown(true);
    // Marked dirty before its customer is cleared below, so the room is never both vacant and
    // clean in between.
    if (room != nullptr) room->MakeRoomDirty();
    if (BaseNode* exitDesk = ReceptionExitDesk(*characterController)) {
        guest->SetNode(exitDesk);
    } else {
        // The rest still runs, so the room is freed even when the guest has nowhere to walk.
        Log::Warning("Guest ", guest->ID(), " leaves its room with no check-out desk to walk to");
    }
    if (room != nullptr) {
        guest->SetRenderOrder(room->RenderingOrder());
        if (room->CurrentCustomer() == guest) room->SetCustomer(nullptr);
    }
    // Raised after the room has let go of the guest, so listeners do not find it still occupied by
    // the one leaving.
    if (ICustomerManager* customers = guest->Require<ICustomerManager>()) customers->RaiseCustomerLeaveRoom();
    guest->StartBeforeCheckOutBehaviour();
}

// ---- authoring ----

void CustomerRoomNodeHandler::DeclareFields(Fields<CustomerRoomNodeHandler>& fields) {
    fields.Base<CustomerOrderingHandler>().Value("checkInOutSFX", &CustomerRoomNodeHandler::checkInOutSFX);
}

}  // namespace bellhop
