#include "floor/stations/ItemRenderHelper.h"

#include <nlohmann/json.hpp>

#include "content/FieldReader.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {
namespace {

const ItemRenderRectConfig* EntryAt(const std::map<std::string, ItemRenderHelper::RectList>& table,
                                    const std::string& key, int index) {
    auto it = table.find(key);
    if (it == table.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return nullptr;
    return &it->second[static_cast<size_t>(index)];
}

bool ReadRect(const nlohmann::json& value, ItemRenderRectConfig& out) {
    if (!value.is_object()) return false;
    ItemRenderRectConfig rect;
    if (auto it = value.find("position"); it != value.end()) {
        if (!it->is_array() || it->size() < 2 || it->size() > 3) return false;
        for (size_t k = 0; k < it->size(); ++k) {
            if (!(*it)[k].is_number()) return false;
            rect.position[k] = (*it)[k].get<float>();
        }
    }
    if (auto it = value.find("size"); it != value.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
        rect.size[0] = (*it)[0].get<float>();
        rect.size[1] = (*it)[1].get<float>();
    }
    out = rect;
    return true;
}

void ReadRectTable(const nlohmann::json& json, const char* key, std::map<std::string, ItemRenderHelper::RectList>& out,
                   const Component& owner) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    if (!it->is_object()) {
        fields::ReportBadField(owner, key, "{\"<id>\": [{\"position\": [x, y, z], \"size\": [w, h]}, ...]}");
        return;
    }
    out.clear();
    for (const auto& [id, list] : it->items()) {
        ItemRenderHelper::RectList rects;
        bool ok = list.is_array();
        for (size_t k = 0; ok && k < list.size(); ++k) {
            ItemRenderRectConfig rect;
            ok = ReadRect(list[k], rect);
            rects.push_back(rect);
        }
        if (!ok) {
            fields::ReportBadField(owner, key, "{\"<id>\": [{\"position\": [x, y, z], \"size\": [w, h]}, ...]}");
            continue;
        }
        out[id] = std::move(rects);
    }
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

bool ItemRenderRectConfig::operator==(const ItemRenderRectConfig& other) const {
    for (int k = 0; k < 3; ++k) {
        if (position[k] != other.position[k]) return false;
    }
    return size[0] == other.size[0] && size[1] == other.size[1];
}

// ---- look-ups ----

int ItemRenderHelper::LevelOf(const std::string& key) const {
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    return upgrades != nullptr ? upgrades->GetUpgradeLevel(key) : 0;
}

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

ItemRenderRectConfig ItemRenderHelper::GetItemOrderPopup(const std::string& itemId) const {
    const ItemRenderRectConfig* entry = EntryAt(itemOrderPopupSize, itemId, LevelOf(itemId));
    return entry != nullptr ? *entry : ItemRenderRectConfig::Make(0, 0, 0, 1, 1);
}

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

void ItemRenderHelper::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    if (auto it = json.find("itemRenders"); it != json.end() && !it->is_null()) {
        if (it->is_object()) {
            itemRenders.clear();
            for (const auto& [id, list] : it->items()) {
                std::vector<std::string> pictures;
                if (list.is_string()) {
                    pictures.push_back(list.get<std::string>());
                } else if (list.is_array()) {
                    for (const auto& picture : list) {
                        if (picture.is_string()) pictures.push_back(picture.get<std::string>());
                    }
                }
                if (pictures.empty())
                    fields::ReportBadField(*this, "itemRenders", "{\"<itemId>\": [\"<picture>\", ...]}");
                itemRenders[id] = std::move(pictures);
            }
        } else {
            fields::ReportBadField(*this, "itemRenders", "{\"<itemId>\": [\"<picture>\", ...]}");
        }
    }
    if (auto it = json.find("renders"); it != json.end() && !it->is_null()) {
        if (it->is_object()) {
            renders.clear();
            for (const auto& [name, picture] : it->items()) {
                if (picture.is_string()) {
                    renders[name] = picture.get<std::string>();
                } else {
                    fields::ReportBadField(*this, "renders", "{\"<name>\": \"<picture>\"}");
                }
            }
        } else {
            fields::ReportBadField(*this, "renders", "{\"<name>\": \"<picture>\"}");
        }
    }
    ReadRectTable(json, "itemOrderPopupSize", itemOrderPopupSize, *this);
    ReadRectTable(json, "itemUpgradeViewSize", itemUpgradeViewSize, *this);
    ReadRectTable(json, "itemHandSize", itemHandSize, *this);
    if (auto it = json.find("upgradeValueRender"); it != json.end() && !it->is_null()) {
        if (it->is_object()) {
            upgradeValueRender.clear();
            for (const auto& [name, picture] : it->items()) {
                auto kind = FieldReader::EnumFromJson<ValueType>(nlohmann::json(name));
                if (!kind || !picture.is_string()) {
                    fields::ReportBadField(*this, "upgradeValueRender", "{\"<ValueType>\": \"<picture>\"}");
                    continue;
                }
                upgradeValueRender[*kind] = picture.get<std::string>();
            }
        } else {
            fields::ReportBadField(*this, "upgradeValueRender", "{\"<ValueType>\": \"<picture>\"}");
        }
    }
    if (auto it = json.find("levelSpriteConfig"); it != json.end() && it->is_object()) {
        FieldReader reader(context.Source() + " levelSpriteConfig");
        LevelSpriteConfig::FromJson(*it, reader, levelSpriteConfig);
        if (!reader.Ok()) Log::Warning(reader.Summary());
    }
    fields::Read(json, "atlasAsset", atlasAsset, *this);
}

}  // namespace bellhop
