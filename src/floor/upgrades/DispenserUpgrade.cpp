/*
 * Applies a level to a dispensing machine. Upgrade first runs the base part, then rebuilds the
 * slot markers and passes the machine its cook time, places with timers, item, filling mode and
 * animations. Places, timers and per-place animations are matched by index alone, so the lists are
 * passed on without dropping entries. DeclareFields binds the authored lists that Upgrade reads,
 * and therefore they have to be filled in before Upgrade runs.
 */
#include "floor/upgrades/DispenserUpgrade.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/IWorkTimer.h"
#include "floor/stations/DispenserNode.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// The result borrows from the list, in the same order. Its pointers hold only while the upgrade
// keeps these animations.
DispenserNode::AnimationList Pointers(const NodeAnimationList& animations) {
    DispenserNode::AnimationList out;
    for (const auto& animation : animations) out.push_back(animation.get());
    return out;
}

}  // namespace

DispenserUpgrade::DispenserUpgrade() = default;
DispenserUpgrade::~DispenserUpgrade() = default;

void DispenserUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* machine = dynamic_cast<DispenserNode*>(station);
    if (machine == nullptr) {
        Log::Warning("DispenserUpgrade ", Owner() ? Owner()->Name() : std::string("?"), " is not on a machine");
        return;
    }
    ReplaceSlotMarkers();
    machine->SetItemCookTime(GetUpgradeValue(ValueType::ProductionTime).value);
    // Each handle gives one entry here, even when it resolves to null, so index k means the same
    // place in both lists.
    std::vector<GameObject*> places;
    for (const Handle<GameObject>& place : itemPlacePoint) places.push_back(place.Get());
    std::vector<Component*> placeTimers;
    for (const Handle<Component>& timer : timers) placeTimers.push_back(timer.Get());
    machine->SetItemPlacePointAndTimers(places, placeTimers);
    machine->SetItem(Item());
    machine->SetCookAllAtSameTime(cookAllAtSameTime, fillSingleItemAtOnes);
    std::vector<DispenserNode::AnimationList> perPlace;
    for (const NodeAnimationList& list : slotAnimationsList) perPlace.push_back(Pointers(list));
    // perPlace is a local, so its address is good only during this call. Null tells the machine
    // that no per-place lists were authored.
    machine->SetFX(Pointers(animationsList), perPlace.empty() ? nullptr : &perPlace, *this);
    // Speed-following animations take this level's pace.
    for (const auto& animation : animationsList) animation->Init(this);
}

// Old markers go first, so a repeated Upgrade replaces them instead of stacking a second set on
// the same places.
void DispenserUpgrade::ReplaceSlotMarkers() {
    for (Handle<GameObject>& marker : slotMarkers) {
        if (GameObject* old = marker.Get()) old->Destroy();
    }
    // Cleared before the early returns below, which leave an empty list rather than handles to
    // destroyed objects.
    slotMarkers.clear();
    const std::string itemPath = ItemPath();
    if (itemPath.empty() || Owner() == nullptr) return;
    std::shared_ptr<const Template> source = GetWorld().GetResources().LoadTemplate(itemPath + SlotMarkerSuffix);
    if (!source) return;  // a machine may do without markers
    std::vector<const GameObject*> marked;
    for (const Handle<GameObject>& place : itemPlacePoint) {
        // A place listed twice is one place with one marker.
        if (!place || std::find(marked.begin(), marked.end(), place.Get()) != marked.end()) continue;
        marked.push_back(place.Get());
        if (GameObject* marker = GetWorld().Instantiate(*source, place.Get())) {
            // A zero local position puts the marker on its place's origin, whatever offset the
            // template was saved with.
            marker->transform.localPosition = {};
            slotMarkers.emplace_back(marker);
        }
    }
}

namespace {

// Kept even when an entry names no timer, so place k still pairs with timer k.
bool ReadTimers(const nlohmann::json& value, std::vector<Handle<Component>>& out, FieldReading& reading) {
    if (!value.is_array()) {
        reading.Bad("is not a list");
        return false;
    }
    std::vector<Handle<Component>> timers;
    for (size_t i = 0; i < value.size(); ++i) {
        FieldReading::Scope scope(reading, "[" + std::to_string(i) + "]");
        Handle<Component> timer;
        fieldsdetail::Implementing<IWorkTimer, Handle<Component>>::Read(value[i], timer, reading, "work timer");
        timers.push_back(timer);
    }
    // The field is replaced only after the whole list was walked; a value that is not a list
    // leaves it as it was.
    out = std::move(timers);
    return true;
}

}  // namespace

// slotMarkers is not declared here because Upgrade creates its content at run time.
void DispenserUpgrade::DeclareFields(Fields<DispenserUpgrade>& fields) {
    fields.Base<BaseUpgrade>()
        .Ref("itemPlacePoint", &DispenserUpgrade::itemPlacePoint)
        .Custom("timers", &DispenserUpgrade::timers, ReadTimers, "list of references to objects with a work timer")
        .Describe("timer k serves place k; an entry that names none keeps its place")
        .Value("cookAllAtSameTime", &DispenserUpgrade::cookAllAtSameTime)
        .Value("fillSingleItemAtOnes", &DispenserUpgrade::fillSingleItemAtOnes)
        .Value("animationsList", &DispenserUpgrade::animationsList)
        .Value("slotAnimationsList", &DispenserUpgrade::slotAnimationsList);
}

}  // namespace bellhop
