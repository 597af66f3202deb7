#pragma once
// Which way a character turns when its path ends at a station: Left is
// facing -1, Right +1, Auto faces the station itself.
#include "content/ContentTypes.h"

namespace bellhop {

enum class NodeStandFacing { Auto = 0, Right = 1, Left = 2 };

template <>
struct EnumNames<NodeStandFacing> {
    static constexpr std::array<std::string_view, 3> names{"Auto", "Right", "Left"};
};

}  // namespace bellhop
