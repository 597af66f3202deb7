/*
 * Serves guests at a counter in three steps. A tap stores the counter, arriving there starts timed
 * work if the front guest is standing at it, and the end of the work lets the counter's completion
 * rule serve whoever is in front. The next guest in line is then asked for an order. The steps
 * share only the stored counter, and each fetches it anew and copes with null.
 */
#include "floor/characters/ReceptionistProcessNodeHandler.h"

#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/CustomerProcessNodeHandler.h"
#include "floor/characters/ReceptionistController.h"
#include "floor/stations/ProcessNode.h"

namespace bellhop {

ProcessNode* ReceptionistProcessNodeHandler::ConnectedNode() const { return connectedNode_.Get(); }

void ReceptionistProcessNodeHandler::SetConnectedNode(ProcessNode* node) { connectedNode_.Reset(node); }

void ReceptionistProcessNodeHandler::OnNodeSet(BaseNode* baseNode) {
    if (auto* counter = dynamic_cast<ProcessNode*>(baseNode)) SetConnectedNode(counter);
}

float ReceptionistProcessNodeHandler::OnNode(BaseNode* baseNode) {
    ProcessNode* counter = ConnectedNode();
    // Without a stored counter, the node just reached is used if it is a ProcessNode.
    if (counter == nullptr) counter = dynamic_cast<ProcessNode*>(baseNode);
    CustomerCharacterController* front = counter != nullptr ? counter->PeekCustomer() : nullptr;
    auto* guestHandler =
        front != nullptr ? front->GetNodeHelper<CustomerProcessNodeHandler>(NodeType::ProcessNode) : nullptr;
    // A non-null guestHandler also proves that front and counter are set, so counter is used below
    // without another check.
    if (guestHandler == nullptr || !guestHandler->IsCustomerOnProcessNode) {
        return characterController->SetQuestionMarkAnimation(baseNode, {});
    }
    const float work = counter->ProductionTime();
    characterController->ShowTimer(work);
    characterController->StartWork(work, [this] { OnWorkFinish(); });
    // With a production time of 2 seconds the caller is told 2.1.
    return work + AfterWorkWait;
}

void ReceptionistProcessNodeHandler::OnWorkFinish() {
    ProcessNode* counter = ConnectedNode();
    if (counter == nullptr) return;
    // Whoever is first now: the guest worked for may have given up meanwhile.
    CustomerCharacterController* front = counter->PeekCustomer();
    if (front != nullptr && counter->ProcessComplete() != nullptr) {
        counter->ProcessComplete()->OnProcessComplete(front, counter);
    }
    PassToNextCustomer();
}

void ReceptionistProcessNodeHandler::PassToNextCustomer() {
    ProcessNode* counter = ConnectedNode();
    // Peeks again because the completion rule may have changed who stands in front.
    CustomerCharacterController* front = counter != nullptr ? counter->PeekCustomer() : nullptr;
    if (front == nullptr) return;
    if (auto* guestHandler = front->GetNodeHelper<CustomerProcessNodeHandler>(NodeType::ProcessNode)) {
        guestHandler->StartOrder();
    }
}

void ReceptionistProcessNodeHandler::Reset() { connectedNode_.Reset(); }

}  // namespace bellhop
