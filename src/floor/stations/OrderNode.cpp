#include "floor/stations/OrderNode.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CharacterManager.h"
#include "floor/stations/OrderDeliveryNode.h"
#include "platform/Fields.h"

namespace bellhop {

OrderNode::OrderNode() { nodeType = NodeType::OrderNode; }

bool OrderNode::IsItemDemand() const {
    const OrderDeliveryNode* point = deliveryNode.Get();
    return point != nullptr && point->IsItemDemand();
}

void OrderNode::SetCustomerOrderDemand(const std::string& itemId, std::function<void(BaseItem*)> onOrderServed) {
    if (OrderDeliveryNode* point = deliveryNode.Get()) point->SetCustomerOrderDemand(itemId, std::move(onOrderServed));
}

void OrderNode::OnItemClick() {
    // The waiter serves at the delivery point, not at the table.
    if (!IsItemDemand()) return;
    if (CharacterManager* characters = Require<CharacterManager>()) characters->SetWaiterNode(deliveryNode.Get());
}

void OrderNode::DeclareFields(Fields<OrderNode>& fields) {
    fields.Base<BaseNode>()
        .Ref("stayPoint", &OrderNode::stayPoint)
        .Ref("deliveryNode", &OrderNode::deliveryNode)
        .Value("bonusCustomerPatienceInSeconds", &OrderNode::bonusCustomerPatienceInSeconds);
}

void OrderNode::OnFieldsLoaded(const nlohmann::json&, LoadContext&) {
    // A delivery point that does not name its table belongs to the table that names it.
    if (OrderDeliveryNode* point = deliveryNode.Get(); point != nullptr && !point->orderNode) {
        point->orderNode.Reset(this);
    }
}

}  // namespace bellhop
