#pragma once
// The enumerations of hotel and level content. Authored and saved data keep
// them as their int values; hand-written files may also use the member
// names, which are easier to read and review.
#include <array>
#include <string_view>

#include "platform/EnumNames.h"

namespace bellhop {

// The goal of a level.
enum class LevelType { Coin = 0, Smile = 1, Like = 2, Room = 3, RoomType = 4 };

enum class LevelDifficulty { Easy = 0, Medium = 1, Hard = 2 };

// The kind of room a guest asks for.
enum class RoomType { None = 0, RoomA = 1, RoomB = 2, RoomC = 3 };

enum class RewardType {
    Gems = 0,
    Coin = 1,
    Lives = 2,
    DoubleCoin = 3,
    SuperBoot = 4,
    SuperMachine = 5,
    MagicWand = 6,
    Lollipop = 7
};

// Picks the picture and animation of a level constraint.
enum class ConstraintIcon { NoTrash = 0, NoOrder = 1, NoRoom = 2 };

template <>
struct EnumNames<LevelType> {
    static constexpr std::array<std::string_view, 5> names{"Coin", "Smile", "Like", "Room", "RoomType"};
};
template <>
struct EnumNames<LevelDifficulty> {
    static constexpr std::array<std::string_view, 3> names{"Easy", "Medium", "Hard"};
};
template <>
struct EnumNames<RoomType> {
    static constexpr std::array<std::string_view, 4> names{"None", "RoomA", "RoomB", "RoomC"};
};
template <>
struct EnumNames<RewardType> {
    static constexpr std::array<std::string_view, 8> names{"Gems",      "Coin",         "Lives",     "DoubleCoin",
                                                           "SuperBoot", "SuperMachine", "MagicWand", "Lollipop"};
};
template <>
struct EnumNames<ConstraintIcon> {
    static constexpr std::array<std::string_view, 3> names{"NoTrash", "NoOrder", "NoRoom"};
};

}  // namespace bellhop
