/*
 * Finishes a guest's visit to a counter by choosing where the guest goes next and settling the
 * bill. OnProcessComplete looks up the node with taxiNodeId, falls back to the exit node, and then
 * calls PayAndLeaveCounter. That function is free-standing so that other completions can share the
 * same ending.
 */
#include "floor/stations/TextProcess.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/ProcessNode.h"
#include "interfaces/Floor.h"
#include "platform/Fields.h"

namespace bellhop {

void PayAndLeaveCounter(CustomerCharacterController* guest, ProcessNode* processNode) {
    guest->GiveLike();
    // A counter without an upgrade line has no price.
    if (const UpgradeConfig* price = processNode->GetUpgradeConfig()) {
        guest->SpendMoney(price, ValueType::Cost, 0, false);
    }
    processNode->DequeueCustomer(guest, true);
    processNode->RemoveCustomerFromUnServed(guest);
}

void TextProcess::OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) {
    // Leaves before anything changes, since both pointers are dereferenced below.
    if (guest == nullptr || processNode == nullptr) return;
    guest->HideTimer();
    BaseNode* destination = nullptr;
    if (PathManager* registry = guest->Require<PathManager>()) destination = registry->FindNode(taxiNodeId);
    if (destination == nullptr) {
        if (const ICustomerManager* customers = guest->Require<ICustomerManager>()) destination = customers->ExitNode();
    }
    // The guest is given its next node before being dequeued. With neither a stand nor an exit, it
    // keeps its node but still pays and leaves the line.
    if (destination != nullptr) guest->SetNode(destination);
    PayAndLeaveCounter(guest, processNode);
}

void TextProcess::DeclareFields(Fields<TextProcess>& fields) {
    fields.Value("texiNodeId", &TextProcess::taxiNodeId).Describe("the taxi stand the served guest walks to");
}

}  // namespace bellhop
