#pragma once
// A guest at the taxi stand: it joins the stand's line, is counted out of
// the level's guests two seconds after setting off, waits for a taxi and
// rides away in one of its seats (or simply goes when the taxi is full).
//
// Authored inline on a guest template: "TaxiWaitNode": {"kind": "CustomerTaxiWaitNodeHandler"}
#include "floor/characters/CustomerBaseNodeHandler.h"
#include "floor/characters/NodeStoreHelper.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class ITaxi;
class TaxiWaitNode;

class CustomerTaxiWaitNodeHandler : public CustomerBaseNodeHandler, public NodeStoreHelper<TaxiWaitNode> {
public:
    // After setting off for the stand, the guest no longer counts as in play.
    static constexpr double LeaveGameSeconds = 2.0;

    RoutineHandle waitHandle;  // the pending removal, on the global runner

    TaxiWaitNode* ConnectedNode() const override;
    void SetConnectedNode(TaxiWaitNode* node) override;

    float OnNode(BaseNode* baseNode) override;
    void OnNodeSet(BaseNode* baseNode) override;
    void OnNodeChange(BaseNode* baseNode) override;
    void Reset() override;

    // The taxi stands at the stand: board it.
    void OnTaxiArrived(ITaxi& taxi, int renderingOrder);

private:
    void CancelPendingRemoval();
    Handle<TaxiWaitNode> connectedNode_;
};

}  // namespace bellhop
