#pragma once
// The guest-line operations the rooms need from a queue station (the
// check-in line the room registry takes its guest from, the check-out line a
// guest waits to be admitted to). Queue stations implement it next to BaseNode,
// so rooms and guests reach a line through a plain BaseNode*.
namespace bellhop {

class CustomerCharacterController;

class ICustomerQueue {
public:
    virtual ~ICustomerQueue() = default;

    // The first guest still waiting for service, or nullptr.
    virtual CustomerCharacterController* PeekCustomer() = 0;
    // Takes the guest out of the line; with forwardCustomer the line steps up.
    virtual void DequeueCustomer(CustomerCharacterController* guest, bool forwardCustomer) = 0;
    virtual void RemoveCustomerFromUnServed(CustomerCharacterController* guest) = 0;
    virtual void PassTurnToNextCustomer() = 0;
    // Whether a guest leaving its room may head for this line now.
    virtual bool IsExitValid(CustomerCharacterController* guest) = 0;
};

}  // namespace bellhop
