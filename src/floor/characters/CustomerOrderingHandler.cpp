/*
 * Drives a guest's orders as a loop of callbacks. OrderItems starts the interval wait,
 * OnIntervalFinish opens the request with a patience timer and a station demand, and either
 * OnOrderServed or OnOrderItemWaitFinished closes it. Both play a reaction whose end calls
 * MoveToNextOrder and so OrderItems again, until currentOrderIndex reaches the order count and
 * OnOrdersFinished takes over. visit_ ties the timer, demand and reaction callbacks to the visit
 * that created them.
 */
#include "floor/characters/CustomerOrderingHandler.h"

#include <nlohmann/json.hpp>

#include "content/ContentTypes.h"
#include "content/CustomerConfig.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/Handle.h"

namespace bellhop {

int CustomerOrderingHandler::OrderCount() const {
    return customerConfig != nullptr ? customerConfig->order.OrderCount() : 0;
}

// The index is raised as soon as a request opens, so this is true while the last order is still
// waiting. With two orders it goes from 1 to 2 when the second is asked for, and 2 >= 2 holds.
bool CustomerOrderingHandler::IsLastOrder() const { return currentOrderIndex >= OrderCount(); }

void CustomerOrderingHandler::PlaySound(const std::string& eventName) const {
    if (eventName.empty()) return;
    if (ISoundManager* sound = characterController->Optional<ISoundManager>()) sound->PlayOneShot(eventName);
}

// Remembers the current visit_ and compares it when called: a callback made at visit 3 does
// nothing once Reset has raised it to 4. The guest handle is tested first, so self is read only
// while the guest exists. An empty action is accepted and ignored.
std::function<void()> CustomerOrderingHandler::Guarded(std::function<void()> action) {
    return [guest = Handle<CustomerCharacterController>(characterController), visit = visit_, self = this,
            action = std::move(action)] {
        if (guest && self->visit_ == visit && action) action();
    };
}

void CustomerOrderingHandler::PlayReaction(void (CustomerAnimationController::*reaction)(std::function<void()>),
                                           std::function<void()> onDone) {
    CustomerAnimationController* driver =
        characterController != nullptr ? characterController->GetCustomerAnimationController() : nullptr;
    // With no driver onDone runs inside this call, so callers must have finished their own work
    // before they get here.
    if (driver == nullptr) {
        if (onDone) onDone();
        return;
    }
    (driver->*reaction)(Guarded(std::move(onDone)));
}

void CustomerOrderingHandler::Reset() {
    CustomerBaseNodeHandler::Reset();
    // Outdates every guarded callback already handed out; the interval wait is not guarded and is
    // stopped through its handle instead.
    ++visit_;
    if (characterController != nullptr) characterController->StopRoutine(orderWait_);
}

void CustomerOrderingHandler::OrderItems() {
    if (currentOrderIndex < OrderCount()) {
        OnOrderPending();
    } else {
        OnOrdersFinished();
    }
}

void CustomerOrderingHandler::OnOrderPending() {
    // Needs currentOrderIndex below OrderCount(), which OrderItems has checked. The order is
    // copied so that the delayed callback holds its own.
    const CustomerOrder order = customerConfig->order.customerOrderItems[static_cast<size_t>(currentOrderIndex)];
    orderWait_ = characterController->After(order.orderInterval, RoutineClock::Game, [this, order] {
        orderWait_ = {};
        OnIntervalFinish(order);
    });
}

void CustomerOrderingHandler::OnIntervalFinish(const CustomerOrder& order) {
    CustomerCharacterController* guest = characterController;
    if (!HasStation()) return;
    // The bubble finds the picture by the item's name.
    guest->StartTimer(OrderPatience(), Guarded([this] { OnOrderItemWaitFinished(); }), order.itemId, true, true, false);
    // The same check as Guarded, written out because this callback takes the item as an argument.
    SetStationDemand(order.itemId,
                     [guarded = Handle<CustomerCharacterController>(guest), visit = visit_, this](BaseItem* item) {
                         if (guarded && visit_ == visit) OnOrderServed(item);
                     });
    PlayReaction(&CustomerAnimationController::SetHelloAnimation, {});
    ++currentOrderIndex;
}

void CustomerOrderingHandler::OnOrderServed(BaseItem* item) {
    CustomerCharacterController* guest = characterController;
    // Withdrawn first, so the table or room no longer asks for this order while the reaction
    // plays.
    ClearStationDemand();
    PlaySound(orderSuccessSFX);
    // The timer state is read before HideTimer. A last order brought while the timer is red is
    // recorded as not served, though the guest still pays and likes it.
    if (IsLastOrder() && guest->GetTimerState() == TimerState::Red) guest->SetIsLastOrderServed(false);
    guest->HideTimer();
    guest->SpendMoney(item != nullptr ? item->GetUpgradeConfig() : nullptr, ValueType::Cost, 0, true);
    guest->GiveLike();
    // Last, so a reaction that ends at once finds the payment made.
    PlayReaction(&CustomerAnimationController::SetAcceptAnimation, [this] { MoveToNextOrder(); });
}

void CustomerOrderingHandler::OnOrderItemWaitFinished() {
    // Guarded because the level receives it as a callback and may run it after the guest has been
    // reset.
    std::function<void()> onPass = Guarded([this] {
        ClearStationDemand();
        if (IsLastOrder()) characterController->SetIsLastOrderServed(false);
        PlaySound(characterController->angrySFX);
        PlayReaction(&CustomerAnimationController::SetAngryAnimation, [this] { MoveToNextOrder(); });
    });
    if (ILevelManager* level = characterController->Require<ILevelManager>()) {
        level->CheckConstraints(ConstraintIcon::NoOrder, std::move(onPass));
    } else {
        onPass();
    }
}

void CustomerOrderingHandler::DeclareFields(Fields<CustomerOrderingHandler>& fields) {
    fields.Value("orderSuccessSFX", &CustomerOrderingHandler::orderSuccessSFX);
}

}  // namespace bellhop
