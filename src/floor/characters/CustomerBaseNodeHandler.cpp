/*
 * Ties a station handler to its guest and points at that guest's own config, or at nothing without
 * a guest.
 */
#include "floor/characters/CustomerBaseNodeHandler.h"

#include "floor/characters/CustomerCharacterController.h"

namespace bellhop {

void CustomerBaseNodeHandler::Init(CustomerCharacterController* guest) {
    BaseNodeHandler<CustomerCharacterController>::Init(guest);
    customerConfig = guest ? &guest->GetCustomerConfig() : nullptr;
}

}  // namespace bellhop
