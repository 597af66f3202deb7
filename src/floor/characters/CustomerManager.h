#pragma once
// The level's guests: created from the level's guest list at level load (with
// the level's dynamic orders dealt out), sent onto the floor one after another
// once play starts, counted while they are in play, and reported to the level
// when every regular guest has been sent and has left. Also the level's
// passers-by ("extra guests") and the guests a player buys after running out.
// Guests wait hidden at the arrival station until they are sent, and go out of
// sight again once they have walked out (regular guests at the exit, passers-by
// back at the arrival), so nobody piles up at the door.
//
// Authored fields (component "CustomerManager"):
//   customerSpeed: walking speed of every guest
//   initialNode, exitNode: paths to the arrival and exit stations
//   receptionEnterNode, receptionExitNode: paths to the check-in and check-out desks
//   customerTemplates: template paths regular guests are drawn from
//   otherCustomerTemplates: template paths remote configuration may add to that pool
//   extraCustomerTemplates: template paths of passers-by
#include <string>
#include <vector>

#include "content/LevelConfig.h"
#include "core/ActionSystem.h"
#include "core/CharacterType.h"
#include "core/Manager.h"
#include "interfaces/Floor.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class BaseNode;
class CharacterController;
class CustomerCharacterController;
class ReceptionNode;

// The guests' events, one set per scene (World::SceneLocal).
struct CustomerEvents {
    // A guest left its room.
    ActionSystem<> onCustomerLeaveRoom;
    // A guest paid this many coins.
    ActionSystem<int> onCustomerSpendCoin;
    // A guest's patience ran out somewhere.
    ActionSystem<> onCustomerOrderNotServed;
};

class CustomerManager final : public Manager<CustomerManager, ICustomerManager> {
public:
    // Fields, in declaration order.
    float customerSpeed = 150.0f;
    Handle<BaseNode> initialNode;
    Handle<BaseNode> exitNode;
    Handle<ReceptionNode> receptionEnterNode;
    Handle<ReceptionNode> receptionExitNode;
    std::vector<std::string> customerTemplates;
    std::vector<std::string> otherCustomerTemplates;
    std::vector<std::string> extraCustomerTemplates;
    std::vector<Handle<CustomerCharacterController>> customers;  // regular guests in sending order
    std::vector<Handle<CustomerCharacterController>> boosterCustomers;
    std::vector<Handle<CustomerCharacterController>> inGameCustomer;
    std::vector<Handle<CustomerCharacterController>> extraCustomer;
    int characterIndex = 0;
    LevelConfig currentLevel;  // copy of the running level, orders dealt
    int customerIndex = 0;
    int extraCustomerIndex = 0;
    bool isCustomerOver = false;
    bool canSendCustomer = true;
    // Names remote configuration asks to add to the pool (none until it exists).
    std::vector<std::string> extraCustomerList;

    // Properties.
    bool CanSendCustomer() const { return canSendCustomer; }
    void SetCanSendCustomer(bool can) { canSendCustomer = can; }
    const std::vector<Handle<CustomerCharacterController>>& InGameCustomer() const { return inGameCustomer; }
    bool IsCustomerOver() const { return isCustomerOver; }
    // Regular guests not yet sent.
    int RemainingCustomerCount() const;

    // ICustomerManager
    void SpawnCustomer() override;
    void StartSendingCustomer() override;
    void StartSendingExtraCustomer() override;
    void RemoveAllCustomer() override;
    void ResetAllCustomerTimer() override;
    void GiveLollipopToCustomer() override;
    BaseNode* InitialNode() const override;
    BaseNode* ExitNode() const override;
    BaseNode* ReceptionEnterNode() const override;
    BaseNode* ReceptionExitNode() const override;
    void RemoveFromInGameCustomer(CustomerCharacterController* customer) override;
    void RaiseCustomerSpendCoin(int amount) override;
    void RaiseCustomerOrderNotServed() override;
    void RaiseCustomerLeaveRoom() override;
    // This scene's guest events.
    CustomerEvents& Events() const;

    // Tutorial steps.
    // Sends the next regular guest at once.
    void SendSingleCustomer();
    // Takes the next regular guest out of the sending order without starting it; nullptr when none is left.
    CustomerCharacterController* GetCustomer();
    // Puts the guest straight into a room while regular guests remain unsent.
    void SetCustomerAtNodeDirectly(CustomerCharacterController* customer, BaseNode* station);

    // Level set-up steps, public for the level run and tests.
    // Adds the otherCustomerTemplates named in `names` to the pool (once each).
    void AddOtherCustomer(const std::vector<std::string>& names);
    void SpawnBoosterCustomer();
    // Pool position for a guest entry's look: the next in turn for no name, else the named one (or the first).
    int GetCustomerTemplateIndex(const std::string& name);
    void SetCustomerCount();

    static void DeclareFields(Fields<CustomerManager>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearAllCustomer();
    void InstantiateCustomer();
    void InstantiateExtraCustomer();
    CustomerCharacterController* CreateCustomer(const std::string& templatePath, const CustomerConfig& entry, int id);
    std::string TemplateName(const std::string& templatePath) const;
    void SendCustomer();
    void SendExtraCustomer();
    void DispatchCustomer();
    void DispatchExtraCustomer();
    void IsAllCustomerServed();
    void StopSending();
    // Hides guests not yet sent once they have run their start hook.
    void HideWaitingCustomersLater();
    void HideWaitingCustomers();
    static void Show(CustomerCharacterController* customer);
    // A guest finished a walk at the exit or the arrival: hide it once it stands there with nothing left to do.
    void OnCharacterReachAtNode(CharacterController* character, int nodeId);
    bool HasLeft(const CustomerCharacterController* customer) const;
    Routine HideOnceStillRoutine(Handle<CustomerCharacterController> customer);

    Routine SendCustomerRoutine();

    RoutineHandle sendSequence_;
    RoutineHandle extraSendSequence_;
    RoutineHandle hideSequence_;
};

}  // namespace bellhop
