#pragma once
// The waiter: the worker the player directs. Taps on shelves, machines,
// cooking stations, order tables and rooms queue walks for it (a bounded
// list, numbered on the stations' badges); where it arrives it acts through
// the handler for the station's kind: it takes an item, cooks, hands an item
// over or cleans a room. It carries at most two items, one per hand; they
// show in its hands on the rig and in the HUD, from which the player may
// throw them away.
//
// Authored fields (component "WaiterCharacterController"), besides the character ones:
//   imaginePopup: path to the object of its thought bubble, an IThoughtBubble (default: the first one under it)
//   singleTimer: path to the object of its work timer, an IWorkTimer (default: the first one under it)
//   maxPathSize: most pending walks accepted
//   originalSpeed: walking speed without boosters (default: speed)
//   cleaningBubbles: path to the soap bubbles' ParticleSystem (default: the first one under it)
//   questionMarkSFX, handFullSFX: puzzled sounds (a hand free / both hands full)
//   nodeHandlers: { "<NodeType>": { "kind": "<handler class>", ...fields }, ... }
//     (default: one handler per station kind the waiter serves, plain stations included)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "floor/characters/BaseNodeHandler.h"
#include "floor/characters/CharacterController.h"
#include "floor/stations/NodeType.h"

namespace bellhop {

class BaseItem;
class IGamePlayView;
class IWorkTimer;
class ParticleSystem;
class IThoughtBubble;
class WaiterAnimationController;
enum class GameState;

class WaiterCharacterController : public CharacterController {
public:
    using NodeHandler = BaseNodeHandler<WaiterCharacterController>;

    // How long the puzzled look holds the waiter in place.
    static constexpr double QuestionMarkSeconds = 1.0;
    static constexpr const char* LeftHandSlot = "Left_Hand_Item";
    static constexpr const char* RightHandSlot = "Right_Hand_Item";

    WaiterCharacterController();
    ~WaiterCharacterController() override;

    // Fields, in declaration order.
    Handle<Component> imaginePopup;  // its IThoughtBubble
    Handle<Component> singleTimer;   // an IWorkTimer
    int maxPathSize = 4;
    float originalSpeed = 0.0f;
    Handle<ParticleSystem> cleaningBubbles;
    std::map<NodeType, std::unique_ptr<NodeHandler>> nodeHandlers;
    std::string questionMarkSFX;
    std::string handFullSFX;
    bool isWorking = false;
    Handle<WaiterAnimationController> waiterAnimationController;
    RoutineHandle workSequence;
    Handle<BaseNode> lastVisitedNode;
    Handle<BaseItem> leftHand;
    Handle<BaseItem> rightHand;

    // Properties.
    bool IsAnyHandEmpty() const;
    BaseItem* LeftHand() const;
    BaseItem* RightHand() const;
    // Writing a hand also updates the HUD's slot and the picture in that hand.
    void SetLeftHand(BaseItem* item);
    void SetRightHand(BaseItem* item);
    // The gameplay HUD, or nullptr when there is none.
    IGamePlayView* GamePlayView() const;
    BaseNode* LastVisitedNode() const;
    WaiterAnimationController* GetWaiterAnimationController() const;
    IWorkTimer* WorkTimer() const;
    bool IsWorking() const { return isWorking; }
    NodeHandler* GetHandler(NodeType nodeType) const;
    template <typename T>
    T* GetNodeHelper(NodeType nodeType) const {
        return dynamic_cast<T*>(GetHandler(nodeType));
    }

    // The item goes into the left hand when it is free, else the right; with
    // both full (or no item) nothing happens.
    void FillHand(BaseItem* item);
    // The player throws the hand's item away from the HUD.
    void RemoveLeftHandItem();
    void RemoveRightHandItem();

    // Stops walking, works `workTime` seconds, runs onWorkFinish, walks on.
    void StartWork(float workTime, std::function<void()> onWorkFinish);
    void StopWorking();
    // Work timer for `time` seconds and the soap bubbles (startPlay), or the bubbles stop.
    void StartCleaningParticle(float time, bool startPlay);
    // The magic wand cleaned every room: a cleaning in progress ends now.
    void StopRoomCleaning();
    // Nothing to do here: a puzzled look for a second (with `picture` in the
    // bubble when given), then the plain arrival at `station`.
    void SetQuestionMarkAnimation(BaseNode* station, std::string_view picture);
    bool IsPuzzled() const;
    void SetIdleAnimation();
    // The plain arrival (idle while walking is allowed), for handlers.
    float BaseOnPathEnd(BaseNode* station);
    // Speed for the level: doubled while the boots booster is on.
    void OnGameStart();
    void OnGameStateChange(GameState state);

    // Overrides of the character.
    void Init() override;
    void SetNode(BaseNode* station) override;
    float OnPathEnd(BaseNode* station) override;
    void Reset() override;
    void OnLevelWin() override;

    static void DeclareFields(Fields<WaiterCharacterController>& fields);

protected:
    void Awake() override;
    // The start hook.
    void Start() override;
    void OnDestroy() override;

private:
    Routine WaitForWork(float wait, std::function<void()> action);
    Routine QuestionMarkPause(Handle<BaseNode> station);
    // Shows the hand's item on the rig and in the HUD.
    void ShowHand(bool left);
    // Throws the hand's item away: destroyed, the level's no-trash rule, the discard event.
    void DiscardHand(bool left);
    void PlaySound(const std::string& eventName) const;
    RoutineHandle puzzledPause_;
    bool listening_ = false;
};

// Registers the waiter's components and its station handler kinds.
void RegisterWaiterComponents();

}  // namespace bellhop
