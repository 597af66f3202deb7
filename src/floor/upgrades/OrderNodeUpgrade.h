#pragma once
// An order table's upgrade: the patience of a seated guest waiting for its
// dish (the template's, plus the level's BonusPatience on green).
//
// Authored fields (component "OrderNodeUpgrade"), besides the BaseUpgrade ones:
//   bonusCustomerPatience: [green, yellow, red]
#include "core/IntVector3.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/Handle.h"

namespace bellhop {

class OrderNode;

class OrderNodeUpgrade : public BaseUpgrade {
public:
    IntVector3 bonusCustomerPatience{20, 10, 10};
    Handle<OrderNode> orderNode;

    void Upgrade(BaseNode* station, const std::string& upgradeName) override;

    static void DeclareFields(Fields<OrderNodeUpgrade>& fields);
};

}  // namespace bellhop
