#pragma once
// The waiter: the worker the player directs. Taps on shelves, machines,
// cooking stations, order tables and rooms queue walks for it (a bounded
// list, numbered on the stations' badges); where it arrives it acts through
// the handler for the station's kind: it takes an item, cooks, hands an item
// over or cleans a room. It carries at most two items, one per hand; they
// show in its hands on the rig and in the HUD, from which the player may
// throw them away.
//
// Authored fields (component "WaiterCharacterController"), besides the worker ones:
//   cleaningBubbles: path to the soap bubbles' ParticleSystem (default: the first one under it)
//   questionMarkSFX, handFullSFX: puzzled sounds (a hand free / both hands full)
//   pickUpSFX, trashSFX: sounds of an item taken into a hand and of one thrown away
//   nodeHandlers defaults to one handler per station kind the waiter serves, plain stations included
#include <string>

#include "floor/characters/WorkerController.h"

namespace bellhop {

class BaseItem;
class IGamePlayView;
class ParticleSystem;
class WaiterAnimationController;

class WaiterCharacterController : public WorkerController<WaiterCharacterController> {
public:
    // The puzzled look holds the waiter a second; its arrival asks for no wait of its own.
    static constexpr double QuestionMarkSeconds = 1.0;
    static constexpr float QuestionMarkWait = 0.0f;
    // Stopping work (the level won, the wand at a room) lets the waiter walk on even when no work held it.
    static constexpr bool WalksOnAfterAnyStop = true;
    static constexpr const char* LeftHandSlot = "Left_Hand_Item";
    static constexpr const char* RightHandSlot = "Right_Hand_Item";

    WaiterCharacterController();
    ~WaiterCharacterController() override;

    // Fields, in declaration order.
    Handle<ParticleSystem> cleaningBubbles;
    std::string questionMarkSFX;
    std::string handFullSFX;
    std::string pickUpSFX;
    std::string trashSFX;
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
    WaiterAnimationController* GetWaiterAnimationController() const;

    // The item goes into the left hand when it is free, else the right; with
    // both full (or no item) nothing happens.
    void FillHand(BaseItem* item);
    // The player throws the hand's item away from the HUD.
    void RemoveLeftHandItem();
    void RemoveRightHandItem();

    // Work timer for `time` seconds and the soap bubbles (startPlay), or the bubbles stop.
    void StartCleaningParticle(float time, bool startPlay);
    // The magic wand cleaned every room: a cleaning in progress ends now.
    void StopRoomCleaning();

    // Overrides of the character.
    void Init() override;
    void SetNode(BaseNode* station) override;
    void Reset() override;

    static void DeclareFields(Fields<WaiterCharacterController>& fields);

protected:
    void Awake() override;
    // The start hook.
    void Start() override;
    // The pose by what it carries, and the sound by whether a hand is free.
    void OnPuzzled() override;

private:
    // Shows the hand's item on the rig and in the HUD.
    void ShowHand(bool left);
    // Throws the hand's item away: destroyed, the level's no-trash rule, the discard event.
    void DiscardHand(bool left);
    void PlaySound(const std::string& eventName) const;
};

// Registers the waiter's components and its station handler kinds.
void RegisterWaiterComponents();

}  // namespace bellhop
