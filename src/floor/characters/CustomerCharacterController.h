#pragma once
// A guest. Created by the arrival manager at the arrival station with its
// level entry, it runs through four stages (before check-in, after check-in,
// before check-out, after check-out), each a behaviour that walks it through
// configured stations and then to the stage's destination. What it does at a
// station is done by the handler registered for the station's kind. It also
// wraps its patience bubble, pays coins, likes and smiles into the level's
// goals, walks between queue places, and owns its delayed calls (so a reset
// or its destruction cancels them).
//
// Authored fields (component "CustomerCharacterController"), besides the character ones:
//   timer: path to the object whose component is the patience bubble
//   orderSFX: sound event played when a patience timer starts
//   arriveSFX, coinSFX, thankYouSFX, patienceRedSFX, angrySFX: sound events of the guest walking
//   in, paying, thanking for a room, its patience turning red and its patience running out
//   nodeHandlers: { "<NodeType>": { "kind": "<handler class>", ...fields }, ... }
//   beforeCheckInBehaviour, afterCheckInBehaviour, afterCheckOutBehaviour,
//   beforeCheckOutBehaviour: behaviour class names (default: the stage's own class)
//   buttonObject: path to the tap target object (default: the child "Button")
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/CustomerConfig.h"
#include "content/UpgradeConfig.h"
#include "core/IntVector3.h"
#include "core/TimerState.h"
#include "floor/characters/CharacterController.h"
#include "floor/characters/CustomerBaseNodeHandler.h"
#include "floor/characters/CustomerStatus.h"
#include "floor/stations/NodeType.h"

namespace bellhop {

class BaseCustomerBehaviour;
class CustomerAnimationController;
class CustomerQueueNode;
class GameObject;
class IPatienceTimer;

class CustomerCharacterController : public CharacterController {
public:
    CustomerCharacterController();
    ~CustomerCharacterController() override;

    // Fields, in declaration order.
    Handle<Component> timer;  // the patience bubble (an IPatienceTimer)
    std::string orderSFX;
    std::string arriveSFX;
    std::string coinSFX;
    std::string thankYouSFX;
    std::string patienceRedSFX;
    std::string angrySFX;
    std::map<NodeType, std::unique_ptr<CustomerBaseNodeHandler>> nodeHandlers;
    std::unique_ptr<BaseCustomerBehaviour> beforeCheckInBehaviour;
    std::unique_ptr<BaseCustomerBehaviour> afterCheckInBehaviour;
    std::unique_ptr<BaseCustomerBehaviour> afterCheckOutBehaviour;
    std::unique_ptr<BaseCustomerBehaviour> beforeCheckOutBehaviour;
    Handle<GameObject> buttonObject;
    CustomerConfig customerConfig;
    TimerState timerState = TimerState::Green;
    bool canGiveSmile = true;
    int queueSlot = -1;
    static constexpr float QueueBubbleLift = 56.0f;  // world units every other place in a line raises its bubble
    static constexpr float RoomBubbleDrop = 60.0f;   // world units the bubble comes down while inside a room
    Handle<CustomerAnimationController> customerAnimationController;
    RoutineHandle receptionWalkSequence;
    RoutineHandle receptionReachSequence;
    Handle<BaseNode> currentNode;     // where the guest stands; none while walking
    Handle<BaseNode> assignRoomNode;  // the room given at check-in
    bool isLastOrderServed = true;
    int id = 0;
    bool freezeTimer = false;
    std::optional<float> bubbleRestY_;  // the bubble's authored height, before any line lifted it
    bool figureShown_ = true;
    CustomerStatus customerStatus = CustomerStatus::UNSERVED;

