#pragma once
// What a guest does at an order table: it sits down (walking to the table's
// stay point), orders each of its dishes in turn after the order's interval
// with the table's patience, pays for what is brought and, after its last
// order (served or missed), gets up and goes on to the next station of its
// stage.
//
// Every wait runs on the guest itself, so a reset or the guest's destruction
// cancels it.
//
// Authored inline on the guest template:
//   "nodeHandlers": { "OrderNode": { "kind": "CustomerOrderNodeHelper",
//                                    "animation": <animation reference>, "orderSuccessSFX": "<event>" } }
#include <cstdint>
#include <functional>
#include <string>

#include "floor/characters/AnimationReference.h"
#include "floor/characters/CustomerOrderingHandler.h"
#include "floor/characters/NodeStoreHelper.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class BaseItem;
class CustomerAnimationController;
class OrderNode;
struct CustomerOrder;

class CustomerOrderNodeHelper : public CustomerOrderingHandler, public NodeStoreHelper<OrderNode> {
public:
    static constexpr const char* Kind = "CustomerOrderNodeHelper";
    // The seated guest is there once this close to the stay point.
    static constexpr float StayPointReach = 0.1f;

    AnimationReference animation;  // played on arrival

    OrderNode* ConnectedNode() const override;
    void SetConnectedNode(OrderNode* table) override;

    void Init(CustomerCharacterController* guest) override;
    void OnNodeSet(BaseNode* baseNode) override;
    float OnNode(BaseNode* baseNode) override;
    void Reset() override;

    void StartOrder();
    void OnOrdersFinished() override;

    static void DeclareFields(Fields<CustomerOrderNodeHelper>& fields);

protected:
    bool HasStation() const override;
    IntVector3 OrderPatience() const override;
    void SetStationDemand(const std::string& itemId, std::function<void(BaseItem*)> served) override;
    void ClearStationDemand() override;

private:
    void ClearTableDemand();
    Routine MoveToStayPoint();

    Handle<OrderNode> connectedNode_;
    RoutineHandle seatMove_;
};

}  // namespace bellhop
