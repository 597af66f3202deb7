#pragma once
// The level constraints as the checks number them. The pictures and the
// flying icons use ConstraintIcon (ContentTypes.h), numbered in another
// order; the two are never converted by value.
#include <array>
#include <string_view>

#include "content/ContentTypes.h"

namespace bellhop {

enum class ConstraintCheck { NoTrash = 0, NoRoom = 1, NoOrder = 2 };

template <>
struct EnumNames<ConstraintCheck> {
    static constexpr std::array<std::string_view, 3> names{"NoTrash", "NoRoom", "NoOrder"};
};

}  // namespace bellhop
