/*
 * Supplies the station list for the stage after check-in and sends the guest to its room when that
 * list is done.
 */
#include "floor/characters/CustomerAfterCheckInBehavior.h"

#include "content/CustomerConfig.h"
#include "floor/characters/CustomerCharacterController.h"

namespace bellhop {

bool CustomerAfterCheckInBehavior::HasOrder() const { return customerConfig && customerConfig->HasAfterCheckInOrder(); }

const std::vector<int>& CustomerAfterCheckInBehavior::GetOrder() const {
    return customerConfig ? customerConfig->afterCheckInOrder : NoStations();
}

// Relies on StartAfterCheckinBehaviour having stored the room before this stage began.
void CustomerAfterCheckInBehavior::EndBehavior() {
    BaseCustomerBehaviour::EndBehavior();
    if (customerCharacterController) customerCharacterController->MoveToAssignRoom();
}

}  // namespace bellhop
