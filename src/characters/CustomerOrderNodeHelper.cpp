/*
 * Runs a guest's stay at a table: walk to the seat, wait, place an order, take the served item or
 * run out of patience, then repeat until the orders are used up. OnNode starts the walk, and
 * OrderItems is the turning point each round comes back to. Most of the steps are callbacks, so
 * currentOrderIndex, connectedNode_ and visit_ carry the state between them. Reset raises visit_,
 * which makes callbacks left over from the earlier visit do nothing.
 */
#include "characters/CustomerOrderNodeHelper.h"

#include <nlohmann/json.hpp>

#include "characters/CustomerAnimationController.h"
#include "characters/CustomerCharacterController.h"
#include "content/ContentTypes.h"
#include "content/CustomerConfig.h"
#include "core/OptionalManagers.h"
#include "floor/BaseItem.h"
#include "floor/OrderNode.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

OrderNode* CustomerOrderNodeHelper::ConnectedNode() const { return connectedNode_.Get(); }
void CustomerOrderNodeHelper::SetConnectedNode(OrderNode* table) { connectedNode_.Reset(table); }

int CustomerOrderNodeHelper::OrderCount() const {
    return customerConfig != nullptr ? customerConfig->order.OrderCount() : 0;
}

// The index moves on when an order is placed, not when it is served. With two orders it is 2 while
// the second is pending, so 2 >= 2 marks that one as the last.
bool CustomerOrderNodeHelper::IsLastOrder() const { return currentOrderIndex >= OrderCount(); }

std::function<void()> CustomerOrderNodeHelper::Guarded(std::function<void()> action) {
    // Timers and animations call back later; a guest reset or destroyed meanwhile ignores them.
    return [guest = Handle<CustomerCharacterController>(characterController), visit = visit_, self = this,
            action = std::move(action)] {
        // The guest handle is tested before visit_ is read through self. A callback made on visit
        // 3 is dropped once Reset has moved the count to 4.
        if (guest && self->visit_ == visit && action) action();
    };
}

void CustomerOrderNodeHelper::PlayReaction(void (CustomerAnimationController::*reaction)(std::function<void()>),
                                           std::function<void()> onDone) {
    CustomerAnimationController* driver =
        characterController != nullptr ? characterController->GetCustomerAnimationController() : nullptr;
    // Without an animation driver the follow-up runs at once; otherwise the guest would never
    // reach the next order.
    if (driver == nullptr) {
        if (onDone) onDone();
        return;
    }
    (driver->*reaction)(Guarded(std::move(onDone)));
}

void CustomerOrderNodeHelper::ClearTableDemand() {
    if (OrderNode* table = connectedNode_.Get()) table->SetCustomerOrderDemand(std::string(), nullptr);
}

// ---- lifecycle ----

void CustomerOrderNodeHelper::Init(CustomerCharacterController* guest) {
    CustomerBaseNodeHandler::Init(guest);
    connectedNode_.Reset();
}

void CustomerOrderNodeHelper::Reset() {
    CustomerBaseNodeHandler::Reset();
    // Outdates the callbacks handed out so far; the two routines below are stopped directly.
    ++visit_;
    if (characterController != nullptr) {
        characterController->StopRoutine(orderWait_);
        characterController->StopRoutine(seatMove_);
    }
    // Must come before the table is let go, because it finds the table through connectedNode_.
    ClearTableDemand();
    connectedNode_.Reset();
}

// ---- arrival ----

void CustomerOrderNodeHelper::OnNodeSet(BaseNode* baseNode) {
    // A node that is not an order table leaves the current connection as it is.
    if (auto* table = dynamic_cast<OrderNode*>(baseNode)) connectedNode_.Reset(table);
}

float CustomerOrderNodeHelper::OnNode(BaseNode* baseNode) {
    CustomerCharacterController* guest = characterController;
    if (guest == nullptr) return 0.0f;
    if (!connectedNode_) connectedNode_.Reset(dynamic_cast<OrderNode*>(baseNode));
    if (animation.IsSet()) {
        if (CustomerAnimationController* driver = guest->GetCustomerAnimationController()) {
            driver->PlayAnimation(animation, {});
        }
    }
    OrderNode* table = connectedNode_.Get();
    if (table != nullptr && table->StayPoint() != nullptr) {
        // Stops an earlier walk first, so two routines never move the guest at the same time.
        guest->StopRoutine(seatMove_);
        seatMove_ = guest->StartRoutine(MoveToStayPoint());
    } else {
        StartOrder();
    }
    return 0.0f;
}

