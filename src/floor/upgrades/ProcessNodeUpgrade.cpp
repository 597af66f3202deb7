#include "floor/upgrades/ProcessNodeUpgrade.h"

#include <nlohmann/json.hpp>

#include "floor/stations/IntVector3Field.h"
#include "floor/stations/ProcessNode.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace bellhop {

void ProcessNodeUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* counter = dynamic_cast<ProcessNode*>(station);
    if (counter == nullptr) {
        if (station != nullptr)
            Log::Debug("ProcessNodeUpgrade on ", station->Owner()->Name(), ", not a counter: nothing to write");
        return;
    }
    IntVector3 patience = patienceTime;
    patience.green += GetUpgradeValue(ValueType::BonusPatience).value;
    counter->SetPatienceTime(patience);
    counter->SetProductionTime(GetUpgradeValue(ValueType::ProductionTime).value);
}

void ProcessNodeUpgrade::Load(const nlohmann::json& json, LoadContext& context) {
    BaseUpgrade::Load(json, context);
    floorfields::ReadIntVector3(json, "patienceTime", patienceTime, *this);
}

}  // namespace bellhop
