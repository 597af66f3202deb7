/*
 * Supplies the station list for the stage before check-in, then sends the guest to the reception
 * entrance.
 */
#include "floor/characters/CustomerBeforeCheckInBehaviour.h"

#include "content/CustomerConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "interfaces/Floor.h"

namespace bellhop {

bool CustomerBeforeCheckInBehaviour::HasOrder() const {
    return customerConfig && customerConfig->HasBeforeCheckInOrder();
}

const std::vector<int>& CustomerBeforeCheckInBehaviour::GetOrder() const {
    return customerConfig ? customerConfig->beforeCheckInOrder : NoStations();
}

void CustomerBeforeCheckInBehaviour::EndBehavior() {
    BaseCustomerBehaviour::EndBehavior();
    // Without a customer manager the stage still ends, but no walk to the desk is queued.
    if (ICustomerManager* customers = Customers()) WalkTo(customers->ReceptionEnterNode());
}

}  // namespace bellhop