    // Properties.
    CustomerAnimationController* GetCustomerAnimationController() const;
    // Also staggers the patience bubble: places in a line are closer than a bubble is wide.
    void SetQueueSlot(int slot);
    TimerState GetTimerState() const { return timerState; }
    const CustomerConfig& GetCustomerConfig() const { return customerConfig; }
    bool IsLastOrderServed() const { return isLastOrderServed; }
    void SetIsLastOrderServed(bool served) { isLastOrderServed = served; }
    int ID() const { return id; }
    bool FreezeTimer() const { return freezeTimer; }
    void SetFreezeTimer(bool freeze) { freezeTimer = freeze; }
    CustomerStatus GetCustomerStatus() const { return customerStatus; }
    void SetCustomerStatus(CustomerStatus status) { customerStatus = status; }
    bool CanGiveSmile() const { return canGiveSmile; }
    void SetCanGiveSmile(bool can) { canGiveSmile = can; }
    BaseNode* CurrentNode() const;
    BaseNode* AssignRoomNode() const;

    // Called by the arrival manager.
    using CharacterController::Init;
    void Init(BaseNode* initialNode, const CustomerConfig& config, int customerId, float walkSpeed);
    void StartBeforeCheckinBehaviour();
    // Tutorial set-up: in the room at once, as if it had walked there.
    void SetRoomDirectly(BaseNode* room);
    void ResetTimer();
    bool IsTimerActive() const;

    // Called by stations and handlers.
    void StartAfterCheckinBehaviour(BaseNode* room);
    void StartBeforeCheckOutBehaviour();
    void StartAfterCheckOutBehaviour();
    // The guest is done at its current station: the first active stage moves on.
    void MoveNextOrderOfBehavior();
    void MoveToAssignRoom();
    void StartTimer(const IntVector3& waitTime, std::function<void()> onWaitComplete, const std::string& itemSprite,
                    bool isRoundedTimer, bool canShowItem, bool showSmile);
    void HideTimer();
    // The guest's body and shadow, without its bubble (hidden while it is inside a room).
    void SetFigureShown(bool shown);
    // The patience bubble's height for where the guest is: a place in a line, inside a room.
    void PlaceBubble();
    IPatienceTimer* GetTimer() const;
    void SetItemSize(const Rect& rect);
    void OnTimerStateChange(TimerState state);
    // Pays the price of `valueType` at the current patience stage plus extraCoin.
    void SpendMoney(const UpgradeConfig* upgradeConfig, ValueType valueType, int extraCoin, bool isDish);
    void GiveLike();
    void CheckForSmile();
    void ShowThankYouMessage();
    // One of the guest's sounds (nothing when the event is empty or the scene has no sound).
    void PlaySound(const std::string& eventName) const;
    // Queue places: a direct walk outside the station path.
    void WalkToSlot(Vec2 position);
    // Called by a queue station passing the turn on: when this guest is the
    // line's front guest, the request picture shows once it has stopped walking.
    void SetTurn(const CustomerQueueNode* queueStation);
    // The same, given the front guest.
    void SetTurn(const CustomerCharacterController* frontGuest);
    template <typename T>
    T* GetNodeHelper(NodeType nodeType) const {
        auto it = nodeHandlers.find(nodeType);
        return it == nodeHandlers.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    CustomerBaseNodeHandler* GetHandler(NodeType nodeType) const;
    void OnCustomerClick();
    // A tap on the guest would act on the station it stands at.
    bool WouldAcceptTap() const;
    // The plain arrival (idle while walking is allowed), for handlers that want it.
    float BaseOnPathEnd(BaseNode* station);

    // Overrides of the character.
    void SetNode(BaseNode* station) override;
    float OnPathEnd(BaseNode* station) override;
    void OnNodeChange(BaseNode* next) override;
    int GetQueueSlot() const override { return queueSlot; }
    void Reset() override;

    static void DeclareFields(Fields<CustomerCharacterController>& fields);

protected:
    void Awake() override;
    // The start hook.
    void Start() override;
    void OnDestroy() override;

private:
    void InitBehaviours();
    void ResetHandlers();
    void SetTapTargetVisible(bool visible);
    Routine WalkToSlotRoutine(Vec2 position);
    Routine WaitForArrivalAtFront();
};

}  // namespace bellhop
