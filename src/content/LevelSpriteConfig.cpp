/*
 * Finds the picture paths of level goals and constraints, and lists the item ids known to the
 * level editor. Goal pictures come from a map and may be absent, while constraint pictures are
 * plain members.
 */
#include "content/LevelSpriteConfig.h"

#include "platform/Fields.h"

namespace bellhop {
std::optional<std::string> LevelSpriteConfig::GetSprite(LevelType levelType) const {
    auto it = sprites.find(levelType);
    // An entry with an empty path counts as no picture, so a returned value is never an empty
    // string.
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
            // Leaves the switch for the shared return below, which also gives a value outside the
            // enum a valid reference.
            break;
    }
    return noTrash;
}

void LevelSpriteConfig::DeclareFields(Fields<LevelSpriteConfig>& fields) {
    fields.Value("sprites", &LevelSpriteConfig::sprites)
        .Describe("the goal pictures")
        .Value("noTrash", &LevelSpriteConfig::noTrash)
        .Value("noOrder", &LevelSpriteConfig::noOrder)
        .Value("noRoom", &LevelSpriteConfig::noRoom);
}

std::vector<std::string> HotelEditorData::GetItemsArray() const {
    std::vector<std::string> items;
    items.reserve(itemSprites.size());
    for (const auto& [item, picture] : itemSprites) items.push_back(item);
    return items;
}

void HotelEditorData::DeclareFields(Fields<HotelEditorData>& fields) {
    fields.Value("itemSprites", &HotelEditorData::itemSprites);
}

}  // namespace bellhop
