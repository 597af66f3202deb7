/*
 * Limits who may join a desk's line by comparing the guests already on their way with the line's
 * size; without a queue node both checks refuse.
 */
#include "floor/stations/SingleReceptionRule.h"

#include <nlohmann/json.hpp>

#include "floor/stations/CustomerQueueNode.h"
#include "platform/Fields.h"

namespace bellhop {

bool SingleReceptionRule::EntryRule(const CustomerCharacterController* guest) const {
    (void)guest;
    if (queueNode == nullptr) return false;
    // With a line of 5 and roomSize 2, counts 0 to 2 pass and 3 is refused, while ExitRule still
    // accepts 3 and 4.
    return queueNode->OnWayCustomerCount() < queueNode->QueueSize() - roomSize;
}

bool SingleReceptionRule::ExitRule(const CustomerCharacterController* guest) const {
    (void)guest;
    if (queueNode == nullptr) return false;
    return queueNode->OnWayCustomerCount() < queueNode->QueueSize();
}

void SingleReceptionRule::DeclareFields(Fields<SingleReceptionRule>& fields) {
    fields.Value("roomSize", &SingleReceptionRule::roomSize);
}

}  // namespace bellhop
