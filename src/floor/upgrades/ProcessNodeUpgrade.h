#pragma once
// A service counter's upgrade: the level's patience for a guest at the
// counter (BonusPatience adds to green) and its work time per guest
// (ProductionTime).
//
// Authored fields (component "ProcessNodeUpgrade"), besides the upgrade ones:
//   patienceTime: [green, yellow, red]
#include "core/IntVector3.h"
#include "floor/upgrades/BaseUpgrade.h"

namespace bellhop {

class ProcessNodeUpgrade : public BaseUpgrade {
public:
    IntVector3 patienceTime{20, 10, 10};

    void Upgrade(BaseNode* station, const std::string& upgradeName) override;

    static void DeclareFields(Fields<ProcessNodeUpgrade>& fields);
};

}  // namespace bellhop
