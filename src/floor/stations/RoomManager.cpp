/*
 * Keeps the list of rooms and the state of the current check-in offer. HighlightAvailableRooms
 * opens the offer and remembers the desk; while it is open, rooms read IsHighlightingRooms to
 * recolour themselves and to pass a tap to SetSelectedRoom, which closes the offer and moves the
 * guest from the line to the room. Rooms are held as handles and gathered on first use, so each
 * loop skips those that no longer exist.
 */
#include "floor/stations/RoomManager.h"

#include "content/ContentTypes.h"
#include "content/UpgradeConfig.h"
#include "core/Constant.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/ICustomerQueue.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/RoomNode.h"
#include "interfaces/Floor.h"
#include "interfaces/LevelRun.h"
#include "platform/Log.h"

namespace bellhop {

void RoomManager::Start() { CollectRooms(); }

void RoomManager::CollectRooms() {
    const PathManager* registry = Require<PathManager>();
    // Returns with collected_ still false, so the next call through EnsureRooms tries again. A
    // gathering that finds no rooms does count as done, and rooms built later then need an
    // explicit CollectRooms.
    if (registry == nullptr) return;
    rooms.clear();
    for (RoomNode* room : registry->FindNodes<RoomNode>(NodeType::RoomNode)) rooms.emplace_back(room);
    collected_ = true;
}

void RoomManager::EnsureRooms() {
    if (!collected_) CollectRooms();
}

const std::vector<Handle<RoomNode>>& RoomManager::RoomNodes() {
    EnsureRooms();
    return rooms;
}

void RoomManager::HighlightAvailableRooms(BaseNode* checkInDesk) {
    EnsureRooms();
    for (const Handle<RoomNode>& handle : rooms) {
        RoomNode* room = handle.Get();
        if (room == nullptr) continue;
        const bool free = room->GetRoomState() == RoomState::Empty;
        room->SetRoomHighlightActive(true, free ? Constant::roomGreenColor : Constant::roomRedColor);
        room->SetRoomArrowActive(free);
    }
    // A null desk is allowed: CheckInLine then falls back to the arrival manager's desk. A new
    // offer replaces the desk of the previous one.
    checkInDesk_.Reset(checkInDesk);
    isHighlightingRooms_ = true;
}

// Only Empty counts; a room being cleaned is in None and is not free until CleanRoom has run.
bool RoomManager::IsAnyRoomEmpty() {
    EnsureRooms();
    for (const Handle<RoomNode>& handle : rooms) {
        if (const RoomNode* room = handle.Get(); room && room->GetRoomState() == RoomState::Empty) return true;
    }
    return false;
}

void RoomManager::ShowCleanRoomIndicators() {
    EnsureRooms();
    for (const Handle<RoomNode>& handle : rooms) {
        if (RoomNode* room = handle.Get(); room && room->GetRoomState() == RoomState::Dirty) room->ShowGreenIndicator();
    }
}

void RoomManager::DeHighlightRooms() {
    EnsureRooms();
    // With the flag off, rooms that change state from now on no longer tint themselves.
    isHighlightingRooms_ = false;
    checkInDesk_.Reset();
    for (const Handle<RoomNode>& handle : rooms) {
        RoomNode* room = handle.Get();
        if (room == nullptr) continue;
        room->SetRoomHighlightActive(false, Color::White());
        room->SetRoomArrowActive(false);
    }
}

BaseNode* RoomManager::CheckInLine() const {
    if (BaseNode* desk = checkInDesk_.Get()) return desk;
    const ICustomerManager* customers = Require<ICustomerManager>();
    return customers != nullptr ? customers->ReceptionEnterNode() : nullptr;
}

void RoomManager::SetSelectedRoom(RoomNode* room) {
    if (room == nullptr) return;
    // A refused room leaves the offer open, so the player can still pick another.
    if (!room->CanBeAssigned()) {
        Log::Warning("Room ", room->NodeId(), " is ", EnumName(room->GetRoomState()), ", not free for a check-in");
        return;
    }
    BaseNode* lineNode = CheckInLine();  // before the offer, which names the desk, is withdrawn
    DeHighlightRooms();
    auto* line = dynamic_cast<ICustomerQueue*>(lineNode);
    if (line == nullptr) {
        Log::Warning("No check-in line to take a guest from for room ", room->NodeId());
        return;
    }
    // The offer is already closed here, so a line that has emptied meanwhile costs the player the
    // offer, but the room stays free.
    CustomerCharacterController* guest = line->PeekCustomer();
    if (guest == nullptr) return;
    // The guest leaves the line and the next one gets the turn before the room behaviour starts.
    line->DequeueCustomer(guest, true);
    line->RemoveCustomerFromUnServed(guest);
    line->PassTurnToNextCustomer();
    guest->ShowThankYouMessage();

    const RoomType wanted = guest->GetCustomerConfig().roomType;
    // A guest who wants None never matches, not even a None room. With extraCoins 5, a RoomA guest
    // in a RoomA room adds 5 to the check-in price; in a RoomB room the extra is 0 and the level
    // constraint is not counted.
    const bool typeMatch = wanted != RoomType::None && wanted == room->GetRoomType();
    guest->SpendMoney(room->GetUpgradeConfig(), ValueType::CheckInCost, typeMatch ? room->ExtraCoin() : 0, false);
    if (typeMatch) {
        if (ILevelManager* level = Require<ILevelManager>())
            level->OnConstraintValueChange(guest, LevelType::RoomType, 1);
    }
    // Nothing above has changed the room's state; taking the room is left to the guest's own
    // behaviour.
    guest->StartAfterCheckinBehaviour(room);
}

void RoomManager::CleanAllDirtyRooms() {
    EnsureRooms();
    for (const Handle<RoomNode>& handle : rooms) {
        RoomNode* room = handle.Get();
        if (room == nullptr) continue;
        // None also means a guest acknowledging an order; only a None room with no guest is being cleaned.
        const bool beingCleaned = room->GetRoomState() == RoomState::None && room->CurrentCustomer() == nullptr;
        if (room->GetRoomState() == RoomState::Dirty || beingCleaned) room->CleanRoom();
    }
}

void RoomManager::MakeAllRoomDirty() {
    EnsureRooms();
    for (const Handle<RoomNode>& handle : rooms) {
        // No state is filtered out: an occupied room turns Dirty too, and its pending order is
        // dropped.
        if (RoomNode* room = handle.Get()) room->MakeRoomDirty();
    }
}

}  // namespace bellhop
