#pragma once
// A guest at a service counter: it heads for the counter only when the
// counter admits it (otherwise it skips to its next station), joins the
// line, waits with its patience bubble showing the counter's item (or a
// taxi), and gives up angrily when patience runs out. What it gets once
// served is the counter's completion rule.
//
// Authored inline on a guest template: "ProcessNode": {"kind": "CustomerProcessNodeHandler"}
#include <string>

#include "floor/characters/CustomerBaseNodeHandler.h"
#include "floor/characters/NodeStoreHelper.h"
#include "platform/Handle.h"

namespace bellhop {

class ProcessNode;

class CustomerProcessNodeHandler : public CustomerBaseNodeHandler, public NodeStoreHelper<ProcessNode> {
public:
    // From arrival at the counter until the guest is sent to another.
    bool IsCustomerOnProcessNode = false;

    ProcessNode* ConnectedNode() const override;
    void SetConnectedNode(ProcessNode* node) override;

    float OnNode(BaseNode* baseNode) override;
    void OnNodeSet(BaseNode* baseNode) override;
    void OnNodeChange(BaseNode* baseNode) override;
    void Reset() override;

    // Shows the request in the bubble (the guest's turn has come).
    void StartOrder();
    // The counter's patience ran out.
    void OnTimeFinish();
    void PassToNextCustomer();
    // What the guest asks for at `counter`.
    static std::string RequestPicture(const ProcessNode& counter);

private:
    Handle<ProcessNode> connectedNode_;
};

}  // namespace bellhop
