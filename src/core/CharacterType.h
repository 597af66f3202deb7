#pragma once
// Who walks the floor. Stations list the kinds that may pass or stop at them.
#include <array>
#include <string_view>

#include "platform/EnumNames.h"

namespace bellhop {

enum class CharacterType { Waiter = 0, Receptionist = 1, Customer = 2 };

template <>
struct EnumNames<CharacterType> {
    static constexpr std::array<std::string_view, 3> names{"Waiter", "Receptionist", "Customer"};
};

}  // namespace bellhop
