/*
 * Writes a level's waiting patience into the reception desk. Upgrade runs the base part for
 * whatever station it gets, then writes the patience only if the cast succeeds.
 */
#include "floor/upgrades/ReceptionUpgrade.h"

#include <nlohmann/json.hpp>

#include "floor/stations/ReceptionNode.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace bellhop {

void ReceptionUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* desk = dynamic_cast<ReceptionNode*>(station);
    if (desk == nullptr) {
        // The message reads the station's name, so a null station returns without one.
        if (station != nullptr)
            Log::Debug("ReceptionUpgrade on ", station->Owner()->Name(), ", not a desk: nothing to write");
        return;
    }
    // The bonus goes into a copy. Added to the field itself, a bonus of 5 would turn 20 into 25
    // and then 30 on a second call.
    IntVector3 patience = receptionWaitTimeInSeconds;
    patience.green += GetUpgradeValue(ValueType::BonusPatience).value;
    desk->SetReceptionPatience(patience);
}

void ReceptionUpgrade::DeclareFields(Fields<ReceptionUpgrade>& fields) {
    fields.Base<BaseUpgrade>().Value("receptionWaitTimeInSeconds", &ReceptionUpgrade::receptionWaitTimeInSeconds);
}

}  // namespace bellhop
