#include "floor/upgrades/DispenserUpgrade.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/IWorkTimer.h"
#include "floor/stations/DispenserNode.h"
#include "floor/stations/FloorFields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {
namespace {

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
    std::vector<GameObject*> places;
    for (const Handle<GameObject>& place : itemPlacePoint) places.push_back(place.Get());
    std::vector<Component*> placeTimers;
    for (const Handle<Component>& timer : timers) placeTimers.push_back(timer.Get());
    machine->SetItemPlacePointAndTimers(places, placeTimers);
    machine->SetItem(Item());
    machine->SetCookAllAtSameTime(cookAllAtSameTime, fillSingleItemAtOnes);
    std::vector<DispenserNode::AnimationList> perPlace;
    for (const NodeAnimationList& list : slotAnimationsList) perPlace.push_back(Pointers(list));
    machine->SetFX(Pointers(animationsList), perPlace.empty() ? nullptr : &perPlace, *this);
    // Speed-following animations take this level's pace.
    for (const auto& animation : animationsList) animation->Init(this);
}

void DispenserUpgrade::ReplaceSlotMarkers() {
    for (Handle<GameObject>& marker : slotMarkers) {
        if (GameObject* old = marker.Get()) old->Destroy();
    }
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
            marker->transform.localPosition = {};
            slotMarkers.emplace_back(marker);
        }
    }
}

void DispenserUpgrade::Load(const nlohmann::json& json, LoadContext& context) {
    BaseUpgrade::Load(json, context);
    if (auto it = json.find("itemPlacePoint"); it != json.end() && it->is_array()) {
        itemPlacePoint.clear();
        for (const nlohmann::json& entry : *it) {
            if (GameObject* place = context.ObjectAt(entry)) itemPlacePoint.emplace_back(place);
        }
    }
    if (auto it = json.find("timers"); it != json.end() && it->is_array()) {
        timers.clear();
        for (const nlohmann::json& entry : *it) {
            // Kept even when missing, so place k still pairs with timer k.
            timers.emplace_back(floorfields::FindInterfaceAt<IWorkTimer>(entry, context, "work timer"));
        }
    }
    fields::Read(json, "cookAllAtSameTime", cookAllAtSameTime, *this);
    fields::Read(json, "fillSingleItemAtOnes", fillSingleItemAtOnes, *this);
    ReadNodeAnimations(json, "animationsList", animationsList, context, *this);
    if (auto it = json.find("slotAnimationsList"); it != json.end() && it->is_array()) {
        slotAnimationsList.clear();
        for (const nlohmann::json& list : *it) {
            slotAnimationsList.push_back(BaseNodeAnimations::LoadList(list, context, *this));
        }
    }
}

}  // namespace bellhop
