#pragma once
// A guest room. It goes Empty -> Full when a guest is given it, Full <->
// Demand while the guest asks for items (None while an order is being
// acknowledged), Full -> Dirty when the guest leaves (it then wants
// Constant::SOAP), Dirty -> None while the waiter cleans and None -> Empty
// when cleaning ends. Writing the state also shows or hides the closed door
// and the trash sign; while the room registry offers rooms for check-in the
// room is tinted green (free, with its arrow) or red (taken).
//
// Most of the look comes from the room's upgrade template (RoomUpgrade),
// which hands the room its door, highlight frame, arrow, trash sign,
// animations, type, bonus coins, patience and cleaning time at level load.
//
// Authored fields (component "RoomNode"), besides the BaseNode ones
// (nodeType defaults to RoomNode here):
//   roomNo: path to the room-number label object (a TextRenderer), moved by the upgrade
//   roomInsideRenderOrder, offsetPoint, roomCleanTimeInSeconds,
//   doorSelectionObject (path to an object with a SpriteRenderer), doorArrowObject,
//   dirtyRoomObject, door: paths to objects (usually left to the upgrade)
//   bonusCustomerPatienceInSeconds: [green, yellow, red]
//   extraCoins, roomType ("None"|"RoomA"|"RoomB"|"RoomC" or 0..3)
//   sleepAnimation, cleaningAnimation: {"kind": ..., ...} station animations of the room's own
#include <functional>
#include <memory>
#include <string>

#include "content/ContentTypes.h"
#include "core/IntVector3.h"
#include "floor/stations/BaseNode.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class BaseItem;
class BaseNodeAnimations;
class CustomerCharacterController;
class GameObject;
class SpriteRenderer;

enum class RoomState { Empty = 0, Dirty = 1, Full = 2, Demand = 3, None = 4 };

template <>
struct EnumNames<RoomState> {
    static constexpr std::array<std::string_view, 5> names{"Empty", "Dirty", "Full", "Demand", "None"};
};

class RoomNode : public BaseNode {
public:
    RoomNode();
    ~RoomNode() override;

    // Fields, in declaration order.
    Handle<GameObject> roomNo;  // the number label
    int roomInsideRenderOrder = 0;
    float offsetPoint = 0.0f;  // extra squared-distance slack for the waiter while a guest is in
    float roomCleanTimeInSeconds = 0.0f;
    std::string demandItem;  // empty, the ordered item, or "Soap" while dirty
    RoomState state = RoomState::Empty;
    Handle<SpriteRenderer> doorSelectionObject;  // highlight frame, tinted
    Handle<GameObject> doorArrowObject;
    Handle<GameObject> dirtyRoomObject;  // trash sign
    IntVector3 bonusCustomerPatienceInSeconds;
    Handle<GameObject> door;  // closed door, shown while a guest is in
    int extraCoins = 0;
    RoomType roomType = RoomType::None;
    std::function<void(BaseItem*)> onOrderServed;
    Handle<CustomerCharacterController> customerCharacterController;

    // Properties.
    const IntVector3& BonusCustomerPatienceInSeconds() const { return bonusCustomerPatienceInSeconds; }
    RoomState GetRoomState() const { return state; }
    // Also applies the visuals of the new state.
    void SetRoomState(RoomState newState);
    int RoomInsideRenderOrder() const { return roomInsideRenderOrder; }
    float RoomCleanTime() const { return roomCleanTimeInSeconds; }
    int ExtraCoin() const { return extraCoins; }
    RoomType GetRoomType() const { return roomType; }
    const std::string& DemandItem() const { return demandItem; }
    CustomerCharacterController* CurrentCustomer() const;
    bool CanBeAssigned() const { return state == RoomState::Empty; }
    // The animations in use (the upgrade's when it gave some, else the room's own); nullptr for none.
    BaseNodeAnimations* SleepAnimation() const;
    BaseNodeAnimations* CleaningAnimation() const;

    // Overrides of the station.
    void InitNode() override;
    bool MeasureDistance(CharacterType characterType, const GameObject& characterTransform, int slot) const override;
    void OnItemClick() override;
    void Reset() override;

    void SetCustomer(CustomerCharacterController* guest);
    void SetCustomerOrderDemand(const std::string& itemId, std::function<void(BaseItem*)> served);
    // Forgets the demand and its action without touching the state.
    void ClearDemand();
    // True (and the served action runs once) when the item is what the room wants.
    bool ContainsRequiredItem(BaseItem* item);
    void MakeRoomDirty();
    void CleanRoom();
    void ToggleSleepAnimation(bool on);

    void ActiveSelection(bool active, Color colour);
    void SetRoomHighlightActive(bool active, Color colour) { ActiveSelection(active, colour); }
    void ActiveArrow(bool active);
    void SetRoomArrowActive(bool active) { ActiveArrow(active); }
    // Green with the arrow, while the registry offers rooms.
    void HighlightRoom();

    // Written by the room's upgrade. The animations stay owned by `owner`
    // (the upgrade); once it is gone the room falls back to its own.
    void SetAnimations(BaseNodeAnimations* sleep, BaseNodeAnimations* cleaning, const Trackable& owner);
    void SetCleanTime(float seconds) { roomCleanTimeInSeconds = seconds; }
    void SetDoorObject(GameObject* object);
    void SetSelectionObject(SpriteRenderer* frame);  // hidden
    void SetArrowObject(GameObject* arrow);          // hidden
    void SetTrashSign(GameObject* sign);
    void SetBonusPatience(const IntVector3& patience) { bonusCustomerPatienceInSeconds = patience; }
    void SetExtraCoins(int coins) { extraCoins = coins; }
    void SetRoomType(RoomType type) { roomType = type; }
    void SetRoomNo(Vec2 localPosition);

    static void DeclareFields(Fields<RoomNode>& fields);

private:
    void ApplyStateVisuals();
    // While rooms are offered: green and arrow when free, red otherwise.
    void RefreshOfferHighlight();

    // Authored on the room itself.
    std::unique_ptr<BaseNodeAnimations> ownSleepAnimation_;
    std::unique_ptr<BaseNodeAnimations> ownCleaningAnimation_;
    // Given by the upgrade.
    BaseNodeAnimations* upgradeSleepAnimation_ = nullptr;
    BaseNodeAnimations* upgradeCleaningAnimation_ = nullptr;
    std::weak_ptr<void> animationOwner_;
};

}  // namespace bellhop
