/*
 * Stateless helpers for timer texts, coin-to-gem prices, boosted durations, anchors and child
 * lookup. The timer texts share one zero-padding routine, and the day format falls through to the
 * hour format below one day. The top-up price reuses the coin-to-gem rounding.
 */
#include "core/Extension.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {

// A number padded to `width` digits, sign in front of the padding.
std::string Digits(int value, int width) {
    // Widened first, because the absolute value of INT_MIN does not fit in an int.
    const std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    const size_t padding = static_cast<size_t>(std::max(width, 0)) > digits.size() ? width - digits.size() : 0;
    std::string text = value < 0 ? "-" : "";
    text.append(padding, '0');
    text.append(digits);
    return text;
}

}  // namespace

std::string Extension::TimespanFormatInHours(TimeSpan span, bool allowTrim) {
    // Days are not looked at: 1 day, 0 hours, 5 minutes and 7 seconds trims to 05:07.
    if (allowTrim && span.Hours() == 0) {
        if (span.Minutes() == 0) return Digits(span.Seconds(), 2);
        return Digits(span.Minutes(), 2) + ":" + Digits(span.Seconds(), 2);
    }
    return Digits(span.Hours(), 2) + ":" + Digits(span.Minutes(), 2) + ":" + Digits(span.Seconds(), 2);
}

std::string Extension::TimespanFormatInDays(TimeSpan span, bool allowTrim) {
    if (span.Days() >= 1) return std::to_string(span.Days()) + " Day";
    return TimespanFormatInHours(span, allowTrim);
}

std::string Extension::TimespanFormatInMinutes(TimeSpan span) {
    return Digits(span.Minutes(), 1) + ":" + Digits(span.Seconds(), 2);
}

int Extension::GetGemsValue(int coins, double coinValueForGems) {
    if (coins <= 0) return 0;
    // The check below is written as not greater than zero so that NaN, which fails that test, also
    // gets the default rate.
    double rate = coinValueForGems;
    // A zero or negative rate is an authoring mistake; price at the default rather than for free.
    if (!(rate > 0.0) || !std::isfinite(rate)) rate = DefaultCoinValueForGems;
    // A started gem is charged in full: 120 coins at 50 a gem give ceil(2.4) = 3.
    double gems = std::ceil(static_cast<double>(coins) / rate);
    // Capped before the cast, since converting a double beyond the int range is undefined.
    return gems >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(gems);
}

int Extension::GetTopUpGems(int coinPrice, int gemPrice, int coinsHeld, double coinValueForGems) {
    // Negative holdings count as 0, and surplus coins do not lower the gem price. A price of 120
    // coins and 5 gems with 20 coins held leaves 100 missing, so at 50 a gem the result is 5 + 2 =
    // 7.
    const int64_t missing = std::max<int64_t>(0, static_cast<int64_t>(coinPrice) - std::max(0, coinsHeld));
    const int64_t total = static_cast<int64_t>(std::max(0, gemPrice)) +
                          GetGemsValue(static_cast<int>(std::min<int64_t>(missing, INT_MAX)), coinValueForGems);
    return static_cast<int>(std::min<int64_t>(total, INT_MAX));
}

float Extension::GetActualTime(float value, bool superMachineActive) {
    return superMachineActive ? value * 0.5f : value;
}

Vec2 Extension::Clamp(Vec2 value, Vec2 min, Vec2 max) {
    auto clampOne = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return {clampOne(value.x, min.x, max.x), clampOne(value.y, min.y, max.y)};
}

void Extension::SetAnchor(RectTransform& rectTransform, TextAnchor textAnchor) {
    const int index = static_cast<int>(textAnchor);
    // A value outside the enumeration leaves the anchors as they were. MiddleRight is 5: 5 % 3 = 2
    // gives x = 1, and 5 / 3 = 1 gives y = 0.5.
    if (index < 0 || index > static_cast<int>(TextAnchor::LowerRight)) return;
    // Rows run upper to lower, columns left to right.
    const Vec2 point{0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
    rectTransform.anchorMin = point;
    rectTransform.anchorMax = point;
}

GameObject* Extension::FindObject(const GameObject* obj, std::string_view objectName) {
    if (obj == nullptr) return nullptr;
    for (GameObject* child : obj->Children()) {
        if (child->Name() == objectName) return child;
    }
    return nullptr;
}

}  // namespace bellhop