// Looks up the table and seat again each frame, since either may go away during the walk. If the
// seat is gone the guest stops where it stands and ordering still begins.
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
        // Lands exactly on the seat when this step would bring the guest within reach of it. If
        // the reach were 0.05, a step of 0.96 at distance 1 would pass, as 0.96 >= 0.95.
        if (step >= distance - StayPointReach) {
            guest->Owner()->SetWorldPosition(target);
            break;
        }
        // Scales the offset to the length of the step: offset (3, 4) has distance 5, so a step of
        // 1 moves the guest by (0.6, 0.8).
        guest->Owner()->SetWorldPosition(guest->Owner()->WorldPosition() + offset * (step / distance));
        co_await NextFrame();
    }
    seatMove_ = {};
    StartOrder();
}

// ---- orders ----

void CustomerOrderNodeHelper::StartOrder() {
    if (BaseCharacterAnimationController* driver = characterController->AnimationController()) driver->SetIdleState();
    // A guest with nothing to order gets up at once rather than sitting for ever.
    OrderItems();
}

void CustomerOrderNodeHelper::OrderItems() {
    // With two orders, indexes 0 and 1 each place an order and index 2 ends the stay. OrderCount
    // is 0 without a config, so OnOrderPending can rely on having one.
    if (currentOrderIndex < OrderCount()) {
        OnOrderPending();
    } else {
        OnOrdersFinished();
    }
}

void CustomerOrderNodeHelper::OnOrderPending() {
    const CustomerOrder order = customerConfig->order.customerOrderItems[static_cast<size_t>(currentOrderIndex)];
    // The order is captured by value because the wait outlasts this call. This callback has no
    // visit guard; Reset cancels it through orderWait_.
    orderWait_ = characterController->DelayedCall(order.orderInterval, [this, order] {
        orderWait_ = {};
        OnIntervalFinish(order);
    });
}

void CustomerOrderNodeHelper::OnIntervalFinish(const CustomerOrder& order) {
    CustomerCharacterController* guest = characterController;
    OrderNode* table = connectedNode_.Get();
    if (table == nullptr) return;
    // From here the order ends in one of two ways: patience runs out, or the table reports an item
    // served. Each path clears the table's demand before moving on.
    guest->StartTimer(table->BonusCustomerPatienceInSeconds(), Guarded([this] { OnOrderItemWaitFinished(); }),
                      order.itemId, true, true, false);
    // Repeats the checks of Guarded by hand, because this callback takes the served item and
    // Guarded wraps only functions without arguments.
    table->SetCustomerOrderDemand(
        order.itemId, [guarded = Handle<CustomerCharacterController>(guest), visit = visit_, this](BaseItem* item) {
            if (guarded && visit_ == visit) OnOrderServed(item);
        });
    PlayReaction(&CustomerAnimationController::SetHelloAnimation, {});
    ++currentOrderIndex;
}

void CustomerOrderNodeHelper::OnOrderServed(BaseItem* item) {
    CustomerCharacterController* guest = characterController;
    ClearTableDemand();
    if (!orderSuccessSFX.empty()) {
        if (ISoundManager* sound = Presence<ISoundManager>::Get()) sound->PlayOneShot(orderSuccessSFX);
    }
    // Read before HideTimer, while the timer still shows how long the guest waited. A last order
    // served in the red does not count as served, though it is still paid for.
    if (IsLastOrder() && guest->GetTimerState() == TimerState::Red) guest->SetIsLastOrderServed(false);
    guest->HideTimer();
    guest->SpendMoney(item != nullptr ? item->GetUpgradeConfig() : nullptr, ValueType::Cost, 0, true);
    guest->GiveLike();
    // Last, so a reaction that ends at once finds the payment made.
    PlayReaction(&CustomerAnimationController::SetAcceptAnimation, [this] { MoveToNextOrder(); });
}

void CustomerOrderNodeHelper::OnOrderItemWaitFinished() {
    // Guarded because the level manager receives it and may run it after the guest has been reset.
    // A missed order is not asked for again: the index already points at the next one.
    std::function<void()> onPass = Guarded([this] {
        ClearTableDemand();
        if (IsLastOrder()) characterController->SetIsLastOrderServed(false);
        PlayReaction(&CustomerAnimationController::SetAngryAnimation, [this] { MoveToNextOrder(); });
    });
    if (ILevelManager* level = Presence<ILevelManager>::Get()) {
        level->CheckConstrains(ConstraintType::NoOrder, std::move(onPass));
    } else {
        // With no level manager there is no constraint to check, so the guest reacts at once.
        onPass();
    }
}

void CustomerOrderNodeHelper::MoveToNextOrder() { OrderItems(); }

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

void CustomerOrderNodeHelper::Load(const nlohmann::json& json, LoadContext& context, const Component& owner) {
    CustomerBaseNodeHandler::Load(json, context, owner);
    AnimationReference::Read(json, "animation", animation, owner);
    fields::Read(json, "orderSuccessSFX", orderSuccessSFX, owner);
}

}  // namespace bellhop
