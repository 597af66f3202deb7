/*
 * Writes a level's guest patience into an order table. Upgrade runs the base part, remembers the
 * table in orderNode and adds the level's bonus to the authored green stage.
 */
#include "floor/upgrades/OrderNodeUpgrade.h"

#include <nlohmann/json.hpp>

#include "floor/stations/OrderNode.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace bellhop {

void OrderNodeUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* table = dynamic_cast<OrderNode*>(station);
    // Reset before the check, so a wrong station also replaces the table remembered earlier.
    orderNode.Reset(table);
    if (table == nullptr) {
        Log::Warning("OrderNodeUpgrade ", Owner() ? Owner()->Name() : std::string("?"), " is not on an order table");
        return;
    }
    // Working on a copy keeps repeated calls from adding up: 20 green with a bonus of 5 gives 25
    // each time.
    IntVector3 patience = bonusCustomerPatience;
    patience.green += GetUpgradeValue(ValueType::BonusPatience).value;
    table->SetBonusPatience(patience);
}

void OrderNodeUpgrade::DeclareFields(Fields<OrderNodeUpgrade>& fields) {
    fields.Base<BaseUpgrade>().Value("bonusCustomerPatience", &OrderNodeUpgrade::bonusCustomerPatience);
}

}  // namespace bellhop
