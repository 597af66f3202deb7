/*
 * Turns a tap on the desk into either a walk or a service. OnItemClick compares the receptionist's
 * last visited node with ServicePoint; only a match goes on to LineToServe, which scans the chain
 * built by DeskLines, and ServeFrontGuest then branches on the guest's status. Check-in ends here
 * with rooms on offer and is finished by RoomManager once a room is tapped, while check-out
 * settles the payment and moves the line on. Beside this runs the hand hint: EnqueueCustomer
 * counts it and starts a routine held in hintWait, which taps and resets cancel.
 */
#include "floor/stations/ReceptionNode.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerReceptionNodeHandler.h"
#include "floor/characters/ReceptionistController.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/RoomManager.h"
#include "interfaces/Presentation.h"
#include "interfaces/Tutorial.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

// A missing manager, no receptionist and a controller of another type all come back as nullptr, so
// callers need just one check.
ReceptionistController* FloorReceptionist(const Component& asker) {
    const CharacterManager* characters = asker.Require<CharacterManager>();
    return characters != nullptr ? dynamic_cast<ReceptionistController*>(characters->ReceptionistController())
                                 : nullptr;
}

ReceptionNode::ReceptionNode() { nodeType = NodeType::Reception; }

// One short of the int limit: the count is raised after each showing.
int ReceptionNode::ShowedHandCount() const {
    return PlayerPrefsHelper::GetIntInRange(handCountStoreKey, 0, 0, std::numeric_limits<int>::max() - 1);
}

void ReceptionNode::SetShowedHandCount(int count) { PlayerPrefsHelper::SetInt(handCountStoreKey, count); }

const UpgradeConfig* ReceptionNode::PriceList() const {
    if (const UpgradeConfig* own = GetUpgradeConfig()) return own;
    if (const PathManager* paths = Require<PathManager>()) {
        // Looks one link back only: if a check-in line chains to this check-out line, the
        // check-out without an upgrade of its own charges by the check-in's list. The first desk
        // found decides, even when it has no list either.
        for (ReceptionNode* desk : paths->FindNodes<ReceptionNode>(NodeType::Reception)) {
            if (desk != this && desk->connectedReceptionNode.Get() == this) return desk->GetUpgradeConfig();
        }
    }
    return nullptr;
}

BaseNode* ReceptionNode::ServicePoint() {
    BaseNode* behind = connectedNode.Get();
    return behind != nullptr ? behind : this;
}

std::vector<ReceptionNode*> ReceptionNode::DeskLines() {
    // The head of the chain is the line no other line of the floor chains to (the check-in).
    ReceptionNode* head = this;
    if (const PathManager* paths = Require<PathManager>()) {
        const std::vector<ReceptionNode*> lines = paths->FindNodes<ReceptionNode>(NodeType::Reception);
        // Walks backwards one predecessor at a time. With A -> B -> C and a tap on C, head moves
        // to B, then A, and stops because nothing chains to A. The bound on steps ends the walk
        // when the chain is a loop and has no head.
        for (size_t steps = 0; steps < lines.size(); ++steps) {
            auto before = std::find_if(lines.begin(), lines.end(), [head](ReceptionNode* line) {
                // A line chained to itself must not count as its own predecessor.
                return line != head && line->connectedReceptionNode.Get() == head;
            });
            if (before == lines.end()) break;
            head = *before;
        }
    }
    std::vector<ReceptionNode*> desk;
    // Follows the chain forwards from the head; the search for a repeat ends it on a loop, so each
    // line is listed once.
    for (ReceptionNode* line = head; line != nullptr && std::find(desk.begin(), desk.end(), line) == desk.end();
         line = line->connectedReceptionNode.Get()) {
        desk.push_back(line);
    }
    if (std::find(desk.begin(), desk.end(), this) == desk.end()) desk.insert(desk.begin(), this);
    return desk;
}

// Looks at the front guest only, and a guest without a reception handler counts as not there yet.
// Both LineToServe and ServeFrontGuest go through here, so a guest still walking is never served.
CustomerCharacterController* ReceptionNode::GuestAtDesk() {
    CustomerCharacterController* guest = PeekCustomer();
    if (guest == nullptr) return nullptr;
    auto* handler = guest->GetNodeHelper<CustomerReceptionNodeHandler>(NodeType::Reception);
    // Still walking up to the desk.
    return handler != nullptr && handler->IsCustomerOnReception ? guest : nullptr;
}

