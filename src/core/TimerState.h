#pragma once
// Patience stage of a waiting guest. The number is fixed: prices, likes and
// smiles are keyed by it (UpgradeConfig::GetCost declares it opaquely).
#include <array>
#include <string_view>

#include "platform/EnumNames.h"

namespace bellhop {

enum class TimerState { Green = 0, Yellow = 1, Red = 2 };

template <>
struct EnumNames<TimerState> {
    static constexpr std::array<std::string_view, 3> names{"Green", "Yellow", "Red"};
};

}  // namespace bellhop
