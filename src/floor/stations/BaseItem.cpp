/*
 * Ties an item to the saved level of its own upgrade line, and takes its whole object away on
 * removal.
 */
#include "floor/stations/BaseItem.h"

#include "floor/upgrades/UpgradeManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace bellhop {

void BaseItem::Init() {
    UpgradeManager* upgrades = Require<UpgradeManager>();
    const UpgradeConfig* config = upgrades != nullptr ? upgrades->GetUpgradeConfig(itemId) : nullptr;
    if (config != nullptr) {
        // Keeps a copy, so GetUpgradeConfig() points into this item; a repeated Init that finds no
        // config drops the old one.
        upgradeConfig = *config;
    } else {
        upgradeConfig.reset();
    }
    const int level = upgrades != nullptr ? upgrades->GetUpgradeLevel(itemId) : 0;
    // "Coffee" at level 2 gives "Coffee-2"; without an upgrade manager it gives "Coffee-0".
    regionName_ = itemId + "-" + std::to_string(level);
}

void BaseItem::RemoveItem() {
    if (Owner() != nullptr) Owner()->Destroy();
}

void BaseItem::DeclareFields(Fields<BaseItem>& fields) {
    fields.Base<Component>()
        .Value("itemSprite", &BaseItem::itemSprite)
        .Describe("picture resource path")
        .Value("itemId", &BaseItem::itemId)

        .Value("itemScale", &BaseItem::itemScale)
        .Describe("percent");
}

}  // namespace bellhop
