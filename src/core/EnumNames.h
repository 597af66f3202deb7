#pragma once
// Member names of the game's enumerations, indexed by value: each dense
// enumeration specialises EnumNames beside its declaration.
#include <array>
#include <optional>
#include <string_view>

namespace bellhop {

template <typename E>
struct EnumNames;

// Empty for a value outside the enumeration.
template <typename E>
constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<int>(value);
    const auto& names = EnumNames<E>::names;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)]
                                                                : std::string_view{};
}

template <typename E>
constexpr std::optional<E> EnumFromInt(long long value) {
    if (value < 0 || value >= static_cast<long long>(EnumNames<E>::names.size())) return std::nullopt;
    return static_cast<E>(value);
}

// Exact, case-sensitive: member names are written as listed.
template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace bellhop
