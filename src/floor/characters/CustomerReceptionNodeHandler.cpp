/*
 * Takes a guest through a desk's line. Choosing a desk stores a handle to it, the node change
 * enqueues the guest, and arrival rings the bell and starts the patience timer. A guest still
 * UNSERVED is treated as checking in, and one with another status as checking out. Collecting the
 * money or running out of patience ends the wait, and both paths lead to the guest's
 * after-check-out behaviour. Work that runs later reaches the desk through a handle, which reads
 * as null once the desk is gone.
 */
#include "floor/characters/CustomerReceptionNodeHandler.h"

#include <nlohmann/json.hpp>

#include "core/RenderConstant.h"
#include "core/TimedActionRunner.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/ReceptionNode.h"
#include "floor/stations/RoomManager.h"
#include "interfaces/Floor.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// A reaction on the guest's driver, or the follow-up at once without one.
void React(CustomerCharacterController* guest, void (CustomerAnimationController::*play)(std::function<void()>),
           std::function<void()> then) {
    if (CustomerAnimationController* driver = guest->GetCustomerAnimationController()) {
        (driver->*play)(std::move(then));
    } else if (then) {
        // An empty follow-up is skipped, because calling an empty std::function throws.
        then();
    }
}

// Accepts a null config, so callers can pass a price list they may not have. Only the key is
// looked up: an entry with the value 0 still counts as present.
bool HasValue(const UpgradeConfig* config, ValueType kind) {
    return config != nullptr && config->upgradeValues.count(kind) != 0;
}

}  // namespace

ReceptionNode* CustomerReceptionNodeHandler::ConnectedNode() const { return connectedNode_.Get(); }

void CustomerReceptionNodeHandler::SetConnectedNode(ReceptionNode* node) { connectedNode_.Reset(node); }

void CustomerReceptionNodeHandler::Init(CustomerCharacterController* guest) {
    CustomerBaseNodeHandler::Init(guest);
    // Both are cleared so that a guest initialised again does not start with the desk or the
    // served mark of its earlier run.
    connectedNode_.Reset();
    IsServedInQueue = false;
}

void CustomerReceptionNodeHandler::OnNodeSet(BaseNode* baseNode) {
    IsCustomerOnReception = false;
    // A node that is not a desk casts to null, which also drops the previous desk, so OnNodeChange
    // then has no line to join.
    auto* desk = dynamic_cast<ReceptionNode*>(baseNode);
    connectedNode_.Reset(desk);
    if (desk != nullptr) desk->SetOnWayCustomer(characterController);
}

void CustomerReceptionNodeHandler::OnNodeChange(BaseNode* baseNode) {
    (void)baseNode;
    // The guest joins the line as soon as it heads for a desk.
    if (ReceptionNode* desk = ConnectedNode()) desk->EnqueueCustomer(characterController);
}

std::string CustomerReceptionNodeHandler::RequestPicture() const {
    // INROOM counts as check-out here just like SERVED.
    if (characterController->GetCustomerStatus() != CustomerStatus::UNSERVED) {
        return std::string(RenderConstant::MONEY_RENDER);
    }
    const RoomType wanted = characterController->GetCustomerConfig().roomType;
    // The enum name of the room type doubles as the picture's name; a guest with no preference
    // shows the key.
    return wanted == RoomType::None ? std::string(RenderConstant::KEY_RENDER) : std::string(EnumName(wanted));
}

float CustomerReceptionNodeHandler::OnNode(BaseNode* baseNode) {
    CustomerCharacterController* guest = characterController;
    IsServedInQueue = false;
    // A desk stored earlier wins; the node arrived at is used only when none is held.
    if (ConnectedNode() == nullptr) connectedNode_.Reset(dynamic_cast<ReceptionNode*>(baseNode));
    ReceptionNode* desk = ConnectedNode();
    if (desk == nullptr) return guest->BaseOnPathEnd(baseNode);
    // Joining comes before the PeekCustomer test below, so that the test sees the line with this
    // guest in it.
    desk->JoinOnArrival(guest);
    desk->RingBell();
    guest->SetRenderOrder(desk->GetRenderingOrder());
    // Stays false for a check-in. A check-out offers the smile only when the level has that goal
    // unlocked and the guest has not given its smile yet.
    bool smile = false;
    if (guest->GetCustomerStatus() != CustomerStatus::UNSERVED) {
        const ILevelManager* level = characterController->Require<ILevelManager>();
        smile = level != nullptr && level->IsConstraintUnlocked(LevelType::Smile) && guest->CanGiveSmile();
    }
    // Behind another guest: the picture comes when its turn does.
    const bool showNow = desk->PeekCustomer() == guest;
    IsCustomerOnReception = true;
    guest->StartTimer(
        desk->CustomerPatienceInSeconds(), [this] { OnReceptionWaitFinished(); }, RequestPicture(), false, showNow,
        smile);
    return 0.0f;
}

