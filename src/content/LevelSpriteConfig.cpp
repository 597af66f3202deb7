#include "content/LevelSpriteConfig.h"

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

std::optional<std::string> LevelSpriteConfig::GetSprite(LevelType levelType) const {
    auto it = sprites.find(levelType);
    if (it == sprites.end() || it->second.empty()) return std::nullopt;
    return it->second;
}

const std::string& LevelSpriteConfig::GetConstraintSprite(ConstraintIcon type) const {
    switch (type) {
        case ConstraintIcon::NoOrder:
            return noOrder;
        case ConstraintIcon::NoRoom:
            return noRoom;
        case ConstraintIcon::NoTrash:
            break;
    }
    return noTrash;
}

void LevelSpriteConfig::FromJson(const json& json, FieldReader& reader, LevelSpriteConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    if (const auto* pictures = reader.Object(json, "sprites")) {
        FieldReader::Scope scope(reader, "sprites");
        for (const auto& [key, value] : pictures->items()) {
            auto type = FieldReader::EnumFromKey<LevelType>(key);
            if (!type) {
                reader.Fail(key, "is not a level type");
                continue;
            }
            if (!value.is_string()) {
                reader.Fail(key, "is not a string");
                continue;
            }
            out.sprites[*type] = value.get<std::string>();
        }
    }
    reader.String(json, "noTrash", out.noTrash);
    reader.String(json, "noOrder", out.noOrder);
    reader.String(json, "noRoom", out.noRoom);
}

std::vector<std::string> HotelEditorData::GetItemsArray() const {
    std::vector<std::string> items;
    items.reserve(itemSprites.size());
    for (const auto& [item, picture] : itemSprites) items.push_back(item);
    return items;
}

void HotelEditorData::FromJson(const json& json, FieldReader& reader, HotelEditorData& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    if (const auto* pictures = reader.Object(json, "itemSprites")) {
        for (const auto& [item, value] : pictures->items()) {
            if (!value.is_string()) {
                FieldReader::Scope scope(reader, "itemSprites");
                reader.Fail(item, "is not a string");
                continue;
            }
            out.itemSprites[item] = value.get<std::string>();
        }
    }
}

}  // namespace bellhop
