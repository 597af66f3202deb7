#pragma once
// A guest at a reception desk line, for check-in and check-out alike. It
// joins the line as it heads for the desk, waits there with its patience
// bubble (the key or its wanted room type for a check-in, money for a
// check-out), pays and leaves happily when the receptionist collects, and
// gives up when its patience runs out: without a room (after the level's
// no-room rule lets it) or without paying.
//
// Authored inline on a guest template:
//   "Reception": {"kind": "CustomerReceptionNodeHandler", "checkInOutSFX": "<sound event>"}
#include <string>

#include "floor/characters/CustomerBaseNodeHandler.h"
#include "floor/characters/NodeStoreHelper.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class ReceptionNode;

class CustomerReceptionNodeHandler : public CustomerBaseNodeHandler, public NodeStoreHelper<ReceptionNode> {
public:
    // After giving up a check-in, the guest waits this long before it leaves.
    static constexpr double GiveUpLeaveSeconds = 3.0;

    std::string checkInOutSFX;
    RoutineHandle waitHandle;  // the pending leave after giving up, on the global runner
    bool IsServedInQueue = false;
    // From arrival at a desk until the guest sets out for another.
    bool IsCustomerOnReception = false;

    ReceptionNode* ConnectedNode() const override;
    void SetConnectedNode(ReceptionNode* node) override;

    void Init(CustomerCharacterController* guest) override;
    float OnNode(BaseNode* baseNode) override;
    void OnNodeSet(BaseNode* baseNode) override;
    void OnNodeChange(BaseNode* baseNode) override;
    void Reset() override;

    // The receptionist collected the check-out payment.
    void OnReceptionMoneyCollected();
    // The desk's patience ran out.
    void OnReceptionWaitFinished();
    // The picture the guest asks with at the desk now.
    std::string RequestPicture() const;

    static void DeclareFields(Fields<CustomerReceptionNodeHandler>& fields);

private:
    void CancelPendingLeave();
    Handle<ReceptionNode> connectedNode_;
};

}  // namespace bellhop
