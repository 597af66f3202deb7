/*
 * Runs a guest room as a small state machine whose state decides its look, its reaction to taps
 * and its part in a check-in offer. State changes go through SetRoomState, which updates door and
 * trash sign and then the offer tint. The demand, an item id with an optional action, is kept
 * apart from the state, so methods that change one must also see to the other. Objects and
 * animations may be replaced by the room's upgrade, and the setters at the end bring them in line
 * with the room.
 */
#include "floor/stations/RoomNode.h"

#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "floor/stations/RoomManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {
namespace {

// The object may not be set or may be gone, in which case the call does nothing; the state code
// can therefore run before an upgrade has supplied its parts.
void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}

}  // namespace

RoomNode::RoomNode() { nodeType = NodeType::RoomNode; }
RoomNode::~RoomNode() = default;

CustomerCharacterController* RoomNode::CurrentCustomer() const { return customerCharacterController.Get(); }

BaseNodeAnimations* RoomNode::SleepAnimation() const {
    // The upgrade's animation is a raw pointer, so the owner's life token is checked before it is
    // handed out. An upgrade that is alive but gave no sleep animation also falls through to the
    // room's own.
    if (!animationOwner_.expired() && upgradeSleepAnimation_ != nullptr) return upgradeSleepAnimation_;
    return ownSleepAnimation_.get();
}

BaseNodeAnimations* RoomNode::CleaningAnimation() const {
    if (!animationOwner_.expired() && upgradeCleaningAnimation_ != nullptr) return upgradeCleaningAnimation_;
    return ownCleaningAnimation_.get();
}

// ---- state ----

void RoomNode::SetRoomState(RoomState newState) {
    // Stored first, because both calls below read the new state.
    state = newState;
    ApplyStateVisuals();
    RefreshOfferHighlight();
}

// Depends on the state alone, so it can be repeated at will; SetDoorObject and SetTrashSign rely
// on this to bring a new object up to date.
void RoomNode::ApplyStateVisuals() {
    switch (state) {
        case RoomState::Empty:
        case RoomState::Demand:
            SetShown(dirtyRoomObject, false);
            SetShown(door, false);
            break;
        case RoomState::Dirty:
            SetShown(dirtyRoomObject, true);
            SetShown(door, false);
            break;
        case RoomState::Full:
            SetShown(dirtyRoomObject, false);
            SetShown(door, true);
            break;
        // Keeps the look of the state before: a room going from Dirty to None still shows its
        // trash sign during cleaning, and one coming from Demand keeps its door open.
        case RoomState::None:
            break;
    }
}

void RoomNode::RefreshOfferHighlight() {
    const RoomManager* registry = Require<RoomManager>();
    // Outside an offer the frame and arrow are left as they are; taking them down is the job of
    // RoomManager::DeHighlightRooms.
    if (registry == nullptr || !registry->IsHighlightingRooms()) return;
    if (state == RoomState::Empty) {
        // A room cleaned while rooms are offered can be picked without another tap on the desk.
        HighlightRoom();
    } else {
        ActiveSelection(true, Constant::roomRedColor);
        ActiveArrow(false);
    }
}

// ---- station overrides ----

void RoomNode::InitNode() {
    BaseNode::InitNode();
    SetRoomState(RoomState::Empty);
    // SetRoomState leaves the demand alone, so it is cleared separately.
    ClearDemand();
    ToggleSleepAnimation(false);
}

bool RoomNode::MeasureDistance(CharacterType characterType, const GameObject& characterTransform, int slot) const {
    if (characterType == CharacterType::Waiter && CurrentCustomer() != nullptr) {
        // Both sides are squared distances: a waiter 2 units away gives 4 and is close enough only
        // if offsetPoint + DISTANCE_FACTOR is more than 4. The slot plays no part in this case.
        return (characterTransform.WorldPosition() - Owner()->WorldPosition()).SqrLength() <
               offsetPoint + DISTANCE_FACTOR;
    }
    return BaseNode::MeasureDistance(characterType, characterTransform, slot);
}

