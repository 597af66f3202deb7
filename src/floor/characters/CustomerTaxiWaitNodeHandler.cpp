/*
 * Moves a guest through the taxi stand's line and into a taxi. Heading for the stand starts a
 * timed removal from the in-game guests, and arrival hands the stand a boarding callback. Both run
 * later, so they hold the guest by handle and look this handler up through it instead of capturing
 * it.
 */
#include "floor/characters/CustomerTaxiWaitNodeHandler.h"

#include "core/TimedActionRunner.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/TaxiWaitNode.h"
#include "interfaces/Floor.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {

TaxiWaitNode* CustomerTaxiWaitNodeHandler::ConnectedNode() const { return connectedNode_.Get(); }

void CustomerTaxiWaitNodeHandler::SetConnectedNode(TaxiWaitNode* node) { connectedNode_.Reset(node); }

void CustomerTaxiWaitNodeHandler::OnNodeSet(BaseNode* baseNode) {
    auto* stand = dynamic_cast<TaxiWaitNode*>(baseNode);
    connectedNode_.Reset(stand);
    if (stand == nullptr) return;
    stand->SetOnWayCustomer(characterController);
    // Choosing a stand again restarts the two seconds, and stopping the old wait keeps the guest
    // from being removed twice.
    CancelPendingRemoval();
    Handle<CustomerCharacterController> self(characterController);
    if (TimedActionRunner* runner = TimedActionRunner::In(characterController->GetWorld())) {
        waitHandle = runner->Wait(LeaveGameSeconds, [self] {
            CustomerCharacterController* guest = self.Get();
            if (guest == nullptr) return;
            if (auto* handler = guest->GetNodeHelper<CustomerTaxiWaitNodeHandler>(NodeType::TaxiWaitNode)) {
                // The wait has ended, so the handle is cleared before the removal and a later
                // cancel has nothing to stop.
                handler->waitHandle = {};
            }
            if (ICustomerManager* customers = guest->Require<ICustomerManager>())
                customers->RemoveFromInGameCustomer(guest);
        });
    }
}

void CustomerTaxiWaitNodeHandler::OnNodeChange(BaseNode* baseNode) {
    (void)baseNode;
    if (TaxiWaitNode* stand = ConnectedNode()) stand->EnqueueCustomer(characterController);
}

float CustomerTaxiWaitNodeHandler::OnNode(BaseNode* baseNode) {
    // Runs for every arrival, even at a node that is not a taxi stand.
    characterController->BaseOnPathEnd(baseNode);
    if (ConnectedNode() == nullptr) connectedNode_.Reset(dynamic_cast<TaxiWaitNode*>(baseNode));
    if (TaxiWaitNode* stand = ConnectedNode()) {
        stand->JoinOnArrival(characterController);
        Handle<CustomerCharacterController> self(characterController);
        stand->SetDetails([self](ITaxi& taxi, int renderingOrder) {
            // The guest may be gone by the time its taxi comes.
            CustomerCharacterController* guest = self.Get();
            if (guest == nullptr) return;
            if (auto* handler = guest->GetNodeHelper<CustomerTaxiWaitNodeHandler>(NodeType::TaxiWaitNode)) {
                handler->OnTaxiArrived(taxi, renderingOrder);
            }
        });
    }
    return 0.0f;
}

void CustomerTaxiWaitNodeHandler::OnTaxiArrived(ITaxi& taxi, int renderingOrder) {
    CustomerCharacterController* guest = characterController;
    GameObject* seat = taxi.GetSit();
    if (guest == nullptr || guest->Owner() == nullptr) return;
    // A null seat, or the taxi object itself in place of a seat, means there is nowhere to sit,
    // and the guest is hidden instead.
    if (seat != nullptr && seat != taxi.TaxiObject()) {
        guest->Owner()->SetActive(true);
        guest->SetRenderOrder(renderingOrder);
        // It rides away with the taxi.
        guest->Owner()->SetParent(seat, false);
        // Zero in the seat's own space puts the guest exactly on the seat, wherever the taxi is.
        guest->Owner()->transform.localPosition = {};
    } else {
        guest->Owner()->SetActive(false);
    }
    if (TaxiWaitNode* stand = ConnectedNode()) {
        // Done for seated and hidden guests alike, so neither keeps a place in the line.
        stand->DequeueCustomer(guest, false);
        stand->RemoveCustomerFromUnServed(guest);
    }
}

void CustomerTaxiWaitNodeHandler::CancelPendingRemoval() {
    if (waitHandle && characterController != nullptr) characterController->GetWorld().Routines().Stop(waitHandle);
    waitHandle = {};
}

void CustomerTaxiWaitNodeHandler::Reset() {
    // A guest reset within the two seconds is therefore not removed by the old wait.
    CancelPendingRemoval();
    connectedNode_.Reset();
}

}  // namespace bellhop
