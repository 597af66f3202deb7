#pragma once
// An order table: a guest sits at its stay point and orders dishes, which the
// waiter hands over at the table's delivery point (OrderDeliveryNode). A tap
// on the table sends the waiter to the delivery point while it has a demand.
// The patience of a guest waiting for its dish comes from the table's
// upgrade (OrderNodeUpgrade).
//
// Authored fields (component "OrderNode"), besides the BaseNode ones
// (nodeType defaults to OrderNode):
//   stayPoint: path to the object where the seated guest stays
//   deliveryNode: path to the object with the table's OrderDeliveryNode
//   bonusCustomerPatienceInSeconds: [green, yellow, red] (usually left to the upgrade)
#include <functional>
#include <string>

#include "core/IntVector3.h"
#include "floor/stations/BaseNode.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class GameObject;
class OrderDeliveryNode;

class OrderNode : public BaseNode {
public:
    OrderNode();

    // Fields, in declaration order.
    Handle<GameObject> stayPoint;
    Handle<OrderDeliveryNode> deliveryNode;
    IntVector3 bonusCustomerPatienceInSeconds{20, 10, 10};

    // Properties.
    GameObject* StayPoint() const { return stayPoint.Get(); }
    const IntVector3& BonusCustomerPatienceInSeconds() const { return bonusCustomerPatienceInSeconds; }
    OrderDeliveryNode* DeliveryNode() const { return deliveryNode.Get(); }
    bool IsItemDemand() const;  // the delivery point has a demand

    void SetBonusPatience(const IntVector3& patience) { bonusCustomerPatienceInSeconds = patience; }
    // Writes the demand and its served action onto the delivery point.
    void SetCustomerOrderDemand(const std::string& itemId, std::function<void(BaseItem*)> onOrderServed);

    void OnItemClick() override;

    static void DeclareFields(Fields<OrderNode>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
};

}  // namespace bellhop
