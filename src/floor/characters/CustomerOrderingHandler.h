#pragma once
// What a room and an order table share: the guest asks for each of its
// orders in turn after the order's interval, with the station's patience,
// pays for what is brought (and likes it), and shrugs off what never comes
// unless the level forbids missed orders. The station's side (its patience,
// its demand, what follows an order) is the subclass's.
//
// Timers, animations and the station call back later; a guest that was reset
// or destroyed meanwhile ignores them (see Guarded).
#include <cstdint>
#include <functional>
#include <string>

#include "core/IntVector3.h"
#include "floor/characters/CustomerBaseNodeHandler.h"
#include "platform/Routine.h"

namespace bellhop {

class BaseItem;
class CustomerAnimationController;
struct CustomerOrder;

class CustomerOrderingHandler : public CustomerBaseNodeHandler {
public:
    std::string orderSuccessSFX;
    int currentOrderIndex = 0;  // never reset: a guest works through its orders once

    void OrderItems();
    void OnOrderPending();
    void OnIntervalFinish(const CustomerOrder& order);
    void OnOrderServed(BaseItem* item);
    void OnOrderItemWaitFinished();
    virtual void MoveToNextOrder() { OrderItems(); }
    virtual void OnOrdersFinished() = 0;

    void Reset() override;
    static void DeclareFields(Fields<CustomerOrderingHandler>& fields);

protected:
    // The station's side of an order.
    virtual bool HasStation() const = 0;
    virtual IntVector3 OrderPatience() const = 0;
    virtual void SetStationDemand(const std::string& itemId, std::function<void(BaseItem*)> served) = 0;
    // The request is over, served or missed.
    virtual void ClearStationDemand() = 0;

    bool IsLastOrder() const;
    int OrderCount() const;
    void PlaySound(const std::string& eventName) const;
    // Runs `action` only if the guest still exists and has not been reset since.
    std::function<void()> Guarded(std::function<void()> action);
    // A one-off reaction of the guest, then onDone (at once without an animation driver).
    void PlayReaction(void (CustomerAnimationController::*reaction)(std::function<void()>),
                      std::function<void()> onDone);

    RoutineHandle orderWait_;
    uint64_t visit_ = 0;  // raised by every reset
};

}  // namespace bellhop