ReceptionNode* ReceptionNode::LineToServe() {
    // The desk is drawn and tapped as one piece: the tap serves whichever line has
    // a guest standing at it, check-in first; a check-in that no free room can
    // answer gives way to a check-out, and only says "no room" when nobody pays.
    RoomManager* rooms = Require<RoomManager>();
    // A floor without a RoomManager is treated as having no free room.
    const bool roomFree = rooms != nullptr && rooms->IsAnyRoomEmpty();
    ReceptionNode* waitingForNoRoom = nullptr;
    ReceptionNode* leaving = nullptr;
    for (ReceptionNode* line : DeskLines()) {
        CustomerCharacterController* guest = line->GuestAtDesk();
        if (guest == nullptr) continue;
        if (guest->GetCustomerStatus() == CustomerStatus::UNSERVED) {
            // Returns at once, so with a free room an unserved guest wins even over a leaving
            // guest found earlier in the chain. Without one the scan goes on, because a later line
            // may hold a guest ready to pay.
            if (roomFree) return line;
            if (waitingForNoRoom == nullptr) waitingForNoRoom = line;
        } else if (guest->GetCustomerStatus() == CustomerStatus::SERVED && leaving == nullptr) {
            leaving = line;
        }
    }
    return leaving != nullptr ? leaving : waitingForNoRoom;
}

void ReceptionNode::OnItemClick() {
    ReceptionistController* receptionist = FloorReceptionist(*this);
    // The first tap only sends the receptionist; serving takes another tap after the arrival. The
    // test and the destination both use ServicePoint, so they must keep agreeing or the desk would
    // never get past the walk.
    if (receptionist == nullptr || receptionist->LastVisitedNode() != ServicePoint()) {
        if (CharacterManager* characters = Require<CharacterManager>()) characters->SetReceptionistNode(ServicePoint());
        return;
    }
    const std::vector<ReceptionNode*> desk = DeskLines();
    // The hint is cleared on every line of the desk, since the line served may not be the one that
    // was tapped.
    for (ReceptionNode* line : desk) {
        line->StopHint();
        line->SetActiveHand(false);
    }
    ReceptionNode* line = LineToServe();
    if (line != nullptr) line->ServeFrontGuest();
}

void ReceptionNode::ServeFrontGuest() {
    CustomerCharacterController* guest = GuestAtDesk();
    if (guest == nullptr) return;
    switch (guest->GetCustomerStatus()) {
        case CustomerStatus::UNSERVED:
            ServeCustomerRoom();
            break;
        case CustomerStatus::SERVED:
            CollectMoneyFromCustomer(guest, guest->GetNodeHelper<CustomerReceptionNodeHandler>(NodeType::Reception));
            break;
        case CustomerStatus::INROOM:
            break;
    }
}

void ReceptionNode::EnqueueCustomer(CustomerCharacterController* guest) {
    // Noted before the base call, because afterwards a guest who was already queued looks the same
    // as a new one. The second IsInQueue check below covers a base class that did not take the
    // guest.
    const bool joined = guest != nullptr && !IsInQueue(guest);
    CustomerQueueNode::EnqueueCustomer(guest);
    if (!joined || !IsInQueue(guest)) return;
    if (handCountStoreKey.empty()) return;
    const ITutorialManager* tutorial = Optional<ITutorialManager>();
    // The comparison lets the limit itself through: with showHandCount 2, guests arriving at
    // counts 0, 1 and 2 pass and raise the counter to 3, so the fourth gets no hint.
    if (ShowedHandCount() > showHandCount || (tutorial != nullptr && tutorial->IsTutorialRunning())) return;
    // Counted when the guest joins, not when the hand appears, so a wait that is cancelled, or a
    // desk with no hand object, still uses up one showing.
    SetShowedHandCount(ShowedHandCount() + 1);
    if (!hand) return;
    // One wait per line: a newly joined guest replaces the wait for the one before.
    StopHint();
    RoutineHandle handle = StartRoutine(ShowHandWhenAtDesk(Handle<CustomerCharacterController>(guest)));
    // A routine that already ended during StartRoutine has cleared hintWait itself; storing its
    // handle now would leave a finished one behind.
    if (GetWorld().Routines().IsRunning(handle)) hintWait = handle;
}

