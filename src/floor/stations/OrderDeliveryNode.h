#pragma once
// The point of an order table where the waiter hands over a dish. It holds
// the seated guest's demand and the action to run when the dish arrives; a
// tap on the point itself does nothing (taps go to the table).
//
// Authored fields (component "OrderDeliveryNode"), besides the BaseNode ones
// (nodeType defaults to OrderDeliveryNode):
//   orderNode: path to the object with the table's OrderNode
#include <functional>
#include <string>

#include "floor/stations/BaseNode.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class OrderNode;

class OrderDeliveryNode : public BaseNode {
public:
    OrderDeliveryNode();

    // Fields, in declaration order.
    Handle<OrderNode> orderNode;
    std::string demandItem;
    std::function<void(BaseItem*)> onOrderServed;

    // Properties.
    const std::string& DemandItem() const { return demandItem; }
    OrderNode* GetOrderNode() const { return orderNode.Get(); }
    bool IsItemDemand() const { return !demandItem.empty(); }

    void SetCustomerOrderDemand(const std::string& itemId, std::function<void(BaseItem*)> served);
    // False for no item, no demand or another item. Otherwise runs the served action once (when set),
    // clears it and returns true; the demand itself is cleared by the guest.
    bool ContainsRequiredItem(BaseItem* item);

    void Reset() override;

    static void DeclareFields(Fields<OrderDeliveryNode>& fields);
};

}  // namespace bellhop
