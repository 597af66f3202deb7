/*
 * Supplies the station list for the stage before check-out, then sends the guest to the reception
 * exit.
 */
#include "floor/characters/CustomerBeforeCheckOutBehaviour.h"

#include "content/CustomerConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "interfaces/Floor.h"

namespace bellhop {

bool CustomerBeforeCheckOutBehaviour::HasOrder() const {
    return customerConfig && customerConfig->HasBeforeCheckOutOrder();
}

const std::vector<int>& CustomerBeforeCheckOutBehaviour::GetOrder() const {
    return customerConfig ? customerConfig->beforeCheckOutOrder : NoStations();
}

void CustomerBeforeCheckOutBehaviour::EndBehavior() {
    BaseCustomerBehaviour::EndBehavior();
    // Without a customer manager the stage still ends, but no walk to the desk is queued.
    if (ICustomerManager* customers = Customers()) WalkTo(customers->ReceptionExitNode());
}

}  // namespace bellhop
