#pragma once
// The receptionist at a service counter: when the counter's front guest
// stands at the counter it works the counter's production time and then the
// counter's completion rule serves that guest; otherwise a puzzled look.
// The counter worked is always the one tapped last.
//
// Authored inline on the receptionist: {"kind": "ReceptionistProcessNodeHandler"}
#include "floor/characters/BaseNodeHandler.h"
#include "floor/characters/NodeStoreHelper.h"
#include "platform/Handle.h"

namespace bellhop {

class ProcessNode;
class ReceptionistController;

class ReceptionistProcessNodeHandler : public BaseNodeHandler<ReceptionistController>,
                                       public NodeStoreHelper<ProcessNode> {
public:
    // Seconds added to the work before the next walk may start.
    static constexpr float AfterWorkWait = 0.1f;

    ProcessNode* ConnectedNode() const override;
    void SetConnectedNode(ProcessNode* node) override;

    float OnNode(BaseNode* baseNode) override;
    void OnNodeSet(BaseNode* baseNode) override;
    void Reset() override;

    void OnWorkFinish();
    // The counter's new front guest shows what it wants.
    void PassToNextCustomer();

private:
    Handle<ProcessNode> connectedNode_;
};

}  // namespace bellhop
