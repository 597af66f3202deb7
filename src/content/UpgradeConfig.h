#pragma once
// One level of an upgrade line and the values it gives its station. The
// catalogue of a hotel (HotelUpgradeDataConfig) holds a list of these per key.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "content/ContentTypes.h"
#include "platform/TimeSpan.h"

namespace bellhop {

template <typename T>
class Fields;
// Patience stage of a waiting guest: Green 0, Yellow 1, Red 2.
enum class TimerState;

// What a value of an upgrade level is used as.
enum class ValueType {
    BonusPatience = 0,
    CheckInCost = 1,
    CheckOutCost = 2,
    CoinBag = 3,
    CompletionTime = 4,
    Cost = 5,
    ProductionTime = 6,
    Slots = 7
};

template <>
struct EnumNames<ValueType> {
    static constexpr std::array<std::string_view, 8> names{"BonusPatience",  "CheckInCost", "CheckOutCost",   "CoinBag",
                                                           "CompletionTime", "Cost",        "ProductionTime", "Slots"};
};

struct UpgradeValueConfig {
    std::string label;
    std::string postFix;  // unit text
    float value = 0.0f;

    // "2.5 s": the value in default number formatting, a space, the unit.
    std::string GetDisplayValue() const;

    static void DeclareFields(Fields<UpgradeValueConfig>& fields);
};

// From which hotel level a line is available, and whether it then rises to level 1 by itself.
struct UnlockConfig {
    int level = 0;
    bool increaseUpgrade = false;

    static void DeclareFields(Fields<UnlockConfig>& fields);
};

struct UpgradeConfig {
    std::string label;
    std::string upgradeKey;
    int coin = 0;
    int gems = 0;
    int upgradeTimeInSeconds = 0;  // 0: delivered at once
    std::string render;            // picture resource path
    std::string description;
    int yellowCost = 0;  // taken off a payment at yellow patience
    int redCost = 0;     // and at red
    std::map<ValueType, UpgradeValueConfig> upgradeValues;

    TimeSpan GetUpgradeTime() const;
    // Empty texts and 0 when the level has no value of that kind.
    UpgradeValueConfig GetUpgradeValue(ValueType kind) const;
    // The value less the stage's deduction; 0 when the level has no value of that kind.
    float GetCost(ValueType kind, TimerState stage) const;

    static void DeclareFields(Fields<UpgradeConfig>& fields);
};

}  // namespace bellhop
