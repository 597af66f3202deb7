#pragma once
// A dispensing machine's upgrade: the level's places with their timers, the
// production time (the level's ProductionTime), the item, the filling mode
// and the working animations. Each place gets a slot marker built from the
// item's template path plus SlotMarkerSuffix ("<hotel>/Stations/Coffee/
// Coffee-1-Slot"), so a raised item line changes the markers at the next
// level load.
//
// Authored fields (component "DispenserUpgrade"), besides the BaseUpgrade ones:
//   itemPlacePoint: paths to the place objects of the template
//   timers: paths to timer objects (each with an IWorkTimer component), place k gets timer k
//   cookAllAtSameTime, fillSingleItemAtOnes
//   animationsList: [{"kind": ...}, ...]; slotAnimationsList: [[...], ...] per place
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "floor/upgrades/BaseUpgrade.h"
#include "platform/Handle.h"

namespace bellhop {

class GameObject;

class DispenserUpgrade : public BaseUpgrade {
public:
    static constexpr const char* SlotMarkerSuffix = "-Slot";

    DispenserUpgrade();
    ~DispenserUpgrade() override;

    std::vector<Handle<GameObject>> itemPlacePoint;
    std::vector<Handle<Component>> timers;  // IWorkTimer components
    bool cookAllAtSameTime = false;
    bool fillSingleItemAtOnes = false;
    NodeAnimationList animationsList;
    std::vector<NodeAnimationList> slotAnimationsList;
    std::vector<Handle<GameObject>> slotMarkers;  // created by the last Upgrade

    void Upgrade(BaseNode* station, const std::string& upgradeName) override;

    static void DeclareFields(Fields<DispenserUpgrade>& fields);

private:
    void ReplaceSlotMarkers();
};

}  // namespace bellhop
