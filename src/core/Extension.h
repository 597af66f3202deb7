#pragma once
// Small helpers many screens and stations share: the game's three timer
// texts, the coin-to-gem price, booster-adjusted durations, and a few
// object and layout conveniences.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class GameObject;
class RectTransform;

// Nine points of a rectangle, as the interface names them.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Extension {
public:
    Extension() = delete;

    // "ss" when hours and minutes are 0, "mm:ss" when only the hours are 0
    // (both only with allowTrim), otherwise "hh:mm:ss". The span's own
    // components are used: whole days do not add to the hours.
    static std::string TimespanFormatInHours(TimeSpan span, bool allowTrim);
    // "<days> Day" once the span holds a whole day, otherwise as above.
    static std::string TimespanFormatInDays(TimeSpan span, bool allowTrim);
    // "m:ss", minutes without a leading zero.
    static std::string TimespanFormatInMinutes(TimeSpan span);

    // Gems that `coins` coins are worth at `coinValueForGems` coins a gem,
    // rounded up; never negative.
    static int GetGemsValue(int coins, double coinValueForGems);
    // Gems asked for a price of `coinPrice` coins and `gemPrice` gems when only `coinsHeld`
    // coins are there: the gem price plus the missing coins in gems.
    static int GetTopUpGems(int coinPrice, int gemPrice, int coinsHeld, double coinValueForGems);
    // The price when the rate is missing or not positive.
    static constexpr double DefaultCoinValueForGems = 50.0;

    // Durations run at half length while the super-machine booster is on.
    static float GetActualTime(float value, bool superMachineActive);

    // Each component clamped to the matching components of min and max.
    static Vec2 Clamp(Vec2 value, Vec2 min, Vec2 max);

    // Pins both anchor corners to the same point of the parent (y up).
    static void SetAnchor(RectTransform& rectTransform, TextAnchor textAnchor);

    // First direct child of obj with that name, or nullptr.
    static GameObject* FindObject(const GameObject* obj, std::string_view objectName);
};

}  // namespace bellhop
