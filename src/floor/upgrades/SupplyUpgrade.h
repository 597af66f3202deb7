#pragma once
// A supply shelf's upgrade: the shelf hands out the upgrade's item.
//
// Authored fields (component "SupplyUpgrade"): the BaseUpgrade ones
// (itemUpgradeName names the item line, e.g. "Towel").
#include "floor/upgrades/BaseUpgrade.h"

namespace bellhop {

class SupplyUpgrade : public BaseUpgrade {
public:
    void Upgrade(BaseNode* station, const std::string& upgradeName) override;
};

}  // namespace bellhop
