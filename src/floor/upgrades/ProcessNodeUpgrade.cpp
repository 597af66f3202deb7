/*
 * Writes a level's guest patience and work time into a service counter. Upgrade runs the base part
 * for whatever station it gets, then writes the counter values only if the cast succeeds.
 */
#include "floor/upgrades/ProcessNodeUpgrade.h"

#include <nlohmann/json.hpp>

#include "floor/stations/ProcessNode.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace bellhop {

void ProcessNodeUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* counter = dynamic_cast<ProcessNode*>(station);
    if (counter == nullptr) {
        // A null station ends quietly, since the message needs the station's name.
        if (station != nullptr)
            Log::Debug("ProcessNodeUpgrade on ", station->Owner()->Name(), ", not a counter: nothing to write");
        return;
    }
    // The authored value stays untouched, so a second Upgrade with a bonus of 4 again gives 24,
    // 10, 10 from the defaults.
    IntVector3 patience = patienceTime;
    patience.green += GetUpgradeValue(ValueType::BonusPatience).value;
    counter->SetPatienceTime(patience);
    counter->SetProductionTime(GetUpgradeValue(ValueType::ProductionTime).value);
}

void ProcessNodeUpgrade::DeclareFields(Fields<ProcessNodeUpgrade>& fields) {
    fields.Base<BaseUpgrade>().Value("patienceTime", &ProcessNodeUpgrade::patienceTime);
}

}  // namespace bellhop
