/*
 * Cooks items ahead of demand and lays each on a place, where it stays until GetSupplyItem takes
 * it. A hidden place means empty, and the cooking, filling and animation steps all rely on that.
 * OnGameStart begins cooking for the hidden places; a cycle waits, fills and shows them, and
 * taking an item hides its place and starts cooking again. With cookAllAtSameTime one shared cycle
 * serves all places, otherwise each place has its own. Timers, items, cycles and slot animations
 * are found by the place's object id.
 */
#include "floor/stations/DispenserNode.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "core/IWorkTimer.h"
#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "floor/stations/SuppliesNode.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Presentation.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// Gives null for an unset handle as well as for a component that is no timer, so callers test the
// result.
IWorkTimer* AsTimer(const Handle<Component>& handle) { return dynamic_cast<IWorkTimer*>(handle.Get()); }

void StartAll(const DispenserNode::AnimationList& list) {
    for (BaseNodeAnimations* animation : list) animation->StartAnimation();
}

void StopAll(const DispenserNode::AnimationList& list) {
    for (BaseNodeAnimations* animation : list) animation->StopAnimation();
}

}  // namespace

DispenserNode::DispenserNode() { nodeType = NodeType::DispenserNode; }
DispenserNode::~DispenserNode() = default;

// ---- properties ----

float DispenserNode::CookTime() const { return Extension::GetActualTime(cookTimeInSeconds, IsSuperMachineActive()); }

IWorkTimer* DispenserNode::SharedTimer() const { return AsTimer(singleTimer); }

IWorkTimer* DispenserNode::PlaceTimer(const GameObject* place) const {
    if (place == nullptr) return nullptr;
    auto it = timers.find(place->Id());
    return it != timers.end() ? AsTimer(it->second) : nullptr;
}

// Null means nothing lies there: either no entry exists or the item has been destroyed since.
BaseItem* DispenserNode::ItemAt(const GameObject* place) const {
    if (place == nullptr) return nullptr;
    auto it = cookItems.find(place->Id());
    return it != cookItems.end() ? it->second.Get() : nullptr;
}

bool DispenserNode::IsSharedCycleRunning() const {
    // The handle alone proves nothing, since SetForTutorial and StopAllCycles stop the routine
    // without clearing it; the scheduler is asked as well.
    return sharedCycle && Owner() != nullptr && GetWorld().Routines().IsRunning(sharedCycle);
}

bool DispenserNode::IsPlaceCycleRunning(const GameObject* place) const {
    if (place == nullptr || Owner() == nullptr) return false;
    auto it = placeCycles_.find(place->Id());
    return it != placeCycles_.end() && it->second && GetWorld().Routines().IsRunning(it->second);
}

void DispenserNode::SetItem(BaseItem* item) { itemTemplate.Reset(item); }

// The animation lists hold bare pointers owned elsewhere, so every play or stop checks this first.
// Without a recorded owner they count as alive.
bool DispenserNode::AnimationsAlive() const { return !animationOwnerSet_ || !animationOwner_.expired(); }

// ---- upgrade setters ----

void DispenserNode::SetItemPlacePointAndTimers(const std::vector<GameObject*>& places,
                                               const std::vector<Component*>& placeTimers) {
    std::vector<Handle<GameObject>> kept;
    std::map<uint64_t, Handle<Component>> newTimers;
    // The index k runs over the lists as given, so timers stay matched when a place is skipped.
    // Places {A, null, A, B} with timers {t0, t1, t2, t3} keep A with t0 and B with t3.
    for (size_t k = 0; k < places.size(); ++k) {
        GameObject* place = places[k];
        if (place == nullptr) continue;
        // A place listed twice is one place: its first timer stays.
        if (newTimers.count(place->Id()) != 0 ||
            std::any_of(kept.begin(), kept.end(), [&](const Handle<GameObject>& p) { return p.Get() == place; })) {
            continue;
        }
        kept.emplace_back(place);
        if (k < placeTimers.size() && placeTimers[k] != nullptr) newTimers[place->Id()].Reset(placeTimers[k]);
    }
    // Items and cycles of places that are no longer ours go with them.
    for (auto it = cookItems.begin(); it != cookItems.end();) {
        const bool stays = std::any_of(kept.begin(), kept.end(),
                                       [&](const Handle<GameObject>& p) { return p && p->Id() == it->first; });
        if (stays) {
            ++it;
            continue;
        }
        // The item is taken out of the game first, because erasing the entry drops only the handle
        // to it.
        if (BaseItem* item = it->second.Get()) item->RemoveItem();
        it = cookItems.erase(it);
    }
    for (auto it = placeCycles_.begin(); it != placeCycles_.end();) {
        const bool stays = std::any_of(kept.begin(), kept.end(),
                                       [&](const Handle<GameObject>& p) { return p && p->Id() == it->first; });
        if (stays) {
            ++it;
            continue;
        }
        // Left running, the cycle would wake after its wait and fill a place the station has given
        // up.
        StopRoutine(it->second);
        it = placeCycles_.erase(it);
    }
    itemPlace = std::move(kept);
    timers = std::move(newTimers);
}