// Checks once per frame until the guest stands at the desk. It holds a Handle, not a pointer,
// because the guest may be destroyed between frames; the wait then ends without showing the hand.
Routine ReceptionNode::ShowHandWhenAtDesk(Handle<CustomerCharacterController> guest) {
    for (;;) {
        CustomerCharacterController* waiting = guest.Get();
        if (waiting == nullptr) break;
        auto* handler = waiting->GetNodeHelper<CustomerReceptionNodeHandler>(NodeType::Reception);
        if (handler != nullptr && handler->IsCustomerOnReception) {
            SetActiveHand(true);
            break;
        }
        co_await NextFrame();
    }
    hintWait = {};
}

// Cancels the wait but does not hide a hand already on show, so callers that want the hint gone
// also call SetActiveHand(false).
void ReceptionNode::StopHint() {
    StopRoutine(hintWait);
    hintWait = {};
}

void ReceptionNode::SetReceptionPatience(float green, float yellow, float red) {
    IntVector3 patience;
    patience.green = green;
    patience.yellow = yellow;
    patience.red = red;
    SetReceptionPatience(patience);
}

void ReceptionNode::SetReceptionPatience(const IntVector3& patience) {
    // Chains are short; the step bound only guards against an authored loop.
    ReceptionNode* line = this;
    for (int steps = 0; line != nullptr && steps < 64; ++steps) {
        line->customerPatienceInSeconds = patience;
        line = line->connectedReceptionNode.Get();
        // Stops a loop that comes back to the starting line; a loop further along that skips this
        // line is ended by the 64 steps. Lines before this one keep their patience, so call it on
        // the head to reach the whole desk.
        if (line == this) break;
    }
}

void ReceptionNode::CollectMoneyFromCustomer(CustomerCharacterController* guest,
                                             CustomerReceptionNodeHandler* handler) {
    if (guest == nullptr) return;
    // Payment comes before the guest is struck off and the turn passes. Without a handler no
    // payment is taken, but the line still moves on.
    if (handler != nullptr) handler->OnReceptionMoneyCollected();
    RemoveCustomerFromUnServed(guest);
    PassTurnToNextCustomer();
}

void ReceptionNode::ServeCustomerRoom() {
    RoomManager* rooms = Require<RoomManager>();
    if (rooms != nullptr && rooms->IsAnyRoomEmpty()) {
        // Passes this line along so that the later tap on a room checks in this line's front
        // guest. The guest stays in the queue until then.
        rooms->HighlightAvailableRooms(this);
        return;
    }
    if (ReceptionistController* receptionist = FloorReceptionist(*this)) receptionist->OnNoRoomAvailable();
    if (rooms != nullptr) rooms->ShowCleanRoomIndicators();
}

void ReceptionNode::SetActiveHand(bool active) {
    if (GameObject* hint = hand.Get()) hint->SetActive(active);
}

bool ReceptionNode::IsHandShown() const {
    const GameObject* hint = hand.Get();
    return hint != nullptr && hint->ActiveSelf();
}

void ReceptionNode::InitNode() {
    CustomerQueueNode::InitNode();
    SetActiveHand(false);
    StopHint();
}

void ReceptionNode::Reset() {
    CustomerQueueNode::Reset();
    SetActiveHand(false);
    StopHint();
}

void ReceptionNode::DeclareFields(Fields<ReceptionNode>& fields) {
    fields.Base<CustomerQueueNode>()
        .Ref("connectedNode", &ReceptionNode::connectedNode)
        .Ref("connectedReceptionNode", &ReceptionNode::connectedReceptionNode)
        .Value("handCountStoreKey", &ReceptionNode::handCountStoreKey)
        .Value("showHandCount", &ReceptionNode::showHandCount)
        .Ref("hand", &ReceptionNode::hand)
        .Value("customerPatienceInSeconds", &ReceptionNode::customerPatienceInSeconds)
        .Value("bellSFX", &ReceptionNode::bellSFX);
}

// An empty bellSFX or a floor with no sound manager simply means a silent bell.
void ReceptionNode::RingBell() const {
    if (bellSFX.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(bellSFX);
}

}  // namespace bellhop
