/*
 * Takes a guest through a counter's waiting line. OnNodeSet asks the counter for admission,
 * OnNodeChange and OnNode put the guest in line, and OnNode starts the patience timer. Only the
 * guest at the front shows its request; when a guest runs out of patience it leaves the line and
 * PassToNextCustomer makes the new front guest show its own. The line itself belongs to the
 * counter, and this handler keeps just a handle to it.
 */
#include "floor/characters/CustomerProcessNodeHandler.h"

#include "core/IPatienceTimer.h"
#include "core/RenderConstant.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/ProcessNode.h"

namespace bellhop {

ProcessNode* CustomerProcessNodeHandler::ConnectedNode() const { return connectedNode_.Get(); }

void CustomerProcessNodeHandler::SetConnectedNode(ProcessNode* node) { connectedNode_.Reset(node); }

std::string CustomerProcessNodeHandler::RequestPicture(const ProcessNode& counter) {
    const BaseItem* item = counter.Item();
    return item != nullptr ? item->ItemId() : std::string(RenderConstant::TAXI_RENDER);
}

void CustomerProcessNodeHandler::OnNodeSet(BaseNode* baseNode) {
    auto* counter = dynamic_cast<ProcessNode*>(baseNode);
    connectedNode_.Reset(counter);
    if (counter != nullptr) {
        // Admission is decided when the guest is sent, before it walks; an admitted guest is
        // registered with the counter as on its way.
        if (counter->IsEntryValid(characterController)) {
            counter->SetOnWayCustomer(characterController);
        } else {
            // A full counter is skipped, not waited for.
            characterController->ClearPath();
            characterController->MoveNextOrderOfBehavior();
        }
    }
    IsCustomerOnProcessNode = false;
}

void CustomerProcessNodeHandler::OnNodeChange(BaseNode* baseNode) {
    (void)baseNode;
    // Uses the counter recorded by OnNodeSet, not the node passed in.
    if (ProcessNode* counter = ConnectedNode()) counter->EnqueueCustomer(characterController);
}

float CustomerProcessNodeHandler::OnNode(BaseNode* baseNode) {
    CustomerCharacterController* guest = characterController;
    if (ConnectedNode() == nullptr) connectedNode_.Reset(dynamic_cast<ProcessNode*>(baseNode));
    ProcessNode* counter = ConnectedNode();
    // A station that is not a counter gets the guest's ordinary end-of-path handling.
    if (counter == nullptr) return guest->BaseOnPathEnd(baseNode);
    // Joining comes before the look at the front, so a guest that finds the line empty sees itself
    // there and shows its picture at once. One behind others starts its patience now but keeps the
    // picture back until its turn.
    counter->JoinOnArrival(guest);
    const bool showNow = counter->PeekCustomer() == guest;
    IsCustomerOnProcessNode = true;
    guest->StartTimer(
        counter->PatienceTime(), [this] { OnTimeFinish(); }, RequestPicture(*counter), false, showNow, false);
    return 0.0f;
}

void CustomerProcessNodeHandler::StartOrder() {
    if (IPatienceTimer* bubble = characterController->GetTimer()) bubble->ShowItem();
}

void CustomerProcessNodeHandler::OnTimeFinish() {
    CustomerCharacterController* guest = characterController;
    guest->HideTimer();
    if (ProcessNode* counter = ConnectedNode()) {
        // The guest must be out of the line before PassToNextCustomer looks at the front, or it
        // would find this guest again. With A and B waiting, A's timeout leaves B in front and B's
        // bubble shows its item.
        counter->DequeueCustomer(guest, true);
        counter->RemoveCustomerFromUnServed(guest);
    }
    PassToNextCustomer();
    guest->PlaySound(guest->angrySFX);
    // The guest moves on only when the angry animation ends, or immediately if it has no animation
    // driver.
    auto moveOn = [guest] { guest->MoveNextOrderOfBehavior(); };
    if (CustomerAnimationController* driver = guest->GetCustomerAnimationController()) {
        driver->SetAngryAnimation(moveOn);
    } else {
        moveOn();
    }
}

// Also runs when the guest that gave up stood further back; the front guest is then the same as
// before and is just told to show its item again.
void CustomerProcessNodeHandler::PassToNextCustomer() {
    ProcessNode* counter = ConnectedNode();
    CustomerCharacterController* front = counter != nullptr ? counter->PeekCustomer() : nullptr;
    if (front == nullptr) return;
    if (auto* handler = front->GetNodeHelper<CustomerProcessNodeHandler>(NodeType::ProcessNode)) handler->StartOrder();
}

void CustomerProcessNodeHandler::Reset() {
    connectedNode_.Reset();
    IsCustomerOnProcessNode = false;
}

}  // namespace bellhop
