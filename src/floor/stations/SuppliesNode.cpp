/*
 * Duplicates a template item for a supply shelf and puts the shelf on the waiter's list when
 * tapped. GetSupplyItem passes the shelf's template to CreateItemCopy, which first tries the
 * upgrade that owns the template and otherwise builds a new object from the source's fields. The
 * template itself is only read, so it can serve any number of requests.
 */
#include "floor/stations/SuppliesNode.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CharacterManager.h"
#include "floor/stations/BaseItem.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

BaseItem* CreateItemCopy(const BaseItem* source, GameObject* parent) {
    if (source == nullptr || source->Owner() == nullptr) return nullptr;
    // An item an upgrade loaded is rebuilt from its template, look included.
    if (const BaseUpgrade* owner = source->Owner()->GetComponentInParent<BaseUpgrade>();
        owner != nullptr && owner->Item() == source) {
        // CreateItem has already run Init on what it returns. When it returns nothing, control
        // falls through to the field copy below.
        if (BaseItem* built = owner->CreateItem(parent)) {
            built->Owner()->SetActive(true);
            return built;
        }
    }
    World& world = source->Owner()->GetWorld();
    GameObject* object = world.CreateObject(source->Owner()->Name(), parent);
    auto* copy = object->AddComponent<BaseItem>();
    copy->itemSprite = source->itemSprite;
    copy->itemId = source->itemId;
    copy->itemScale = source->itemScale;
    // The look found is placed directly on the new object, even if the source carries it on a
    // child. Without one, itemSprite supplies the image, and with neither the copy gets no
    // renderer.
    if (const SpriteRenderer* look = source->Owner()->GetComponentInChildren<SpriteRenderer>(true)) {
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->image = look->image;
        sprite->size = look->size;
        sprite->nativeSize = look->nativeSize;
        sprite->pivot = look->pivot;
        sprite->sortingLayer = look->sortingLayer;
        sprite->sortingOrder = look->sortingOrder;
    } else if (!source->itemSprite.empty()) {
        object->AddComponent<SpriteRenderer>()->image = source->itemSprite;
    }
    // Init comes after the fields are copied, so it works with the source's id, sprite and scale
    // instead of the defaults.
    copy->Init();
    return copy;
}

SuppliesNode::SuppliesNode() { nodeType = NodeType::SuppliesNode; }

void SuppliesNode::SetSupplyItem(BaseItem* item) { supplyItem.Reset(item); }

BaseItem* SuppliesNode::GetSupplyItem() {
    BaseItem* created = CreateItemCopy(supplyItem.Get(), nullptr);
    // Hands are drawn on the character; the object itself stays out of sight.
    if (created != nullptr) created->Owner()->SetActive(false);
    return created;
}

void SuppliesNode::OnItemClick() {
    if (CharacterManager* characters = Require<CharacterManager>()) characters->SetWaiterNode(this);
}

void SuppliesNode::DeclareFields(Fields<SuppliesNode>& fields) {
    fields.Base<BaseNode>()
        .Ref("suppyItem", &SuppliesNode::supplyItem)
        .Describe("the template item; never handed out itself");
}

}  // namespace bellhop