void DispenserNode::SetFX(AnimationList animations, const std::vector<AnimationList>* perPlace,
                          const Trackable& owner) {
    workingAnimations = std::move(animations);
    animationOwner_ = owner.LifeToken();
    animationOwnerSet_ = true;
    // Null leaves the slot animations as they were; an empty list clears them.
    if (perPlace == nullptr) return;
    slotBaseAnimations.clear();
    // Sets are matched by position in itemPlace, so SetItemPlacePointAndTimers has to run before
    // this.
    for (size_t k = 0; k < itemPlace.size() && k < perPlace->size(); ++k) {
        if (GameObject* place = itemPlace[k].Get()) slotBaseAnimations.emplace(place->Id(), (*perPlace)[k]);
    }
}

// ---- animations ----

void DispenserNode::PlayIdleAnimation() {
    if (AnimationsAlive()) StopAll(workingAnimations);
}

void DispenserNode::PlayCookingAnimation() {
    if (AnimationsAlive()) StartAll(workingAnimations);
}

void DispenserNode::PlaySlotIdleAnimation(GameObject* place) {
    if (place == nullptr || !AnimationsAlive()) return;
    if (auto it = slotBaseAnimations.find(place->Id()); it != slotBaseAnimations.end()) StopAll(it->second);
}

void DispenserNode::PlaySlotBaseCookingAnimation(GameObject* place) {
    if (place == nullptr || !AnimationsAlive()) return;
    if (auto it = slotBaseAnimations.find(place->Id()); it != slotBaseAnimations.end()) StartAll(it->second);
}

void DispenserNode::PlayEmptySlotsCooking() {
    for (const Handle<GameObject>& place : itemPlace) {
        // ActiveSelf looks at the place's own flag, so places do not seem empty merely because a
        // parent object is hidden.
        if (place && !place->ActiveSelf()) PlaySlotBaseCookingAnimation(place.Get());
    }
}

void DispenserNode::StopShownSlotsAnimation() {
    for (const Handle<GameObject>& place : itemPlace) {
        if (place && place->ActiveSelf()) PlaySlotIdleAnimation(place.Get());
    }
}

// ---- taking and filling ----

BaseItem* DispenserNode::GetSupplyItem() {
    // Takes from the first place in list order that holds an item. The caller gets it hidden and
    // without a parent, or nullptr when nothing is ready.
    for (const Handle<GameObject>& handle : itemPlace) {
        GameObject* place = handle.Get();
        BaseItem* item = ItemAt(place);
        if (item == nullptr) continue;
        // The entry goes before cooking restarts, because PutItemOn refuses a place that still has
        // an item.
        cookItems.erase(place->Id());
        // Detached first, so hiding the place for its next round leaves it alone.
        item->Owner()->SetParent(nullptr, true);
        item->Owner()->SetActive(false);
        StartCooking(place);
        return item;
    }
    return nullptr;
}

void DispenserNode::StartCooking(GameObject* place) {
    if (place == nullptr) return;
    // Hiding the place is what marks it empty for the fill methods.
    place->SetActive(false);
    if (!cookAllAtSameTime) {
        StartPlaceCycle(place);
        return;
    }
    // A running shared cycle is not restarted. If cooking takes 6 seconds and an item is taken
    // after 4, FillAllPlace refills that place 2 seconds later along with the others.
    if (!IsSharedCycleRunning()) sharedCycle = StartRoutine(WaitAndCookAllTime());
    PlayEmptySlotsCooking();
}

