/*
 * Steps a guest through a stage's list of station ids, with orderIndex as the position in it.
 * StartBehavior walks to the first station, each MoveToNextOrder to the following one, and running
 * off the end calls the virtual EndBehavior. Init must come first, because walking needs the
 * guest.
 */
#include "floor/characters/BaseCustomerBehaviour.h"

#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/PathManager.h"
#include "interfaces/Floor.h"
#include "platform/Log.h"

namespace bellhop {

void BaseCustomerBehaviour::Init(CustomerCharacterController* guest) {
    customerCharacterController = guest;
    customerConfig = guest ? &guest->GetCustomerConfig() : nullptr;
    orderIndex = 0;
}

void BaseCustomerBehaviour::StartBehavior() {
    isBehaviorActive = true;
    StartOrder();
}

void BaseCustomerBehaviour::EndBehavior() { isBehaviorActive = false; }

// Keeps the guest pointer but drops its config, so Init has to run again before the config is
// used.
void BaseCustomerBehaviour::Reset() {
    customerConfig = nullptr;
    orderIndex = 0;
    isBehaviorActive = false;
}

void BaseCustomerBehaviour::StartOrder() {
    // A stage without stations ends at once, still inside StartBehavior.
    if (!HasOrder()) {
        EndBehavior();
        return;
    }
    const std::vector<int>& order = GetOrder();
    if (orderIndex >= 0 && orderIndex < static_cast<int>(order.size())) {
        WalkToStation(order[static_cast<size_t>(orderIndex)]);
    }
}

void BaseCustomerBehaviour::MoveToNextOrder() {
    ++orderIndex;
    const std::vector<int>& order = GetOrder();
    // With stations {4, 7}, the first call raises the index to 1 and walks to 7; the second raises
    // it to 2, the list size, and ends the stage.
    if (orderIndex >= static_cast<int>(order.size())) {
        EndBehavior();
        return;
    }
    WalkToStation(order[static_cast<size_t>(orderIndex)]);
}

bool BaseCustomerBehaviour::WalkToStation(int nodeId) {
    PathManager* paths = customerCharacterController ? customerCharacterController->Require<PathManager>() : nullptr;
    BaseNode* station = paths ? paths->FindNode(nodeId) : nullptr;
    if (!station) {
        // The stage waits here; a wrong id in the level data must not send the guest elsewhere.
        Log::Warning("Guest stage names station ", nodeId, " but no station carries it");
        return false;
    }
    WalkTo(station);
    return true;
}

void BaseCustomerBehaviour::WalkTo(BaseNode* station) {
    if (customerCharacterController && station) customerCharacterController->SetNode(station);
}

ICustomerManager* BaseCustomerBehaviour::Customers() const {
    return customerCharacterController ? customerCharacterController->Require<ICustomerManager>() : nullptr;
}

const std::vector<int>& BaseCustomerBehaviour::NoStations() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<int> none;
    return none;
}

}  // namespace bellhop
