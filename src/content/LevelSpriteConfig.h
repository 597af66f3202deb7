#pragma once
// Pictures of level goals and constraints, as resource paths.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentTypes.h"

namespace bellhop {

template <typename T>
class Fields;

struct LevelSpriteConfig {
    std::map<LevelType, std::string> sprites;
    std::string noTrash;
    std::string noOrder;
    std::string noRoom;

    // The goal's picture, or absent when none is authored.
    std::optional<std::string> GetSprite(LevelType levelType) const;
    // The constraint's picture (empty when none is authored).
    const std::string& GetConstraintSprite(ConstraintIcon type) const;

    // `sprites` is an object keyed by LevelType name (or number).
    static void DeclareFields(Fields<LevelSpriteConfig>& fields);
};

// Authoring only: the picture of each item id, for the level editor's pickers.
struct HotelEditorData {
    std::map<std::string, std::string> itemSprites;

    // The item ids, in name order.
    std::vector<std::string> GetItemsArray() const;

    static void DeclareFields(Fields<HotelEditorData>& fields);
};

}  // namespace bellhop