void CustomerReceptionNodeHandler::OnReceptionMoneyCollected() {
    CustomerCharacterController* guest = characterController;
    ReceptionNode* desk = ConnectedNode();
    IsServedInQueue = true;
    guest->SetIsLastOrderServed(true);
    if (ISoundManager* sound = characterController->Optional<ISoundManager>();
        sound != nullptr && !checkInOutSFX.empty()) {
        sound->PlayOneShot(checkInOutSFX);
    }
    // The desk's upgrade names what a check-out pays (the upgrade screen shows it there);
    // a desk line without one leaves the room's price list to decide.
    const UpgradeConfig* deskPrice = desk != nullptr ? desk->PriceList() : nullptr;
    // The room is needed only for its prices, and may be null.
    const BaseNode* room = guest->AssignRoomNode();
    const UpgradeConfig* roomPrice = room != nullptr ? room->GetUpgradeConfig() : nullptr;
    // The first match pays, and only once: the desk's CheckOutCost, then the room's CheckOutCost,
    // then the room's CheckInCost. For example, a desk list holding only other values and a room
    // list holding both costs charge the room's CheckOutCost. Without a room list, and with no
    // CheckOutCost at the desk, nothing is spent.
    if (HasValue(deskPrice, ValueType::CheckOutCost)) {
        guest->SpendMoney(deskPrice, ValueType::CheckOutCost, 0, false);
    } else if (HasValue(roomPrice, ValueType::CheckOutCost)) {
        guest->SpendMoney(roomPrice, ValueType::CheckOutCost, 0, false);
    } else if (roomPrice != nullptr) {
        guest->SpendMoney(roomPrice, ValueType::CheckInCost, 0, false);
    }
    if (desk != nullptr) {
        // One step above the desk while the guest reacts, then level with it again in the
        // follow-up: a desk at order 10 gives 11, then 10.
        guest->SetRenderOrder(desk->GetRenderingOrder() + 1);
        // The turn passes at once, while this guest is dequeued only in the follow-up below.
        desk->PassTurnToNextCustomer();
    }
    Handle<ReceptionNode> leaving(desk);
    // Without an animation controller the follow-up runs inside this call, so the guest is
    // dequeued and starts its next behaviour before the timer is hidden and the like is given.
    React(guest, &CustomerAnimationController::SetHappyAnimation, [guest, leaving] {
        if (ReceptionNode* line = leaving.Get()) {
            line->DequeueCustomer(guest, true);
            guest->SetRenderOrder(line->GetRenderingOrder());
        }
        guest->ClearPath();
        guest->StartAfterCheckOutBehaviour();
    });
    guest->HideTimer();
    guest->GiveLike();
    if (guest->CanGiveSmile()) {
        if (ILevelManager* level = characterController->Require<ILevelManager>())
            level->OnConstraintValueChange(guest, LevelType::Smile, 1);
        // Cleared after counting, so one guest adds at most one smile to the goal.
        guest->SetCanGiveSmile(false);
    }
}

void CustomerReceptionNodeHandler::OnReceptionWaitFinished() {
    CustomerCharacterController* guest = characterController;
    Handle<ReceptionNode> desk(ConnectedNode());
    guest->PlaySound(guest->angrySFX);
    if (guest->GetCustomerStatus() != CustomerStatus::UNSERVED) {
        // Leaving without paying.
        React(guest, &CustomerAnimationController::SetAngryAnimation, [guest, desk] {
            if (ReceptionNode* line = desk.Get()) {
                line->DequeueCustomer(guest, true);
                line->RemoveCustomerFromUnServed(guest);
            }
            guest->StartAfterCheckOutBehaviour();
        });
        return;
    }
    // The level decides when the callback runs, so the guest is held by handle and checked before
    // the callback touches this handler or its controller.
    Handle<CustomerCharacterController> self(guest);
    auto leaveWithoutRoom = [this, self, desk] {
        CustomerCharacterController* waiting = self.Get();
        if (waiting == nullptr) return;
        if (ReceptionNode* line = desk.Get()) {
            line->DequeueCustomer(waiting, true);
            line->RemoveCustomerFromUnServed(waiting);
        }
        // The turn is passed at the check-in desk named by the customer manager. If there is no
        // manager, or its node is not a desk, the desk where the guest waited is used.
        ReceptionNode* entry = nullptr;
        if (const ICustomerManager* customers = characterController->Require<ICustomerManager>()) {
            entry = dynamic_cast<ReceptionNode*>(customers->ReceptionEnterNode());
        }
        if (entry == nullptr) entry = desk.Get();
        if (entry != nullptr) entry->PassTurnToNextCustomer();
        waiting->SetCustomerStatus(CustomerStatus::UNSERVED);
        if (RoomManager* rooms = characterController->Require<RoomManager>()) rooms->DeHighlightRooms();
        // An earlier leave is stopped first; overwriting its handle alone would leave it running
        // with nothing to cancel it by.
        CancelPendingLeave();
        if (TimedActionRunner* runner = TimedActionRunner::In(characterController->GetWorld())) {
            waitHandle = runner->Wait(GiveUpLeaveSeconds, [this, self] {
                CustomerCharacterController* leaving = self.Get();
                if (leaving == nullptr) return;
                // The wait is over, so its handle is dropped before the guest moves on and a later
                // cancel finds nothing to stop.
                waitHandle = {};
                leaving->HideTimer();
                leaving->StartAfterCheckOutBehaviour();
            });
        }
    };
    if (ILevelManager* level = characterController->Require<ILevelManager>()) {
        level->CheckConstraints(ConstraintIcon::NoRoom, leaveWithoutRoom);
    } else {
        // With no level manager there is no rule to ask, and the guest gives up at once.
        leaveWithoutRoom();
    }
}

void CustomerReceptionNodeHandler::CancelPendingLeave() {
    // Stopped by id: no runner is made for it while the floor is torn down.
    if (waitHandle && characterController != nullptr) characterController->GetWorld().Routines().Stop(waitHandle);
    // Emptied even when nothing was stopped, so repeated calls do nothing more.
    waitHandle = {};
}

void CustomerReceptionNodeHandler::Reset() {
    connectedNode_.Reset();
    // Otherwise the wait could still send the guest away after its reset.
    CancelPendingLeave();
}

void CustomerReceptionNodeHandler::DeclareFields(Fields<CustomerReceptionNodeHandler>& fields) {
    fields.Value("checkInOutSFX", &CustomerReceptionNodeHandler::checkInOutSFX);
}

}  // namespace bellhop
