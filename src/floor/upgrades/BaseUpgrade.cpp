/*
 * Loads a station level's values and keeps a hidden prototype of the item that goes with it.
 * Upgrade stores the station, copies the config and then has LoadItem build the prototype from the
 * template at ItemPath. The loaded template stays cached, so CreateItem can build further items
 * from it without touching the prototype. CreateItem therefore gives nothing until LoadItem has
 * succeeded. The animation calls need the station handle that Upgrade sets in order to place
 * effects under it.
 */
#include "floor/upgrades/BaseUpgrade.h"

#include <nlohmann/json.hpp>

#include "floor/stations/BaseItem.h"
#include "floor/stations/BaseNode.h"
#include "floor/upgrades/UpgradeManager.h"
#include "interfaces/LevelRun.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

BaseUpgrade::BaseUpgrade() = default;
BaseUpgrade::~BaseUpgrade() = default;

const UpgradeConfig* BaseUpgrade::ItemUpgradeConfig() const {
    BaseItem* prototype = item.Get();
    return prototype != nullptr ? prototype->GetUpgradeConfig() : nullptr;
}

std::string BaseUpgrade::ItemPath() const {
    if (itemUpgradeName.empty()) return {};
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    // Missing managers do not stop the lookup: without an upgrade manager the level counts as 0,
    // and without a game flow the hotel name is empty.
    const int level = upgrades != nullptr ? upgrades->GetUpgradeLevel(itemUpgradeName) : 0;
    const IGameFlow* flow = Require<IGameFlow>();
    return BaseNode::TemplatePath(flow != nullptr ? flow->HotelName() : std::string(), itemUpgradeName, level);
}

void BaseUpgrade::Upgrade(BaseNode* station, const std::string& upgradeName) {
    node.Reset(station);
    LoadUpgradeConfig(upgradeName);
    LoadItem();
}

void BaseUpgrade::LoadUpgradeConfig(const std::string& upgradeName) {
    // A config that is already held stays, even if another upgradeName is passed. After a failed
    // lookup it is still empty, so the next call tries again.
    if (upgradeConfig) return;
    UpgradeManager* upgrades = Require<UpgradeManager>();
    if (upgrades == nullptr) return;
    if (const UpgradeConfig* config = upgrades->GetUpgradeConfig(upgradeName)) upgradeConfig = *config;
}

void BaseUpgrade::LoadItem() {
    if (itemUpgradeName.empty() || Owner() == nullptr) return;
    const std::string path = ItemPath();
    // The prototype is rebuilt when the path changes, as it can when the item line gains a level,
    // or when no item is held. The second test retries a load that failed, because the path is
    // remembered either way.
    if (path != itemTemplatePath_ || !item) {
        if (GameObject* holder = itemHolder_.Get()) holder->Destroy();
        item.Reset();
        itemHolder_.Reset();
        itemTemplatePath_ = path;
        itemTemplate_ = GetWorld().GetResources().LoadTemplate(path);
        if (itemTemplate_) {
            GameObject* holder = GetWorld().CreateObject("ItemTemplate", Owner());
            // The holder is switched off before the item is built under it, so the item is never
            // part of an active hierarchy, not even briefly.
            holder->SetActive(false);
            itemHolder_.Reset(holder);
            if (GameObject* built = GetWorld().Instantiate(*itemTemplate_, holder)) {
                item.Reset(built->GetComponentInChildren<BaseItem>(true));
            }
        }
    }
    // Runs for a prototype that was kept as well as for a new one, so each successful pass through
    // here initialises it again.
    if (BaseItem* prototype = item.Get()) prototype->Init();
}

// Without a station the animations still start, but under whatever parent they already have.
void BaseUpgrade::PlayUnderStation(NodeAnimationList& animations) {
    GameObject* parent = node ? node->Owner() : nullptr;
    for (const auto& animation : animations) {
        if (parent != nullptr) animation->SetParent(parent);
        animation->StartAnimation();
    }
}

void BaseUpgrade::PlayUpgradeParticle() { PlayUnderStation(upgradeAnimation); }

void BaseUpgrade::PlayItemUpgradeParticle() { PlayUnderStation(itemUpgradeAnimation); }

UpgradeValueConfig BaseUpgrade::GetUpgradeValue(ValueType kind) const {
    // Before a config is loaded this returns a default-constructed value instead of failing, so
    // callers need no check of their own.
    return upgradeConfig ? upgradeConfig->GetUpgradeValue(kind) : UpgradeValueConfig{};
}

BaseItem* BaseUpgrade::CreateItem(GameObject* parent) const {
    // Builds from the cached template, so the new item carries nothing that was changed on the
    // prototype at run time.
    if (!itemTemplate_ || Owner() == nullptr) return nullptr;
    GameObject* built = GetWorld().Instantiate(*itemTemplate_, parent);
    if (built == nullptr) return nullptr;
    BaseItem* created = built->GetComponentInChildren<BaseItem>(true);
    if (created != nullptr) created->Init();
    return created;
}

void BaseUpgrade::DeclareFields(Fields<BaseUpgrade>& fields) {
    fields.Base<Component>()
        .Value("itemUpgradeName", &BaseUpgrade::itemUpgradeName)
        .Describe("item line this station makes or needs; empty for none")
        .Value("canClick", &BaseUpgrade::canClick)
        .Value("upgradeAnimation", &BaseUpgrade::upgradeAnimation)
        .Describe("once per hotel when this level is first shown")
        .Value("itemUpgradeAnimation", &BaseUpgrade::itemUpgradeAnimation)
        .Describe("once per hotel when the item's level is first shown");
}

}  // namespace bellhop
