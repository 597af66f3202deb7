/*
 * Answers which picture an item, bubble or upgrade value has and where an item is placed, from
 * tables filled by authored fields. An item's level comes from the UpgradeManager and serves as
 * the index into that item's list. A missing picture comes back as an empty optional, while a
 * missing placement becomes a fixed default rectangle. Levels are asked for on each look-up and
 * not stored, so an upgrade shows at the next call. The custom readers in the second half build
 * their value aside and write it out only on success.
 */
#include "floor/stations/ItemRenderHelper.h"

#include <nlohmann/json.hpp>

#include "floor/upgrades/UpgradeManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {
namespace {

// Gives nullptr for an unknown key and for an index outside the list, which lets each caller
// choose its own default. The pointer leads into the table itself, so callers copy the entry at
// once instead of keeping it.
const ItemRenderRectConfig* EntryAt(const std::map<std::string, ItemRenderHelper::RectList>& table,
                                    const std::string& key, int index) {
    auto it = table.find(key);
    if (it == table.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return nullptr;
    return &it->second[static_cast<size_t>(index)];
}

}  // namespace

ItemRenderRectConfig ItemRenderRectConfig::Make(float x, float y, float z, float width, float height) {
    ItemRenderRectConfig rect;
    rect.position[0] = x;
    rect.position[1] = y;
    rect.position[2] = z;
    rect.size[0] = width;
    rect.size[1] = height;
    return rect;
}

// Compares the floats exactly, without a tolerance, so placements that differ by a rounding error
// count as different.
bool ItemRenderRectConfig::operator==(const ItemRenderRectConfig& other) const {
    for (int k = 0; k < 3; ++k) {
        if (position[k] != other.position[k]) return false;
    }
    return size[0] == other.size[0] && size[1] == other.size[1];
}

// ---- look-ups ----

int ItemRenderHelper::LevelOf(const std::string& key) const {
    // Without an UpgradeManager each key counts as level 0, so the first entry of a list is used.
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    return upgrades != nullptr ? upgrades->GetUpgradeLevel(key) : 0;
}

// The level is not clamped: with two pictures, levels 0 and 1 give a picture and level 2 gives
// nullopt. GetUpgradeViewSize treats the same case differently.
std::optional<std::string> ItemRenderHelper::GetItemRenderAt(const std::string& itemId, int level) const {
    auto it = itemRenders.find(itemId);
    if (it == itemRenders.end() || level < 0 || static_cast<size_t>(level) >= it->second.size()) {
        return std::nullopt;
    }
    return it->second[static_cast<size_t>(level)];
}

std::optional<std::string> ItemRenderHelper::GetItemRender(const std::string& itemId) const {
    return GetItemRenderAt(itemId, LevelOf(itemId));
}

// Falls back to a 1 by 1 rectangle at the origin when the item has no entry for its current level.
ItemRenderRectConfig ItemRenderHelper::GetItemOrderPopup(const std::string& itemId) const {
    const ItemRenderRectConfig* entry = EntryAt(itemOrderPopupSize, itemId, LevelOf(itemId));
    return entry != nullptr ? *entry : ItemRenderRectConfig::Make(0, 0, 0, 1, 1);
}

// The caller passes the level here, so the UpgradeManager is not asked. With three placements,
// index 1 gives the second, while 5 and -1 both give the third; the default applies only when the
// key is unknown or its list is empty.
ItemRenderRectConfig ItemRenderHelper::GetUpgradeViewSize(const std::string& key, int upgradeIndex) const {
    auto it = itemUpgradeViewSize.find(key);
    if (it != itemUpgradeViewSize.end() && !it->second.empty()) {
        // Past the last level (or before the first) the last placement holds.
        if (upgradeIndex >= 0 && static_cast<size_t>(upgradeIndex) < it->second.size()) {
            return it->second[static_cast<size_t>(upgradeIndex)];
        }
        return it->second.back();
    }
    return ItemRenderRectConfig::Make(0, 0, 0, 300, 192);
}

ItemRenderRectConfig ItemRenderHelper::GetItemHandSize(const std::string& itemId) const {
    const ItemRenderRectConfig* entry = EntryAt(itemHandSize, itemId, LevelOf(itemId));
    return entry != nullptr ? *entry : ItemRenderRectConfig::Make(0, 0, 0, 100, 60);
}

// These pictures have no levels. An empty optional means the name is not in the table, which keeps
// that case apart from a stored empty string.
std::optional<std::string> ItemRenderHelper::GetRender(const std::string& name) const {
    auto it = renders.find(name);
    if (it == renders.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ItemRenderHelper::GetUpgradeValueRender(ValueType valueType) const {
    auto it = upgradeValueRender.find(valueType);
    if (it == upgradeValueRender.end()) return std::nullopt;
    return it->second;
}

// ---- authoring ----

namespace {

// {"<itemId>": ["<picture at level 0>", ...]}; one picture may stand alone.
bool ReadItemRenders(const nlohmann::json& value, std::map<std::string, std::vector<std::string>>& out,
                     FieldReading& reading) {
    if (!value.is_object()) {
        reading.Bad("is not an object");
        return false;
    }
    // Filled aside and moved into the field at the end, so the earlier table is replaced as a
    // whole, not merged with the new one.
    std::map<std::string, std::vector<std::string>> renders;
    for (const auto& [id, list] : value.items()) {
        FieldReading::Scope scope(reading, id);
        std::vector<std::string> pictures;
        // A lone string becomes a list of one, so it serves level 0 only.
        if (list.is_string()) {
            pictures.push_back(list.get<std::string>());
        } else if (list.is_array()) {
            // Entries that are not strings are left out, so a picture's level is its place among
            // the strings.
            for (const auto& picture : list) {
                if (picture.is_string()) pictures.push_back(picture.get<std::string>());
            }
        }
        // A bad entry is reported but does not stop the reading. Its id is stored with an empty
        // list, for which GetItemRenderAt returns nullopt at any level.
        if (pictures.empty()) reading.Bad("is not a picture or a list of pictures");
        renders[id] = std::move(pictures);
    }
    out = std::move(renders);
    return true;
}

// [x, y] or [x, y, z].
bool ReadPosition(const nlohmann::json& value, float (&out)[3], FieldReading& reading) {
    // The upper limit also protects the three-element buffer that the loop below writes to.
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        reading.Bad("is not [x, y] or [x, y, z]");
        return false;
    }
    // The zeros supply z when it is left out: [10, 20] is read as 10, 20, 0.
    float read[3] = {0.0f, 0.0f, 0.0f};
    for (size_t k = 0; k < value.size(); ++k) {
        if (!value[k].is_number()) {
            reading.Bad("is not [x, y] or [x, y, z]");
            return false;
        }
        read[k] = value[k].get<float>();
    }
    // Reached only once each element has proved to be a number, so a bad third value cannot leave
    // a half-written position.
    std::copy(read, read + 3, out);
    return true;
}

bool ReadSize(const nlohmann::json& value, float (&out)[2], FieldReading& reading) {
    Vec2 size;
    if (!FieldValue<Vec2>::Read(value, size)) {
        reading.Bad("is not [w, h]");
        return false;
    }
    out[0] = size.x;
    out[1] = size.y;
    return true;
}

}  // namespace

void ItemRenderRectConfig::DeclareFields(Fields<ItemRenderRectConfig>& fields) {
    fields.Custom("position", &ItemRenderRectConfig::position, ReadPosition, "[x, y] or [x, y, z]")
        .Custom("size", &ItemRenderRectConfig::size, ReadSize, "[w, h]");
}

// The quoted keys are the names used in authored data and must stay when a member is renamed.
// itemRenders has its own reader because it accepts a single string as well as a list.
void ItemRenderHelper::DeclareFields(Fields<ItemRenderHelper>& fields) {
    fields.Base<Component>()
        .Custom("itemRenders", &ItemRenderHelper::itemRenders, ReadItemRenders,
                "object of item id to list of string (a picture per level of the item line)")
        .Value("renders", &ItemRenderHelper::renders)
        .Describe("named pictures of bubbles")
        .Value("itemOrderPopupSize", &ItemRenderHelper::itemOrderPopupSize)
        .Describe("per item id, its placement in order bubbles per level")
        .Value("itemUpgradeViewSize", &ItemRenderHelper::itemUpgradeViewSize)
        .Describe("per upgrade key, its placement on the upgrade screen per level")
        .Value("itemHandSize", &ItemRenderHelper::itemHandSize)
        .Describe("per item id, its placement in the hand per level")
        .Value("upgradeValueRender", &ItemRenderHelper::upgradeValueRender)
        .Describe("icons of upgrade values")
        .Value("levelSpriteConfig", &ItemRenderHelper::levelSpriteConfig)
        .Value("atlasAsset", &ItemRenderHelper::atlasAsset)
        .Describe("the atlas the characters' hand items come from");
}

}  // namespace bellhop
