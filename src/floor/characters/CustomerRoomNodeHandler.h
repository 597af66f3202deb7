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

#include "floor/characters/CustomerOrderingHandler.h"
#include "floor/characters/NodeStoreHelper.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class BaseItem;
class CustomerAnimationController;
class RoomNode;
struct CustomerOrder;

class CustomerRoomNodeHandler : public CustomerOrderingHandler, public NodeStoreHelper<RoomNode> {
public:
    static constexpr const char* Kind = "CustomerRoomNodeHandler";
    // The sleep picture goes a moment before the guest gets up.
    static constexpr double SleepStopLead = 0.2;

    std::string checkInOutSFX;

    RoomNode* ConnectedNode() const override;
    void SetConnectedNode(RoomNode* room) override;

    void Init(CustomerCharacterController* guest) override;
    void OnNodeSet(BaseNode* baseNode) override;
    float OnNode(BaseNode* baseNode) override;
    void Reset() override;

    void StartOrder();
    void MoveToNextOrder() override;
    void OnOrdersFinished() override;
    void StartRoomExitProcess();
    void ExitRoom();

    // Whether the guest is asleep in its room or waiting to be let out.
    bool IsStayEnding() const;

    static void DeclareFields(Fields<CustomerRoomNodeHandler>& fields);

protected:
    bool HasStation() const override;
    IntVector3 OrderPatience() const override;
    void SetStationDemand(const std::string& itemId, std::function<void(BaseItem*)> served) override;
    void ClearStationDemand() override;

private:
    void StopStayWaits();
    Routine WaitForExit();

    Handle<RoomNode> connectedNode_;
    RoutineHandle sleepStopWait_;
    RoutineHandle stayWait_;
    RoutineHandle exitWait_;
};

}  // namespace bellhop
