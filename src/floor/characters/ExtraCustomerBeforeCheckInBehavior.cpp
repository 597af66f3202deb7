/*
 * Supplies a stage that visits the stations of the config's before-check-in order and then walks
 * to the customer manager's initial node.
 */
#include "floor/characters/ExtraCustomerBeforeCheckInBehavior.h"

#include "content/CustomerConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "interfaces/Floor.h"

namespace bellhop {

bool ExtraCustomerBeforeCheckInBehavior::HasOrder() const {
    return customerConfig && customerConfig->HasBeforeCheckInOrder();
}

const std::vector<int>& ExtraCustomerBeforeCheckInBehavior::GetOrder() const {
    // The result is a reference, so a temporary vector here would dangle.
    return customerConfig ? customerConfig->beforeCheckInOrder : NoStations();
}

void ExtraCustomerBeforeCheckInBehavior::EndBehavior() {
    BaseCustomerBehaviour::EndBehavior();
    if (ICustomerManager* customers = Customers()) WalkTo(customers->InitialNode());
}

}  // namespace bellhop
