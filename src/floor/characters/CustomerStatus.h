#pragma once
// Where a guest stands in its stay; the reception desk reads it to choose
// between check-in (UNSERVED) and check-out (SERVED).
#include "content/ContentTypes.h"

namespace bellhop {

enum class CustomerStatus { SERVED = 0, UNSERVED = 1, INROOM = 2 };

template <>
struct EnumNames<CustomerStatus> {
    static constexpr std::array<std::string_view, 3> names{"SERVED", "UNSERVED", "INROOM"};
};

}  // namespace bellhop
