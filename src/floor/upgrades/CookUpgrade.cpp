#include "floor/upgrades/CookUpgrade.h"

#include <nlohmann/json.hpp>

#include "core/IWorkTimer.h"
#include "floor/stations/CookNode.h"
#include "floor/stations/FloorFields.h"
#include "floor/upgrades/DispenserUpgrade.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {

CookUpgrade::CookUpgrade() = default;
CookUpgrade::~CookUpgrade() = default;

void CookUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    BaseUpgrade::Upgrade(station, upgradeName);
    auto* stove = dynamic_cast<CookNode*>(station);
    if (stove == nullptr) {
        Log::Warning("CookUpgrade ", Owner() ? Owner()->Name() : std::string("?"), " is not on a cooking station");
        return;
    }
    stove->SetCookTimer(GetUpgradeValue(ValueType::ProductionTime).value);
    stove->SetItem(Item());
    // A template without a timer leaves the station's own.
    if (Component* timer = singleTimer.Get()) stove->SetTimer(timer);
    CookNode::AnimationList animations;
    for (const auto& animation : cookAnimation) animations.push_back(animation.get());
    stove->SetFX(std::move(animations), *this);
}

void CookUpgrade::Load(const nlohmann::json& json, LoadContext& context) {
    BaseUpgrade::Load(json, context);
    floorfields::ReadInterfaceReference<IWorkTimer>(json, "singleTimer", singleTimer, context, "work timer");
    ReadNodeAnimations(json, "cookAnimation", cookAnimation, context, *this);
}

}  // namespace bellhop
