/*
 * Supplies a guest's stations before check-in and sends the guest to the reception entrance when
 * that stage ends.
 */
#include "characters/CustomerBeforeCheckInBehaviour.h"

#include "characters/CustomerCharacterController.h"
#include "content/CustomerConfig.h"
#include "core/OptionalManagers.h"

namespace bellhop {

bool CustomerBeforeCheckInBehaviour::HasOrder() const {
    return customerConfig && customerConfig->HasBeforeCheckInOrder();
}

const std::vector<int>& CustomerBeforeCheckInBehaviour::GetOrder() const {
    // Returns a reference, so a guest without a config gets the shared empty list, not a
    // temporary.
    return customerConfig ? customerConfig->beforeCheckInOrder : NoStations();
}

void CustomerBeforeCheckInBehaviour::EndBehavior() {
    BaseCustomerBehaviour::EndBehavior();
    // Without a customer manager the stage still ends, but no walk begins.
    if (ICustomerManager* customers = Customers()) WalkTo(customers->ReceptionEnterNode());
}

}  // namespace bellhop
