#pragma once
// The upgrade component of a station template: one per level, created as a
// child of the station when the station binds its level. It holds the
// level's values, the item the station makes or needs, whether taps count,
// and the one-time animations. Kinds of station extend Upgrade() to write
// their own values into the station after the base part.
#include <memory>
#include <optional>
#include <string>

#include "content/UpgradeConfig.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class BaseNode;
class GameObject;
class Template;

class BaseUpgrade : public Component {
public:
    BaseUpgrade();
    ~BaseUpgrade() override;

    // Authored.
    std::string itemUpgradeName;  // item line this station makes or needs; empty for none
    bool canClick = true;
    NodeAnimationList upgradeAnimation;      // once per hotel when this level is first shown
    NodeAnimationList itemUpgradeAnimation;  // once per hotel when the item's level is first shown
    // Set by Upgrade().
    std::optional<UpgradeConfig> upgradeConfig;  // loaded on the first Upgrade only
    Handle<BaseItem> item;                       // the item as its template builds it (kept hidden)
    Handle<BaseNode> node;

    const UpgradeConfig* GetUpgradeConfig() const { return upgradeConfig ? &*upgradeConfig : nullptr; }
    const std::string& ItemUpgradeName() const { return itemUpgradeName; }
    BaseItem* Item() const { return item.Get(); }
    bool CanClick() const { return canClick; }
    const UpgradeConfig* ItemUpgradeConfig() const;
    // The item template for the item line's current level; empty without an item line.
    std::string ItemPath() const;

    // 1. remember the station, 2. LoadUpgradeConfig, 3. LoadItem. Running it
    // again changes nothing but the item, which follows the item line's level.
    virtual void Upgrade(BaseNode* station, const std::string& upgradeName);

    void LoadUpgradeConfig(const std::string& upgradeName);
    void LoadItem();
    bool HasAnimation() const { return !upgradeAnimation.empty(); }
    bool HasItemAnimation() const { return !itemUpgradeAnimation.empty(); }
    // Each animation is moved under the station, then started.
    void PlayUpgradeParticle();
    void PlayItemUpgradeParticle();
    UpgradeValueConfig GetUpgradeValue(ValueType kind) const;

    // A new item built from the item template under `parent`, initialised; nullptr without one.
    BaseItem* CreateItem(GameObject* parent) const;

    static void DeclareFields(Fields<BaseUpgrade>& fields);

private:
    void PlayUnderStation(NodeAnimationList& animations);

    std::shared_ptr<const Template> itemTemplate_;
    std::string itemTemplatePath_;
    Handle<GameObject> itemHolder_;  // inactive, so the kept item never wakes or draws
};

}  // namespace bellhop