void RoomNode::OnItemClick() {
    switch (state) {
        case RoomState::Dirty: {
            CharacterManager* characters = Require<CharacterManager>();
            if (characters == nullptr) return;
            // One cleaning walk is enough; a second tap before it starts is dropped.
            const CharacterController* waiter = characters->WaiterCharacterController();
            if (waiter != nullptr && waiter->IsNodeAssign(nodeId)) return;
            characters->SetWaiterNode(this);
            return;
        }
        case RoomState::Demand:
            if (CharacterManager* characters = Require<CharacterManager>()) characters->SetWaiterNode(this);
            return;
        case RoomState::Empty:
            // An empty room reacts only during an offer; at other times the tap does nothing.
            if (RoomManager* registry = Require<RoomManager>(); registry && registry->IsHighlightingRooms()) {
                registry->SetSelectedRoom(this);
            }
            return;
        case RoomState::Full:
        case RoomState::None:
            return;
    }
}

void RoomNode::Reset() {
    BaseNode::Reset();
    SetRoomState(RoomState::Empty);
    ClearDemand();
    // The guest's reset cancels its wake-up call, so the room stops its own sleeping.
    ToggleSleepAnimation(false);
}

// ---- guest and demand ----

void RoomNode::SetCustomer(CustomerCharacterController* guest) { customerCharacterController.Reset(guest); }

// Replaces any earlier demand along with its action. The action is kept until ContainsRequiredItem
// sees the matching item or the demand is cleared.
void RoomNode::SetCustomerOrderDemand(const std::string& itemId, std::function<void(BaseItem*)> served) {
    SetRoomState(RoomState::Demand);
    demandItem = itemId;
    onOrderServed = std::move(served);
}

void RoomNode::ClearDemand() {
    demandItem.clear();
    onOrderServed = nullptr;
}

// With no demand nothing matches. A dirty room wants soap but has no action, so soap returns true
// and nothing else happens here; the cleaning is up to the caller. The demand itself is not
// cleared by a match.
bool RoomNode::ContainsRequiredItem(BaseItem* item) {
    if (item == nullptr || demandItem.empty() || item->ItemId() != demandItem) return false;
    // Taken out first: the action usually clears the demand, and with it the stored action.
    std::function<void(BaseItem*)> served = std::move(onOrderServed);
    // A moved-from std::function may still hold something, so it is emptied explicitly. This also
    // lets the action store a new order without having it wiped afterwards.
    onOrderServed = nullptr;
    if (served) served(item);
    return true;
}

void RoomNode::MakeRoomDirty() {
    SetRoomState(RoomState::Dirty);
    // Dropped so that delivering soap cannot set off the action of an order the guest never
    // received.
    onOrderServed = nullptr;
    demandItem = std::string(Constant::SOAP);
}

// Makes the room free at once: the cleaning animation is only started, and roomCleanTimeInSeconds
// is not waited for here. Callers that want the delay must let it pass first;
// RoomManager::CleanAllDirtyRooms skips it.
void RoomNode::CleanRoom() {
    if (BaseNodeAnimations* cleaning = CleaningAnimation()) cleaning->StartAnimation();
    // A clean room no longer wants soap.
    demandItem.clear();
    // Comes after the demand is cleared, and during an offer it also turns the room green with its
    // arrow.
    SetRoomState(RoomState::Empty);
}

void RoomNode::ToggleSleepAnimation(bool on) {
    // Looked up on each call, so an upgrade animation whose owner is gone is not touched.
    BaseNodeAnimations* sleep = SleepAnimation();
    if (sleep == nullptr) return;
    if (on) {
        sleep->StartAnimation();
    } else {
        sleep->StopAnimation();
    }
}

// ---- highlight ----

