#pragma once
// What a guest does with its room: takes it at check-in (the room fills, a
// like, the room goal), then, once inside, asks for each of its orders in
// turn after the order's interval with the room's patience, pays for what is
// brought, sleeps for its stay and leaves the room dirty for check-out as
// soon as the check-out line admits it.
//
// Every wait of the stay runs on the guest itself, so a reset or the guest's
// destruction cancels it.
//
// Authored inline on the guest template:
//   "nodeHandlers": { "RoomNode": { "kind": "CustomerRoomNodeHandler",
//                                   "checkInOutSFX": "<event>", "orderSuccessSFX": "<event>" } }
#include <cstdint>
#include <functional>
#include <string>

#include "characters/CustomerBaseNodeHandler.h"
#include "characters/NodeStoreHelper.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class BaseItem;
class CustomerAnimationController;
class RoomNode;
struct CustomerOrder;

class CustomerRoomNodeHandler : public CustomerBaseNodeHandler, public NodeStoreHelper<RoomNode> {
public:
    static constexpr const char* Kind = "CustomerRoomNodeHandler";
    // The sleep picture goes a moment before the guest gets up.
    static constexpr double SleepStopLead = 0.2;

    std::string checkInOutSFX;
    std::string orderSuccessSFX;
    int currentOrderIndex = 0;  // never reset: a guest works through its orders once

    RoomNode* ConnectedNode() const override;
    void SetConnectedNode(RoomNode* room) override;

    void Init(CustomerCharacterController* guest) override;
    void OnNodeSet(BaseNode* baseNode) override;
    float OnNode(BaseNode* baseNode) override;
    void Reset() override;

    void StartOrder();
    void OrderItems();
    void OnOrderPending();
    void OnIntervalFinish(const CustomerOrder& order);
    void OnOrderServed(BaseItem* item);
    void OnOrderItemWaitFinished();
    void MoveToNextOrder();
    void OnOrdersFinished();
    void StartRoomExitProcess();
    void ExitRoom();

    // Whether the guest is asleep in its room or waiting to be let out.
    bool IsStayEnding() const;

    void Load(const nlohmann::json& fields, LoadContext& context, const Component& owner) override;

private:
    bool IsLastOrder() const;
    int OrderCount() const;
    void PlaySound(const std::string& eventName) const;
    void StopStayWaits();
    Routine WaitForExit();
    // Runs `action` only if the guest still exists and has not been reset since.
    std::function<void()> Guarded(std::function<void()> action);
    // A one-off reaction of the guest, then onDone (at once without an animation driver).
    void PlayReaction(void (CustomerAnimationController::*reaction)(std::function<void()>),
                      std::function<void()> onDone);

    Handle<RoomNode> connectedNode_;
    RoutineHandle orderWait_;
    RoutineHandle sleepStopWait_;
    RoutineHandle stayWait_;
    RoutineHandle exitWait_;
    uint64_t stay_ = 0;  // raised by every reset
};

}  // namespace bellhop
