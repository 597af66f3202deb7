/*
 * Picks the short goal phrase for a level type; Coin leaves the switch and shares the closing
 * return with values outside the listed cases.
 */
#include "content/GoalWording.h"

namespace bellhop {

std::string_view GoalWording(LevelType type) {
    switch (type) {
        case LevelType::Coin:
            break;
        case LevelType::Smile:
            return "Collect smiles";
        case LevelType::Like:
            return "Collect likes";
        case LevelType::Room:
            return "Check guests in";
        case LevelType::RoomType:
            return "Match rooms";
    }
    return "Collect coins";
}

}  // namespace bellhop
