#pragma once
// The pictures of the floor: each item's picture per level of its item line,
// the named pictures of bubbles ("GearRender", "FullHandRender",
// "TaxiRender", "MoneyRender", "KeyRender", "NoRoomRender", "RoomA",
// "RoomB", "RoomC"), the placements of item pictures in order bubbles, on
// the upgrade screen and in the hand, the icons of upgrade values, the level
// goal pictures, and the atlas the characters' hand items come from.
// Pictures are resource paths. One per hotel scene; the look-ups are static
// and answer "none" (or the default placement) when the scene has none.
//
// Authored fields (component "ItemRenderHelper"):
//   itemRenders: {"<itemId>": ["<picture at level 0>", ...]}
//   renders: {"<name>": "<picture>"}
//   itemOrderPopupSize, itemHandSize: {"<itemId>": [{"position": [x, y, z], "size": [w, h]}, ...]}
//   itemUpgradeViewSize: {"<upgrade key>": [{"position": ..., "size": ...}, ...]}
//   upgradeValueRender: {"<ValueType name>": "<picture>"}
//   levelSpriteConfig: {"sprites": {...}, "noTrash": ..., "noOrder": ..., "noRoom": ...}
//   atlasAsset: resource path
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelSpriteConfig.h"
#include "content/UpgradeConfig.h"
#include "core/Manager.h"

namespace bellhop {

struct ItemRenderRectConfig {
    float position[3] = {0.0f, 0.0f, 0.0f};
    float size[2] = {0.0f, 0.0f};

    static ItemRenderRectConfig Make(float x, float y, float z, float width, float height);
    bool operator==(const ItemRenderRectConfig& other) const;

    static void DeclareFields(Fields<ItemRenderRectConfig>& fields);
};

class ItemRenderHelper final : public Manager<ItemRenderHelper> {
public:
    using RectList = std::vector<ItemRenderRectConfig>;

    std::map<std::string, std::vector<std::string>> itemRenders;
    std::map<std::string, std::string> renders;
    std::map<std::string, RectList> itemOrderPopupSize;
    std::map<std::string, RectList> itemUpgradeViewSize;
    std::map<std::string, RectList> itemHandSize;
    std::map<ValueType, std::string> upgradeValueRender;
    LevelSpriteConfig levelSpriteConfig;
    std::string atlasAsset;

    const LevelSpriteConfig& GetLevelSpriteConfig() const { return levelSpriteConfig; }
    const std::string& AtlasAsset() const { return atlasAsset; }

    // "Level" below is the current upgrade level of the item id (the scene's upgrade manager).
    // The picture at that level; none without an entry or when the level is past the list.
    std::optional<std::string> GetItemRender(const std::string& itemId) const;
    // The same for a given level.
    std::optional<std::string> GetItemRenderAt(const std::string& itemId, int level) const;
    // At that level; (0,0,0) 1x1 when missing.
    ItemRenderRectConfig GetItemOrderPopup(const std::string& itemId) const;
    // (0,0,0) 300x192 when the key has no entry; the last entry when the index is past the list.
    ItemRenderRectConfig GetUpgradeViewSize(const std::string& key, int upgradeIndex) const;
    // At that level; (0,0,0) 100x60 when missing.
    ItemRenderRectConfig GetItemHandSize(const std::string& itemId) const;
    std::optional<std::string> GetRender(const std::string& name) const;
    std::optional<std::string> GetUpgradeValueRender(ValueType valueType) const;

    static void DeclareFields(Fields<ItemRenderHelper>& fields);

private:
    int LevelOf(const std::string& key) const;
};

}  // namespace bellhop
