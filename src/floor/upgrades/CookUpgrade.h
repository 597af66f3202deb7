#pragma once
// A cooking station's upgrade: cooking time (the level's ProductionTime),
// the product (the upgrade's item), the station's timer and its working
// animations.
//
// Authored fields (component "CookUpgrade"), besides the BaseUpgrade ones:
//   singleTimer: path to a timer object of the template (with an IWorkTimer component)
//   cookAnimation: [{"kind": ...}, ...]
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/Handle.h"

namespace bellhop {

class CookUpgrade : public BaseUpgrade {
public:
    CookUpgrade();
    ~CookUpgrade() override;

    Handle<Component> singleTimer;  // an IWorkTimer
    NodeAnimationList cookAnimation;

    void Upgrade(BaseNode* station, const std::string& upgradeName) override;

    static void DeclareFields(Fields<CookUpgrade>& fields);
};

}  // namespace bellhop
