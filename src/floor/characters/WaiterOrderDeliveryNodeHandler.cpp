/*
 * Settles an arrival at an order table in one call, without any timed work. OnNode first rules out
 * a point with no order, then lets HandOver try both hands, and falls back to the puzzled look
 * when neither is accepted. HandOver is static and takes its test as a parameter, so the room
 * handler uses it too.
 */
#include "floor/characters/WaiterOrderDeliveryNodeHandler.h"

#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "floor/stations/PathManager.h"

namespace bellhop {

bool WaiterOrderDeliveryNodeHandler::HandOver(WaiterCharacterController& waiter,
                                              const std::function<bool(BaseItem*)>& accepts) {
    BaseItem* item = nullptr;
    // The test may do more than compare, as a match can serve the guest, so it stops at the first
    // accepted item: with a matching dish in both hands, only the left one goes.
    if (BaseItem* left = waiter.LeftHand(); left != nullptr && accepts(left)) {
        item = left;
        waiter.SetLeftHand(nullptr);
    } else if (BaseItem* right = waiter.RightHand(); right != nullptr && accepts(right)) {
        item = right;
        waiter.SetRightHand(nullptr);
    }
    if (item == nullptr) return false;
    item->RemoveItem();
    return true;
}

float WaiterOrderDeliveryNodeHandler::OnNode(BaseNode* baseNode) {
    WaiterCharacterController* waiter = characterController;
    auto* point = dynamic_cast<OrderDeliveryNode*>(baseNode);
    orderDeliveryNode.Reset(point);
    if (point == nullptr || !point->IsItemDemand()) {
        waiter->SetIdleAnimation();
        return 0.0f;
    }
    // The point runs the guest's served action when the item matches.
    if (HandOver(*waiter, [point](BaseItem* item) { return point->ContainsRequiredItem(item); })) {
        waiter->SetIdleAnimation();
        return 0.0f;
    }
    const std::string wanted = point->DemandItem();
    if (PathManager* paths = waiter->Require<PathManager>()) paths->ShowGreenIndicator(wanted);
    waiter->SetQuestionMarkAnimation(baseNode, wanted);
    return 0.0f;
}

void WaiterOrderDeliveryNodeHandler::Reset() { orderDeliveryNode.Reset(); }

}  // namespace bellhop
