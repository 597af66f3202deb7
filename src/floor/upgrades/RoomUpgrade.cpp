/*
 * Writes a room level's look and values into its RoomNode, and can lay out the template's drawing
 * orders. Upgrade runs the base part, remembers the room, then passes on the values; optional
 * parts are skipped when absent, so what the room already has stays. SetRenderingOrder is
 * separate: it works on the template's own objects and needs no room.
 */
#include "floor/upgrades/RoomUpgrade.h"

#include <nlohmann/json.hpp>

#include "floor/stations/BaseNodeAnimations.h"
#include "floor/stations/RoomNode.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {
namespace {

// Sets the renderers on this object only, not those of its children. A null object is accepted, so
// callers can pass a failed Find directly.
void SetOrderOf(GameObject* object, int order) {
    if (object == nullptr) return;
    for (Renderer* renderer : object->GetComponents<Renderer>()) renderer->sortingOrder = order;
}

}  // namespace

RoomUpgrade::RoomUpgrade() = default;
RoomUpgrade::~RoomUpgrade() = default;

void RoomUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* target = dynamic_cast<RoomNode*>(station);
    // Done before the check, so a station that is not a room does not leave an earlier room in the
    // handle.
    room.Reset(target);
    if (target == nullptr) {
        Log::Warning("RoomUpgrade ", Owner() ? Owner()->Name() : std::string("?"), " is not on a room");
        return;
    }
    // The cleaning item's line, not the room's, sets how long cleaning takes.
    if (const UpgradeConfig* cleaning = ItemUpgradeConfig()) {
        target->SetCleanTime(cleaning->GetUpgradeValue(ValueType::CompletionTime).value);
    } else if (!itemUpgradeName.empty()) {
        // Only a named line without a current level is worth a warning. With no name the room just
        // keeps its cleaning time.
        Log::Warning("Room ", target->NodeId(), ": no ", itemUpgradeName, " level to take the cleaning time from");
    }
    if (GameObject* door = doorObject.Get()) target->SetDoorObject(door);
    // The bonus is added to a copy, so that calling Upgrade again starts from the authored
    // patience.
    IntVector3 patience = bonusCustomerPatience;
    patience.green += GetUpgradeValue(ValueType::BonusPatience).value;
    target->SetBonusPatience(patience);
    if (SpriteRenderer* frame = doorSelection.Get()) target->SetSelectionObject(frame);
    target->SetExtraCoins(extraCoin);
    if (roomType) target->SetRoomType(*roomType);
    if (roomNoPosition) target->SetRoomNo(*roomNoPosition);
    if (GameObject* arrow = doorArrow.Get()) target->SetArrowObject(arrow);
    // The room gets raw pointers while this component keeps ownership; either one is null when
    // that animation was not authored.
    target->SetAnimations(sleepAnimation.get(), cleanAnimation.get(), *this);
    if (GameObject* sign = trashSigh.Get()) target->SetTrashSign(sign);
}

void RoomUpgrade::SetRenderingOrder(int order) {
    GameObject* root = Owner();
    if (root == nullptr) return;
    if (SpriteRenderer* frame = doorSelection.Get()) frame->sortingOrder = order;
    // The true argument also takes in inactive children, so effects that are switched off get the
    // order too.
    for (ParticleSystem* particles : root->GetComponentsInChildren<ParticleSystem>(true)) {
        particles->sortingOrder = order;
    }
    // With order 10 the frame object draws at 9 and the door at 8, both behind the highlight at
    // 10.
    SetOrderOf(root->Find("Frame"), order - 1);
    SetOrderOf(root->Find("Door"), order - 2);
    if (GameObject* tick = root->Find("Door/Tick")) {
        // The group is added when missing, so the tick sorts as one unit at this order, above the
        // door it hangs under.
        SortingGroup* group = tick->GetComponent<SortingGroup>();
        if (group == nullptr) group = tick->AddComponent<SortingGroup>();
        group->sortingOrder = order;
    }
    // The last two orders are fixed and do not move with the argument.
    SetOrderOf(trashSigh.Get(), 1);
    SetOrderOf(root->Find("Room Inside"), 0);
}

void RoomUpgrade::DeclareFields(Fields<RoomUpgrade>& fields) {
    fields.Base<BaseUpgrade>()
        .Ref("doorObject", &RoomUpgrade::doorObject)
        .Ref("doorSelection", &RoomUpgrade::doorSelection)
        .Ref("doorArrow", &RoomUpgrade::doorArrow)
        .Ref("trashSigh", &RoomUpgrade::trashSigh)
        .Value("bonusCustomerPatience", &RoomUpgrade::bonusCustomerPatience)
        .Value("extraCoin", &RoomUpgrade::extraCoin)
        .Value("roomNoPosition", &RoomUpgrade::roomNoPosition)
        .Value("roomType", &RoomUpgrade::roomType)
        .Value("sleepAnimation", &RoomUpgrade::sleepAnimation)
        .Value("cleanAnimation", &RoomUpgrade::cleanAnimation);
}

}  // namespace bellhop
