#pragma once
// The reception desk's upgrade: the level's patience for a guest waiting at
// the desk, written into the desk line and every line chained after it. The
// level's BonusPatience value adds to the green stage.
//
// Authored fields (component "ReceptionUpgrade"), besides the upgrade ones:
//   receptionWaitTimeInSeconds: [green, yellow, red]
#include "core/IntVector3.h"
#include "floor/upgrades/BaseUpgrade.h"

namespace bellhop {

class ReceptionUpgrade : public BaseUpgrade {
public:
    IntVector3 receptionWaitTimeInSeconds{20, 10, 10};

    void Upgrade(BaseNode* station, const std::string& upgradeName) override;

    static void DeclareFields(Fields<ReceptionUpgrade>& fields);
};

}  // namespace bellhop
