#include "floor/stations/SingleReceptionRule.h"

#include <nlohmann/json.hpp>

#include "floor/stations/CustomerQueueNode.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

bool SingleReceptionRule::EntryRule(const CustomerCharacterController* guest) const {
    (void)guest;
    if (queueNode == nullptr) return false;
    return queueNode->OnWayCustomerCount() < queueNode->QueueSize() - roomSize;
}

bool SingleReceptionRule::ExitRule(const CustomerCharacterController* guest) const {
    (void)guest;
    if (queueNode == nullptr) return false;
    return queueNode->OnWayCustomerCount() < queueNode->QueueSize();
}

void SingleReceptionRule::Load(const nlohmann::json& fields, LoadContext& context, const Component& owner) {
    BaseQueueRule::Load(fields, context, owner);
    fields::Read(fields, "roomSize", roomSize, owner);
}

}  // namespace bellhop