void DispenserNode::StartPlaceCycle(GameObject* place) {
    // One cycle per place at a time; a second request while it cooks changes nothing.
    if (place == nullptr || IsPlaceCycleRunning(place)) return;
    const uint64_t id = place->Id();
    placeCycles_[id] = {};
    RoutineHandle started = StartRoutine(WaitAndCook(Handle<GameObject>(place)));
    // A cycle that already ended (the station is inactive) leaves no handle behind.
    if (started) {
        placeCycles_[id] = started;
    } else {
        placeCycles_.erase(id);
    }
}

bool DispenserNode::IsAnyPlaceEmpty() const {
    return std::any_of(itemPlace.begin(), itemPlace.end(),
                       [](const Handle<GameObject>& place) { return place && !place->ActiveSelf(); });
}

void DispenserNode::PlayReadySound() const {
    if (onItemReadySFX.empty()) return;
    if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(onItemReadySFX);
}

// Returns true only when a new item was laid down. It does not show the place, so each caller
// activates it afterwards.
bool DispenserNode::PutItemOn(GameObject* place) {
    if (place == nullptr || ItemAt(place) != nullptr || !itemTemplate) return false;
    // The copy is made under the place and moved to its origin on the next line, so it lies
    // exactly where the place is.
    BaseItem* created = CreateItemCopy(itemTemplate.Get(), place);
    if (created == nullptr) return false;
    created->Owner()->transform.localPosition = {};
    created->Owner()->SetActive(true);
    cookItems[place->Id()].Reset(created);
    return true;
}

void DispenserNode::FillItems(GameObject* place) {
    if (PutItemOn(place)) PlayReadySound();
}

void DispenserNode::FillAllPlace() {
    bool filled = false;
    for (const Handle<GameObject>& handle : itemPlace) {
        GameObject* place = handle.Get();
        if (place == nullptr || place->ActiveSelf()) continue;
        // PutItemOn stands on the left so that it runs for every place; the other way round, ||
        // would skip it after the first success.
        filled = PutItemOn(place) || filled;
        // Shown even when no item could be made, so the place no longer counts as empty.
        place->SetActive(true);
    }
    // One chime for the whole batch.
    if (filled) PlayReadySound();
}

void DispenserNode::FillSinglePlace() {
    // Empty means hidden: a machine without an item still shows its places one by one.
    size_t k = 0;
    while (k < itemPlace.size() && !(itemPlace[k] && !itemPlace[k]->ActiveSelf())) ++k;
    if (k == itemPlace.size()) return;
    GameObject* place = itemPlace[k].Get();
    FillItems(place);
    place->SetActive(true);
    // Only places after k need checking, since k was the first hidden one. With place 0 shown and
    // 1 and 2 hidden, place 1 is filled now and cooking starts for place 2.
    for (size_t next = k + 1; next < itemPlace.size(); ++next) {
        if (itemPlace[next] && !itemPlace[next]->ActiveSelf()) {
            StartCooking(itemPlace[next].Get());
            break;
        }
    }
}

void DispenserNode::ClearCookItems() {
    for (auto& [id, item] : cookItems) {
        (void)id;
        if (BaseItem* lying = item.Get()) lying->RemoveItem();
    }
    cookItems.clear();
}

// Cuts the shared wait short and fills one place at once. FillSinglePlace then starts cooking for
// the next empty place, so the machine carries on from there.
void DispenserNode::SetForTutorial() {
    StopRoutine(sharedCycle);
    if (IWorkTimer* timer = SharedTimer()) timer->Hide();
    PlayIdleAnimation();
    FillSinglePlace();
}

// ---- cycles ----

Routine DispenserNode::WaitAndCook(Handle<GameObject> place) {
    // Read once, so a booster switched on or off during the wait changes neither the timer nor the
    // wait of this cycle.
    const float seconds = CookTime();
    if (IWorkTimer* timer = PlaceTimer(place.Get())) timer->Show(seconds, false, IsSuperMachineActive());
    PlayCookingAnimation();
    PlayEmptySlotsCooking();
    co_await Seconds(seconds);
    // The cycle drops its own entry while still running, so the place no longer counts as cooking
    // in the steps below.
    if (place) placeCycles_.erase(place->Id());
    // The place may have been destroyed during the wait, which is why the routine holds a handle
    // and not a pointer.
    if (!place) co_return;
    if (IWorkTimer* timer = PlaceTimer(place.Get())) timer->Hide();
    FillItems(place.Get());
    place->SetActive(true);
    PlayIdleAnimation();
    StopShownSlotsAnimation();
}

