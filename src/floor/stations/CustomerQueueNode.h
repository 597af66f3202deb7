#pragma once
// A straight line of standing places where guests wait: the taxi stand, the
// reception desks and the service counters. It knows the guests on their way
// (what the capacity counts), the guests in the line front first (a guest's
// index is its place), and those still waiting for service, in order of
// entry. When a guest leaves, the line steps up, one guest after another.
// An optional admission rule decides whether one more guest may head for it.
//
// Authored fields (component "CustomerQueueNode" or a subclass), besides the station ones:
//   startPoint: [x, y] world position of the first place (default: the station's position)
//   customerDistance: x offset from one place to the next (negative grows left)
//   queueSize: how many guests may be on their way to or in the line
//   queueRule: {"kind": "SingleReceptionRule", "roomSize": n} (optional)
#include <memory>
#include <vector>

#include "floor/stations/BaseNode.h"
#include "floor/stations/BaseQueueRule.h"
#include "floor/stations/ICustomerQueue.h"

namespace bellhop {

class CustomerCharacterController;

class CustomerQueueNode : public BaseNode, public ICustomerQueue {
public:
    using GuestList = std::vector<Handle<CustomerCharacterController>>;

    // Seconds between two guests stepping up.
    static constexpr float StepUpMinSeconds = 0.18f;
    static constexpr float StepUpMaxSeconds = 0.25f;
    // Distance at which a guest counts as standing at its place.
    static constexpr float PlaceArrivalDistance = 0.1f;

    CustomerQueueNode();
    ~CustomerQueueNode() override;

    // Fields, in declaration order.
    Vec2 startPoint;
    float customerDistance = -60.0f;
    int queueSize = 5;
    std::unique_ptr<BaseQueueRule> queueRule;
    GuestList customerQueue;     // in the line, front first
    GuestList unServedCustomer;  // not yet served; the first is being served
    GuestList onWayCustomer;     // assigned: walking to it or in it
    RoutineHandle forwardSequence;

    const GuestList& OnWayCustomer() const { return onWayCustomer; }
    // Guests still alive among those on their way.
    int OnWayCustomerCount() const;
    int QueueSize() const { return queueSize; }
    // Where place `slot` stands.
    Vec2 PlacePosition(int slot) const;

    // Queue operations, in slot order (after the station's).
    virtual void EnqueueCustomer(CustomerCharacterController* guest);
    virtual bool IsServed(const CustomerCharacterController* guest) const;
    void RemoveCustomerFromUnServed(CustomerCharacterController* guest) override;
    void PassTurnToNextCustomer() override;
    void DequeueCustomer(CustomerCharacterController* guest, bool forwardCustomer) override;
    // The first guest still waiting for service, or nullptr.
    CustomerCharacterController* PeekCustomer() override;
    virtual bool IsEntryValid(CustomerCharacterController* guest);
    bool IsExitValid(CustomerCharacterController* guest) override;
    virtual void SetOnWayCustomer(CustomerCharacterController* guest);
    // PeekCustomer for readers that may not change the line.
    CustomerCharacterController* FrontCustomer() const;

    // The drawing order a guest takes when it joins: later guests go behind.
    int GetRenderingOrder() const;
    // The step-up: restarts from the front.
    void ForwardCustomerList();
    bool IsInQueue(const CustomerCharacterController* guest) const;
    // A guest that arrived without a leg into the line (it came from the
    // neighbouring station) joins now and steps to its place.
    void JoinOnArrival(CustomerCharacterController* guest);

    // Station overrides.
    Vec2 NodePosition(CharacterType characterType, int slot) const override;
    bool MeasureDistance(CharacterType characterType, const GameObject& characterTransform, int slot) const override;
    void InitNode() override;
    void Reset() override;

    static void DeclareFields(Fields<CustomerQueueNode>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    // Without an authored startPoint the line starts at the station.
    void Awake() override;

private:
    Routine StepUp();
    bool startPointAuthored_ = false;
};

}  // namespace bellhop
