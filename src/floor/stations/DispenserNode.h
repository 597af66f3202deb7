#pragma once
// A dispensing machine (the coffee machine): a row of places that fill with
// items over time and are emptied by the waiter. Either every place runs its
// own cycle (per-place mode, each with its own timer), or the empty places
// share one cycle and its timer (cookAllAtSameTime); in shared mode with
// fillSingleItem a cycle fills only the first empty place and the next cycle
// starts at once, so the machine makes one item per cycle.
//
// The places, their timers, the production time, the item and the working
// animations come from the machine's upgrade (DispenserUpgrade). A place's
// own visibility marks that it holds an item. Production starts with the
// game-start event and restarts for a place as soon as it is emptied.
// Production and the timers run on game time through the machine-speed
// booster rule (Extension::GetActualTime).
//
// Authored fields (component "DispenserNode"), besides the BaseNode ones
// (nodeType defaults to DispenserNode):
//   singleTimer: path to the object of the shared timer (an IWorkTimer component)
//   onItemReadySFX: sound event played when items are ready
//   cookTimeInSeconds, cookAllAtSameTime, fillSingleItem (usually left to the upgrade)
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "floor/stations/BaseNode.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class BaseItem;
class BaseNodeAnimations;
class GameObject;
class IWorkTimer;

class DispenserNode : public BaseNode {
public:
    using AnimationList = std::vector<BaseNodeAnimations*>;

    DispenserNode();
    ~DispenserNode() override;

    // Fields, in declaration order.
    Handle<Component> singleTimer;  // an IWorkTimer; the shared mode's timer
    std::string onItemReadySFX;
    std::map<uint64_t, Handle<Component>> timers;          // place object id -> its timer (an IWorkTimer)
    std::map<uint64_t, AnimationList> slotBaseAnimations;  // place object id -> its working animations
    std::vector<Handle<GameObject>> itemPlace;             // the places, in order
    float cookTimeInSeconds = 0.0f;
    std::map<uint64_t, Handle<BaseItem>> cookItems;  // place object id -> the item lying there
    Handle<BaseItem> itemTemplate;                   // what the machine makes; none makes nothing
    bool cookAllAtSameTime = false;
    bool fillSingleItem = false;
    RoutineHandle sharedCycle;        // the running shared cycle, if any
    AnimationList workingAnimations;  // the machine's working animations

    // Properties.
    float CookTime() const;  // cookTimeInSeconds through the booster rule
    float CookTimeInSeconds() const { return cookTimeInSeconds; }
    bool CookAllAtSameTime() const { return cookAllAtSameTime; }
    bool FillSingleItem() const { return fillSingleItem; }
    BaseItem* ItemTemplate() const { return itemTemplate.Get(); }
    const std::vector<Handle<GameObject>>& ItemPlace() const { return itemPlace; }
    IWorkTimer* SharedTimer() const;
    IWorkTimer* PlaceTimer(const GameObject* place) const;  // nullptr when the place has none
    BaseItem* ItemAt(const GameObject* place) const;        // nullptr when the place is empty
    bool IsSharedCycleRunning() const;
    bool IsPlaceCycleRunning(const GameObject* place) const;

    // Written by the machine's upgrade.
    // Rebuilds the timer map: place k gets timer k while there are timers; a place listed twice keeps its first.
    void SetItemPlacePointAndTimers(const std::vector<GameObject*>& places, const std::vector<Component*>& placeTimers);
    void SetItemCookTime(float seconds) { cookTimeInSeconds = seconds; }
    void SetCookAllAtSameTime(bool shared, bool single) {
        cookAllAtSameTime = shared;
        fillSingleItem = single;
    }
    void SetItem(BaseItem* item);
    // Per-place list k goes to place k (only when per-place lists are given; a place listed twice keeps its
    // first). The animations stay owned by `owner` (the upgrade); once it is gone the machine plays none.
    void SetFX(AnimationList animations, const std::vector<AnimationList>* perPlace, const Trackable& owner);

    // The waiter takes: the item of the first filled place (in itemPlace order), detached from the machine
    // and hidden, and that place starts producing again; nullptr when nothing is ready. The taker owns it.
    BaseItem* GetSupplyItem();
    // Hides the place; per-place mode starts its cycle, shared mode starts the shared cycle unless it runs.
    void StartCooking(GameObject* place);
    bool IsAnyPlaceEmpty() const;
    // Puts an item on the place (only when it holds none) and plays the ready sound; no item template, no item.
    void FillItems(GameObject* place);
    void FillAllPlace();
    void FillSinglePlace();
    void ClearCookItems();
    // The tutorial wants an item now: stops the shared cycle and fills one place at once.
    void SetForTutorial();

    void PlayIdleAnimation();
    void PlaySlotIdleAnimation(GameObject* place);
    void PlayCookingAnimation();
    void PlaySlotBaseCookingAnimation(GameObject* place);

    void OnGameStart();

    // Overrides of the station.
    void OnItemClick() override;
    void Reset() override;

    static void DeclareFields(Fields<DispenserNode>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine WaitAndCook(Handle<GameObject> place);
    Routine WaitAndCookAllTime();
    void StartPlaceCycle(GameObject* place);
    void StopAllCycles();
    void PlayReadySound() const;
    bool PutItemOn(GameObject* place);  // false when nothing was put there
    bool AnimationsAlive() const;
    void PlayEmptySlotsCooking();
    void StopShownSlotsAnimation();

    std::map<uint64_t, RoutineHandle> placeCycles_;
    std::weak_ptr<void> animationOwner_;
    bool animationOwnerSet_ = false;
};

}  // namespace bellhop
