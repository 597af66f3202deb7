#pragma once
// One stage of a guest's stay: walks the guest through the stage's list of
// stations in turn (a station's handler says when the guest is done there)
// and, when the list is used up, sends it to the stage's fixed destination.
// Which class fills each of a guest's four stage slots is written on the
// guest template by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class BaseNode;
class CustomerCharacterController;
class ICustomerManager;
struct CustomerConfig;

class BaseCustomerBehaviour {
public:
    virtual ~BaseCustomerBehaviour() = default;

    // Fields, in declaration order.
    CustomerCharacterController* customerCharacterController = nullptr;  // the owning guest
    const CustomerConfig* customerConfig = nullptr;
    int orderIndex = 0;
    bool isBehaviorActive = false;

    bool IsBehaviorActive() const { return isBehaviorActive; }

    // Virtual operations, in slot order.
    virtual bool HasOrder() const = 0;
    // The stage's station ids (nodeId values).
    virtual const std::vector<int>& GetOrder() const = 0;
    virtual void Init(CustomerCharacterController* guest);
    virtual void StartBehavior();
    // Clears the active flag; stages then send the guest on.
    virtual void EndBehavior();
    virtual void Reset();

    void StartOrder();
    void MoveToNextOrder();

protected:
    // The arrival manager's stations, when there is one.
    ICustomerManager* Customers() const;
    // Walks the guest to the station with the given id; false when no station carries it.
    bool WalkToStation(int nodeId);
    void WalkTo(BaseNode* station);
    static const std::vector<int>& NoStations();
};

}  // namespace bellhop
