#pragma once
// One physical item: lying on a shelf or a machine slot, or in the waiter's
// hand. Items are named by plain strings compared exactly (case matters);
// the same string is the item's `itemId`, the key of the item's own upgrade
// line (so its picture and price follow that line's level), the value of
// guest orders and station demands, and the key of the registry's
// green-indicator table. A dirty room always wants Constant::SOAP.
//
// Item templates live where station templates do, under the item's own
// key: "<hotel>/Stations/<itemId>/<itemId>-<level>" (see BaseNode::TemplatePath).
#include <optional>
#include <string>

#include "content/UpgradeConfig.h"
#include "platform/Component.h"

namespace bellhop {

class BaseItem : public Component {
public:
    std::string itemSprite;                      // picture resource path
    std::string itemId;                          // an item identifier (see above)
    float itemScale = 1.0f;                      // percent
    std::optional<UpgradeConfig> upgradeConfig;  // set by Init

    const std::string& ItemSprite() const { return itemSprite; }
    const std::string& ItemId() const { return itemId; }
    const UpgradeConfig* GetUpgradeConfig() const { return upgradeConfig ? &*upgradeConfig : nullptr; }
    float ItemScale() const { return itemScale / 100.0f; }
    // The picture region a character's hand slot shows for this item: the
    // item line's key and level, "<itemId>-<level>", fixed by Init. Empty before.
    const std::string& RegionName() const { return regionName_; }

    // Takes the item line's current level from the upgrade manager.
    virtual void Init();
    virtual void RemoveItem();

    static void DeclareFields(Fields<BaseItem>& fields);

private:
    std::string regionName_;
};

}  // namespace bellhop
