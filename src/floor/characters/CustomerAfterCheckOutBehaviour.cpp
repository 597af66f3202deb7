/*
 * Supplies the station list for the last stage, then sends the guest to the exit.
 */
#include "floor/characters/CustomerAfterCheckOutBehaviour.h"

#include "content/CustomerConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "interfaces/Floor.h"

namespace bellhop {

bool CustomerAfterCheckOutBehaviour::HasOrder() const {
    return customerConfig && customerConfig->HasAfterCheckOutOrder();
}

const std::vector<int>& CustomerAfterCheckOutBehaviour::GetOrder() const {
    return customerConfig ? customerConfig->afterCheckOutOrder : NoStations();
}

void CustomerAfterCheckOutBehaviour::EndBehavior() {
    BaseCustomerBehaviour::EndBehavior();
    ICustomerManager* customers = Customers();
    // Without a customer manager the stage still ends, but the guest neither walks out nor is
    // taken off the in-game list.
    if (!customers) return;
    WalkTo(customers->ExitNode());
    customers->RemoveFromInGameCustomer(customerCharacterController);
}

}  // namespace bellhop