Routine DispenserNode::WaitAndCookAllTime() {
    const float seconds = CookTime();
    PlayCookingAnimation();
    if (IWorkTimer* timer = SharedTimer()) timer->Show(seconds, false, IsSuperMachineActive());
    co_await Seconds(seconds);
    if (IWorkTimer* timer = SharedTimer()) timer->Hide();
    // Cleared before filling because this routine is still running. Otherwise StartCooking,
    // reached through FillSinglePlace, would see a running cycle and not start the next one.
    sharedCycle = {};
    // Stopped before filling: a single fill starts the next cycle, which plays them again.
    PlayIdleAnimation();
    if (fillSingleItem) {
        FillSinglePlace();
    } else {
        FillAllPlace();
    }
    // Only shown places fall quiet; those still hidden keep the cooking animation that the next
    // cycle has just started.
    StopShownSlotsAnimation();
}

void DispenserNode::StopAllCycles() {
    StopRoutine(sharedCycle);
    for (auto& [id, cycle] : placeCycles_) {
        (void)id;
        StopRoutine(cycle);
    }
    placeCycles_.clear();
}

// ---- game start ----

void DispenserNode::OnGameStart() {
    // Places already shown count as filled, so a fully stocked station starts nothing.
    if (!IsAnyPlaceEmpty()) return;
    if (cookAllAtSameTime) {
        if (!IsSharedCycleRunning()) sharedCycle = StartRoutine(WaitAndCookAllTime());
        PlayEmptySlotsCooking();
        return;
    }
    // In separate mode every empty place starts its own cycle at once, unlike FillSinglePlace,
    // which goes on one place at a time.
    for (const Handle<GameObject>& place : itemPlace) {
        if (place && !place->ActiveSelf()) StartPlaceCycle(place.Get());
    }
}

void DispenserNode::OnEnable() {
    BaseNode::OnEnable();
    // Paired with the removal in OnDisable, which names the same object and method, so a disabled
    // station does not start cooking when the game begins.
    GetWorld().SceneLocal<GameFlowEvents>().onGameStart.RegisterEvent(Action<>::Of(this, &DispenserNode::OnGameStart));
}

void DispenserNode::OnDisable() {
    GetWorld().SceneLocal<GameFlowEvents>().onGameStart.DeRegisterEvent(
        Action<>::Of(this, &DispenserNode::OnGameStart));
    BaseNode::OnDisable();
}

// ---- station overrides ----

void DispenserNode::OnItemClick() {
    // A click only sends the waiter; no item is taken here.
    if (CharacterManager* characters = Require<CharacterManager>()) characters->SetWaiterNode(this);
}

void DispenserNode::Reset() {
    BaseNode::Reset();
    // Cycles stop before the items go and the places are hidden, so none can lay down an item
    // afterwards. With every place hidden, the next OnGameStart cooks for all of them.
    StopAllCycles();
    ClearCookItems();
    for (const Handle<GameObject>& place : itemPlace) {
        if (place) place->SetActive(false);
    }
    PlayIdleAnimation();
    // The handle may be empty here; PlaySlotIdleAnimation ignores null.
    for (const Handle<GameObject>& place : itemPlace) PlaySlotIdleAnimation(place.Get());
    if (IWorkTimer* timer = SharedTimer()) timer->Hide();
    for (auto& [id, timer] : timers) {
        (void)id;
        if (IWorkTimer* placeTimer = AsTimer(timer)) placeTimer->Hide();
    }
}

// ---- authoring ----

void DispenserNode::DeclareFields(Fields<DispenserNode>& fields) {
    fields.Base<BaseNode>()
        .Implementing<IWorkTimer>("singleTimer", &DispenserNode::singleTimer, "work timer")
        .Describe("the shared mode's timer")
        .Value("onItemReadySFX", &DispenserNode::onItemReadySFX)
        .Value("cookTimeInSeconds", &DispenserNode::cookTimeInSeconds)
        .Value("cookAllAtSameTime", &DispenserNode::cookAllAtSameTime)
        .Value("fillSingleItem", &DispenserNode::fillSingleItem);
}

}  // namespace bellhop
