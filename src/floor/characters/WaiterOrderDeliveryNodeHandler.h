#pragma once
// The waiter at an order table's delivery point: it hands over the dish the
// seated guest waits for (left hand first), or, without it, the stations
// that make the dish pulse green and the waiter looks puzzled at its picture.
// With no order waiting it just stands there.
//
// Authored inline on the waiter: {"kind": "WaiterOrderDeliveryNodeHandler"}
#include <functional>

#include "floor/characters/BaseNodeHandler.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class OrderDeliveryNode;
class WaiterCharacterController;

class WaiterOrderDeliveryNodeHandler : public BaseNodeHandler<WaiterCharacterController> {
public:
    Handle<OrderDeliveryNode> orderDeliveryNode;  // the point being served

    float OnNode(BaseNode* baseNode) override;
    void Reset() override;

    // Hands over whichever hand holds what `accepts` takes (left first): the
    // hand is emptied and the item destroyed. False when neither hand does.
    static bool HandOver(WaiterCharacterController& waiter, const std::function<bool(BaseItem*)>& accepts);
};

}  // namespace bellhop