void RoomNode::ActiveSelection(bool active, Color colour) {
    SpriteRenderer* frame = doorSelectionObject.Get();
    if (frame == nullptr) return;
    // The colour is written even when the frame is being hidden, which is how DeHighlightRooms
    // resets the tint to white.
    frame->color = colour;
    frame->Owner()->SetActive(active);
}

void RoomNode::ActiveArrow(bool active) { SetShown(doorArrowObject, active); }

void RoomNode::HighlightRoom() {
    const RoomManager* registry = Require<RoomManager>();
    // Checked again because the method is public: a call outside an offer must not leave a room
    // green that cannot be picked.
    if (registry == nullptr || !registry->IsHighlightingRooms()) return;
    ActiveSelection(true, Constant::roomGreenColor);
    ActiveArrow(true);
}

// ---- upgrade setters ----

void RoomNode::SetAnimations(BaseNodeAnimations* sleep, BaseNodeAnimations* cleaning, const Trackable& owner) {
    upgradeSleepAnimation_ = sleep;
    upgradeCleaningAnimation_ = cleaning;
    // A weak token does not keep the upgrade alive; once it expires, the getters stop using the
    // two pointers above.
    animationOwner_ = owner.LifeToken();
}

void RoomNode::SetDoorObject(GameObject* object) {
    door.Reset(object);
    // Shows or hides the new door to suit the current state, so an upgrade may arrive after the
    // room is in use. In None the door stays as it was handed over.
    ApplyStateVisuals();
}

void RoomNode::SetSelectionObject(SpriteRenderer* frame) {
    doorSelectionObject.Reset(frame);
    // Hidden until an offer, or a state change during one, switches it on.
    if (frame != nullptr) frame->Owner()->SetActive(false);
}

void RoomNode::SetArrowObject(GameObject* arrow) {
    doorArrowObject.Reset(arrow);
    if (arrow != nullptr) arrow->SetActive(false);
}

void RoomNode::SetTrashSign(GameObject* sign) {
    dirtyRoomObject.Reset(sign);
    ApplyStateVisuals();
}

void RoomNode::SetRoomNo(Vec2 localPosition) {
    // The position is relative to the label's parent, and a room without a label ignores it.
    if (GameObject* label = roomNo.Get()) label->transform.localPosition = localPosition;
}

// ---- authoring ----

void RoomNode::DeclareFields(Fields<RoomNode>& fields) {
    // Each Describe belongs to the field declared just before it, so keep the pairs together when
    // adding or moving fields. Only the room's own animations are authored here; the upgrade's
    // arrive through SetAnimations.
    fields.Base<BaseNode>()
        .Ref("roomNo", &RoomNode::roomNo)
        .Describe("the number label")
        .Value("roomInsideRenderOrder", &RoomNode::roomInsideRenderOrder)
        .Value("offsetPoint", &RoomNode::offsetPoint)
        .Describe("extra squared-distance slack for the waiter while a guest is in")
        .Value("roomCleanTimeInSeconds", &RoomNode::roomCleanTimeInSeconds)
        .Ref("doorSelectionObject", &RoomNode::doorSelectionObject)
        .Describe("highlight frame, tinted")
        .Ref("doorArrowObject", &RoomNode::doorArrowObject)
        .Ref("dirtyRoomObject", &RoomNode::dirtyRoomObject)
        .Describe("trash sign")
        .Value("bonusCustomerPatienceInSeconds", &RoomNode::bonusCustomerPatienceInSeconds)
        .Ref("door", &RoomNode::door)
        .Describe("closed door, shown while a guest is in")
        .Value("extraCoins", &RoomNode::extraCoins)
        .Value("roomType", &RoomNode::roomType)
        .Value("sleepAnimation", &RoomNode::ownSleepAnimation_)
        .Describe("played while a guest sleeps, unless the upgrade brings its own")
        .Value("cleaningAnimation", &RoomNode::ownCleaningAnimation_)

        .Describe("played while the room is cleaned, unless the upgrade brings its own");
}

}  // namespace bellhop
