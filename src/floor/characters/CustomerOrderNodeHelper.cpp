/*
 * Connects the shared ordering loop to an order table. OnNodeSet or OnNode records the table in
 * connectedNode_, OnNode starts the walk to the seat, and the end of that walk calls StartOrder,
 * which hands over to OrderItems in the base class. From then on the base reaches the table
 * through the four overrides HasStation, OrderPatience, SetStationDemand and ClearStationDemand,
 * which all read connectedNode_. The handle is let go when the orders are finished or the guest is
 * reset.
 */
#include "floor/characters/CustomerOrderNodeHelper.h"

#include <nlohmann/json.hpp>

#include "content/ContentTypes.h"
#include "content/CustomerConfig.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/OrderNode.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

OrderNode* CustomerOrderNodeHelper::ConnectedNode() const { return connectedNode_.Get(); }
void CustomerOrderNodeHelper::SetConnectedNode(OrderNode* table) { connectedNode_.Reset(table); }

bool CustomerOrderNodeHelper::HasStation() const { return connectedNode_.Get() != nullptr; }

// Without a table the patience is a zero vector; OnIntervalFinish checks HasStation before it
// asks.
IntVector3 CustomerOrderNodeHelper::OrderPatience() const {
    const OrderNode* table = connectedNode_.Get();
    return table != nullptr ? table->BonusCustomerPatienceInSeconds() : IntVector3{};
}

void CustomerOrderNodeHelper::SetStationDemand(const std::string& itemId, std::function<void(BaseItem*)> served) {
    if (OrderNode* table = connectedNode_.Get()) table->SetCustomerOrderDemand(itemId, std::move(served));
}

void CustomerOrderNodeHelper::ClearStationDemand() { ClearTableDemand(); }

void CustomerOrderNodeHelper::ClearTableDemand() {
    if (OrderNode* table = connectedNode_.Get()) table->SetCustomerOrderDemand(std::string(), nullptr);
}

// ---- lifecycle ----

void CustomerOrderNodeHelper::Init(CustomerCharacterController* guest) {
    CustomerOrderingHandler::Init(guest);
    connectedNode_.Reset();
}

// The demand has to be withdrawn while connectedNode_ still points at the table, so the handle is
// emptied last.
void CustomerOrderNodeHelper::Reset() {
    CustomerOrderingHandler::Reset();
    if (characterController != nullptr) characterController->StopRoutine(seatMove_);
    ClearTableDemand();
    connectedNode_.Reset();
}

// ---- arrival ----

void CustomerOrderNodeHelper::OnNodeSet(BaseNode* baseNode) {
    // A station of another type leaves the recorded table as it was.
    if (auto* table = dynamic_cast<OrderNode*>(baseNode)) connectedNode_.Reset(table);
}

float CustomerOrderNodeHelper::OnNode(BaseNode* baseNode) {
    CustomerCharacterController* guest = characterController;
    if (guest == nullptr) return 0.0f;
    // Covers a guest that arrives without OnNodeSet having recorded a table; one already recorded
    // is kept.
    if (!connectedNode_) connectedNode_.Reset(dynamic_cast<OrderNode*>(baseNode));
    if (animation.IsSet()) {
        if (CustomerAnimationController* driver = guest->GetCustomerAnimationController()) {
            driver->PlayAnimation(animation, {});
        }
    }
    OrderNode* table = connectedNode_.Get();
    if (table != nullptr && table->StayPoint() != nullptr) {
        // A walk still under way is stopped first, so two routines never move the same guest.
        guest->StopRoutine(seatMove_);
        seatMove_ = guest->StartRoutine(MoveToStayPoint());
    } else {
        StartOrder();
    }
    return 0.0f;
}

// Moves the guest in a straight line, a step per frame, and begins ordering on every way out of
// the loop, even when the table or its stay point disappears. The seat is looked up again each
// frame, so a moved seat is followed.
Routine CustomerOrderNodeHelper::MoveToStayPoint() {
    CustomerCharacterController* guest = characterController;
    const float speed = guest->Speed();  // taken once: a booster mid-way does not change this walk
    for (;;) {
        OrderNode* table = connectedNode_.Get();
        GameObject* seat = table != nullptr ? table->StayPoint() : nullptr;
        if (seat == nullptr) break;
        const Vec2 target = seat->WorldPosition();
        const Vec2 offset = target - guest->Owner()->WorldPosition();
        const float distance = offset.Length();
        if (distance <= StayPointReach) break;
        const float step = speed * static_cast<float>(guest->GetWorld().Time().deltaTime);
        // Snaps to the seat when the step would reach or pass it. At speed 150 and 0.02 s a frame
        // the step is 3: from 10 away the guest goes to 7, 4 and 1, then 3 >= 0.9 puts it exactly
        // on the target.
        if (step >= distance - StayPointReach) {
            guest->Owner()->SetWorldPosition(target);
            break;
        }
        // The distance is above StayPointReach here, so the division is never by zero.
        guest->Owner()->SetWorldPosition(guest->Owner()->WorldPosition() + offset * (step / distance));
        co_await NextFrame();
    }
    // Cleared before StartOrder, which can run straight on to OnOrdersFinished, so a Reset reached
    // from there does not try to stop the routine that is still running.
    seatMove_ = {};
    StartOrder();
}

// ---- orders ----

void CustomerOrderNodeHelper::StartOrder() {
    if (BaseCharacterAnimationController* driver = characterController->AnimationController()) driver->SetIdleState();
    // A guest with nothing to order gets up at once rather than sitting for ever.
    OrderItems();
}

void CustomerOrderNodeHelper::OnOrdersFinished() {
    Log::Info("OnOrdersFinished");
    CustomerCharacterController* guest = characterController;
    if (guest == nullptr) return;
    // Done at the table: on to the next station of the stage, as at a service counter. The table
    // is no longer this guest's, so a later reset leaves the next guest's order there alone.
    connectedNode_.Reset();
    guest->MoveNextOrderOfBehavior();
}

// ---- authoring ----

void CustomerOrderNodeHelper::DeclareFields(Fields<CustomerOrderNodeHelper>& fields) {
    fields.Base<CustomerOrderingHandler>()
        .Value("animation", &CustomerOrderNodeHelper::animation)
        .Describe("played on arrival");
}

}  // namespace bellhop
