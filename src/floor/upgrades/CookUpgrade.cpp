/*
 * Applies a cooking station's level to its stove. After the base class has loaded the config and
 * item, Upgrade passes the production time, the item, an optional timer and the cooking animations
 * to the CookNode.
 */
#include "floor/upgrades/CookUpgrade.h"

#include <nlohmann/json.hpp>

#include "core/IWorkTimer.h"
#include "floor/stations/CookNode.h"
#include "floor/upgrades/DispenserUpgrade.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {

CookUpgrade::CookUpgrade() = default;
CookUpgrade::~CookUpgrade() = default;

void CookUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    // Must run first: GetUpgradeValue and Item below read what it loads.
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* stove = dynamic_cast<CookNode*>(station);
    // The base part has already taken effect here; just the cooking values are skipped.
    if (stove == nullptr) {
        Log::Warning("CookUpgrade ", Owner() ? Owner()->Name() : std::string("?"), " is not on a cooking station");
        return;
    }
    stove->SetCookTimer(GetUpgradeValue(ValueType::ProductionTime).value);
    stove->SetItem(Item());
    // A template without a timer leaves the station's own.
    if (Component* timer = singleTimer.Get()) stove->SetTimer(timer);
    CookNode::AnimationList animations;
    // The stove receives plain pointers while cookAnimation keeps ownership, so they are valid
    // only as long as its entries are.
    for (const auto& animation : cookAnimation) animations.push_back(animation.get());
    stove->SetFX(std::move(animations), *this);
}

void CookUpgrade::DeclareFields(Fields<CookUpgrade>& fields) {
    fields.Base<BaseUpgrade>()
        .Implementing<IWorkTimer>("singleTimer", &CookUpgrade::singleTimer, "work timer")

        .Value("cookAnimation", &CookUpgrade::cookAnimation);
}

}  // namespace bellhop
