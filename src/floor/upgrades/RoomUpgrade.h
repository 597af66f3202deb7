#pragma once
// The upgrade component of a room template. Besides the base part it writes
// the level's look and values into its room: closed door, highlight frame and
// arrow (both hidden), trash sign, where the room-number label sits, the
// order patience (the template's plus the level's BonusPatience on green),
// the bonus coins and type, the sleep and cleaning animations, and the
// cleaning time, which is the CompletionTime of the cleaning item's current
// level (the item line, normally "Soap", named by itemUpgradeName) — so a
// raised soap line cleans faster at the next level load.
//
// Door, frame, arrow, trash sign, label position and room type are written
// only when the template has them: a floor may draw those on the station
// itself, and one room line often serves rooms of several types.
//
// Authored fields (component "RoomUpgrade"), besides the BaseUpgrade ones
// (itemUpgradeName names the cleaning item line, e.g. "Soap"):
//   bonusCustomerPatience: [green, yellow, red] seconds; extraCoin
//   sleepAnimation, cleanAnimation: {"kind": ..., ...} station animations (optional)
//   optional: doorObject, doorArrow, trashSigh (paths to objects of the template),
//   doorSelection (path to the frame object, with a SpriteRenderer),
//   roomNoPosition [x, y] (station-local), roomType ("None"|"RoomA"|"RoomB"|"RoomC")
#include <memory>
#include <optional>

#include "content/ContentTypes.h"
#include "core/IntVector3.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/Math.h"

namespace bellhop {

class BaseNodeAnimations;
class RoomNode;
class SpriteRenderer;

class RoomUpgrade : public BaseUpgrade {
public:
    RoomUpgrade();
    ~RoomUpgrade() override;

    Handle<GameObject> doorObject;
    Handle<SpriteRenderer> doorSelection;
    Handle<GameObject> doorArrow;
    Handle<GameObject> trashSigh;
    IntVector3 bonusCustomerPatience;
    int extraCoin = 0;
    std::optional<Vec2> roomNoPosition;
    std::optional<RoomType> roomType;
    std::unique_ptr<BaseNodeAnimations> sleepAnimation;
    std::unique_ptr<BaseNodeAnimations> cleanAnimation;
    Handle<RoomNode> room;

    void Upgrade(BaseNode* station, const std::string& upgradeName) override;

    // Authoring aid: lays out the drawing orders of the template around `order`
    // (frame and particles at order, "Frame" order-1, "Door" order-2, "Door/Tick"
    // as a group at order, the trash sign 1, "Room Inside" 0).
    void SetRenderingOrder(int order);

    static void DeclareFields(Fields<RoomUpgrade>& fields);
};

}  // namespace bellhop
