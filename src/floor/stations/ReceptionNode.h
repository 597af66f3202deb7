#pragma once
// The reception desk's guest line (check-in or check-out; the two lines of
// one desk are chained so they share patience). The desk is drawn as one
// piece and answers as one: a tap on either line sends the receptionist
// behind it, or, once it stands there, serves the front guest of whichever
// line has one waiting (check-in first): a guest without a room gets the free
// rooms offered (or the receptionist's no-room bubble), a guest leaving pays. The first guests of the whole game
// also get a pointing hand over the desk.
//
// Authored fields (component "ReceptionNode"), besides the line's
// (nodeType defaults to Reception):
//   connectedNode: path to the station behind the desk where the receptionist serves
//   connectedReceptionNode: path to the next desk line sharing this line's patience
//   handCountStoreKey: store key of the hand hint's counter
//   showHandCount: the hint shows while the counter does not exceed this
//   hand: path to the hint object
//   customerPatienceInSeconds: [green, yellow, red] (usually set by the desk's upgrade)
//   bellSFX: sound event of the desk's bell, rung when a guest walks up to the desk
#include <string>
#include <vector>

#include "core/IntVector3.h"
#include "floor/stations/CustomerQueueNode.h"

namespace bellhop {

class CustomerReceptionNodeHandler;
class ReceptionistController;

class ReceptionNode : public CustomerQueueNode {
public:
    ReceptionNode();

    // Fields, in declaration order.
    Handle<BaseNode> connectedNode;
    Handle<ReceptionNode> connectedReceptionNode;
    std::string handCountStoreKey;
    int showHandCount = 0;
    Handle<GameObject> hand;
    IntVector3 customerPatienceInSeconds{20, 10, 10};
    std::string bellSFX;
    RoutineHandle hintWait;

    const IntVector3& CustomerPatienceInSeconds() const { return customerPatienceInSeconds; }
    // The hint's stored counter (0 when never stored).
    int ShowedHandCount() const;
    void SetShowedHandCount(int count);
    // Where the receptionist must stand to serve: connectedNode, else the desk.
    BaseNode* ServicePoint();
    // The desk's price list: its own upgrade's, or that of the desk whose line chains to it.
    const UpgradeConfig* PriceList() const;

    // A tap anywhere on the desk: the receptionist comes behind it, or, once
    // there, serves the line that LineToServe picks.
    void OnItemClick() override;
    // The lines of this desk, check-in first (the chain from the line no other
    // line chains to); this line is always among them.
    std::vector<ReceptionNode*> DeskLines();
    // The line a tap on the desk serves now, or nullptr when no guest stands at it.
    ReceptionNode* LineToServe();
    // The front guest once it stands at the desk, else nullptr.
    CustomerCharacterController* GuestAtDesk();
    // Joins the line, then the hand hint for the first guests of the game.
    void EnqueueCustomer(CustomerCharacterController* guest) override;
    // On this line and every line chained after it.
    void SetReceptionPatience(float green, float yellow, float red);
    void SetReceptionPatience(const IntVector3& patience);
    // The check-out: the guest's reception handler takes the payment.
    void CollectMoneyFromCustomer(CustomerCharacterController* guest, CustomerReceptionNodeHandler* handler);
    // The check-in: free rooms are offered, or the receptionist shows there is none.
    void ServeCustomerRoom();
    void SetActiveHand(bool active);
    void RingBell() const;
    bool IsHandShown() const;
    void InitNode() override;
    void Reset() override;

    static void DeclareFields(Fields<ReceptionNode>& fields);

private:
    void ServeFrontGuest();
    void StopHint();
    Routine ShowHandWhenAtDesk(Handle<CustomerCharacterController> guest);
};

// The level's receptionist, or nullptr.
ReceptionistController* FloorReceptionist(const Component& asker);

}  // namespace bellhop
