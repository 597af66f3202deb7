#include "floor/stations/BaseItem.h"

#include "floor/upgrades/UpgradeManager.h"
#include "platform/GameObject.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

void BaseItem::Init() {
    UpgradeManager* upgrades = Require<UpgradeManager>();
    const UpgradeConfig* config = upgrades != nullptr ? upgrades->GetUpgradeConfig(itemId) : nullptr;
    if (config != nullptr) {
        upgradeConfig = *config;
    } else {
        upgradeConfig.reset();
    }
    const int level = upgrades != nullptr ? upgrades->GetUpgradeLevel(itemId) : 0;
    regionName_ = itemId + "-" + std::to_string(level);
}

void BaseItem::RemoveItem() {
    if (Owner() != nullptr) Owner()->Destroy();
}

void BaseItem::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "itemSprite", itemSprite, *this);
    fields::Read(json, "itemId", itemId, *this);
    fields::Read(json, "itemScale", itemScale, *this);
}

}  // namespace bellhop
