#pragma once
// A supply shelf: hands out a fresh item at once, as often as asked. The
// item comes from the shelf's upgrade (SupplyUpgrade). A tap puts the shelf
// on the waiter's task list.
//
// Authored fields (component "SuppliesNode"), besides the BaseNode ones
// (nodeType defaults to SuppliesNode):
//   supplyItem: path to an object with a BaseItem (usually left to the upgrade)
#include "floor/stations/BaseNode.h"
#include "platform/Handle.h"

namespace bellhop {

class BaseItem;
class GameObject;

// A new item like `source` under `parent` (nullptr: the world root), initialised
// for its item line's current level. Built from the item's template when the
// source came from an upgrade, else copied field by field. nullptr for no source.
BaseItem* CreateItemCopy(const BaseItem* source, GameObject* parent);

class SuppliesNode : public BaseNode {
public:
    SuppliesNode();

    Handle<BaseItem> supplyItem;  // the template item; never handed out itself

    BaseItem* SupplyItem() const { return supplyItem.Get(); }
    void SetSupplyItem(BaseItem* item);
    // A new copy of the supply item, hidden at the world root; the taker owns
    // it (BaseItem::RemoveItem). nullptr when the shelf has no item.
    BaseItem* GetSupplyItem();

    void OnItemClick() override;

    static void DeclareFields(Fields<SuppliesNode>& fields);
};

}  // namespace bellhop
