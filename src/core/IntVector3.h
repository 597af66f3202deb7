#pragma once
// Three patience durations in seconds, one per stage (green, yellow, red).
// Authored as whole seconds; kept as floats because bonuses may add fractions.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace bellhop {

template <typename T>
struct FieldValue;

struct IntVector3 {
    float green = 0.0f;
    float yellow = 0.0f;
    float red = 0.0f;

    constexpr IntVector3() = default;
    constexpr IntVector3(int greenSeconds, int yellowSeconds, int redSeconds)
        : green(static_cast<float>(greenSeconds)),
          yellow(static_cast<float>(yellowSeconds)),
          red(static_cast<float>(redSeconds)) {}

    constexpr IntVector3 operator+(const IntVector3& other) const {
        IntVector3 sum;
        sum.green = green + other.green;
        sum.yellow = yellow + other.yellow;
        sum.red = red + other.red;
        return sum;
    }
    constexpr bool operator==(const IntVector3&) const = default;
    constexpr float Total() const { return green + yellow + red; }
};

// [green, yellow, red] or {"green": g, "yellow": y, "red": r} (left-out stages are 0), in seconds.
template <>
struct FieldValue<IntVector3> {
    static constexpr const char* kind = "[green, yellow, red] seconds";
    static constexpr const char* expected = "[green, yellow, red] seconds";
    static bool Read(const nlohmann::json& value, IntVector3& out);
    static std::string Show(const IntVector3& value);
};

}  // namespace bellhop
