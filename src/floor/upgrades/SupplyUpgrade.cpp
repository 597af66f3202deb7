/*
 * Runs the base upgrade and then gives a supply shelf the upgrade's item; a station that is not a
 * shelf gets a warning and no item.
 */
#include "floor/upgrades/SupplyUpgrade.h"

#include "floor/stations/SuppliesNode.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace bellhop {

void SupplyUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* shelf = dynamic_cast<SuppliesNode*>(station);
    if (shelf == nullptr) {
        Log::Warning("SupplyUpgrade ", Owner() ? Owner()->Name() : std::string("?"), " is not on a shelf");
        return;
    }
    shelf->SetSupplyItem(Item());
}

}  // namespace bellhop
