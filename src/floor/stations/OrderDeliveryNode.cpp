#include "floor/stations/OrderDeliveryNode.h"

#include <nlohmann/json.hpp>

#include "floor/stations/BaseItem.h"
#include "floor/stations/OrderNode.h"
#include "platform/Fields.h"

namespace bellhop {

OrderDeliveryNode::OrderDeliveryNode() { nodeType = NodeType::OrderDeliveryNode; }

void OrderDeliveryNode::SetCustomerOrderDemand(const std::string& itemId, std::function<void(BaseItem*)> served) {
    demandItem = itemId;
    onOrderServed = std::move(served);
}

bool OrderDeliveryNode::ContainsRequiredItem(BaseItem* item) {
    if (item == nullptr || demandItem.empty() || item->ItemId() != demandItem) return false;
    // Taken out first: the action usually clears the demand, and a second hand-over must not pay twice.
    std::function<void(BaseItem*)> served = std::move(onOrderServed);
    onOrderServed = nullptr;
    if (served) served(item);
    return true;
}

void OrderDeliveryNode::Reset() {
    BaseNode::Reset();
    // The seated guest is reset with the level; its order goes with it.
    demandItem.clear();
    onOrderServed = nullptr;
}

void OrderDeliveryNode::DeclareFields(Fields<OrderDeliveryNode>& fields) {
    fields.Base<BaseNode>().Ref("orderNode", &OrderDeliveryNode::orderNode);
}

}  // namespace bellhop
