/*
 * Answers questions about one upgrade level: its delivery time, the value it holds for a kind, and
 * what a payment is worth at a patience stage. GetUpgradeValue and GetCost search the same
 * upgradeValues map, and both fall back to zero for a missing kind.
 */
#include "content/UpgradeConfig.h"

#include <sstream>

#include "platform/Fields.h"

namespace bellhop {
std::string UpgradeValueConfig::GetDisplayValue() const {
    std::ostringstream text;
    // Default stream formatting drops trailing zeros: 3.0 with unit "s" gives "3 s". The space is
    // written even when the unit is empty.
    text << value << ' ' << postFix;
    return text.str();
}

void UpgradeValueConfig::DeclareFields(Fields<UpgradeValueConfig>& fields) {
    // The key is spelled "lable" although the member is label; it has to match the records, so it
    // can only change together with them.
    fields.Value("lable", &UpgradeValueConfig::label)
        .Value("postFix", &UpgradeValueConfig::postFix)
        .Describe("unit text")
        .Value("value", &UpgradeValueConfig::value);
}

void UnlockConfig::DeclareFields(Fields<UnlockConfig>& fields) {
    fields.Value("level", &UnlockConfig::level)
        .Describe("the hotel level from which the line is available")
        .Value("increaseUpgrade", &UnlockConfig::increaseUpgrade)
        .Describe("the line then rises to level 1 by itself");
}

TimeSpan UpgradeConfig::GetUpgradeTime() const { return TimeSpan(0, 0, 0, upgradeTimeInSeconds); }

UpgradeValueConfig UpgradeConfig::GetUpgradeValue(ValueType kind) const {
    auto it = upgradeValues.find(kind);
    // Returns a copy, and uses find because operator[] would insert the missing kind and cannot be
    // called in a const method.
    return it != upgradeValues.end() ? it->second : UpgradeValueConfig{};
}

// With value 50, yellowCost 10 and redCost 20, the result is 50 at green, 40 at yellow and 30 at
// red. The header only forward-declares TimerState, which is why the stage is compared by number.
float UpgradeConfig::GetCost(ValueType kind, TimerState stage) const {
    auto it = upgradeValues.find(kind);
    if (it == upgradeValues.end()) return 0.0f;
    // Stage values are fixed by the patience timer: Green 0, Yellow 1, Red 2.
    switch (static_cast<int>(stage)) {
        case 2:
            return it->second.value - static_cast<float>(redCost);
        case 1:
            return it->second.value - static_cast<float>(yellowCost);
        default:
            return it->second.value;
    }
}

void UpgradeConfig::DeclareFields(Fields<UpgradeConfig>& fields) {
    fields.Value("lable", &UpgradeConfig::label)
        .Value("upgradeKey", &UpgradeConfig::upgradeKey)
        .Describe("the line's key when left out")
        .Value("coin", &UpgradeConfig::coin)
        .Value("gems", &UpgradeConfig::gems)
        .Value("upgradeTimeInSeconds", &UpgradeConfig::upgradeTimeInSeconds)
        .Describe("0: delivered at once")
        .Value("render", &UpgradeConfig::render)
        .Describe("picture resource path")
        .Value("description", &UpgradeConfig::description)
        .Value("yellowCost", &UpgradeConfig::yellowCost)
        .Describe("taken off a payment at yellow patience")
        .Value("redCost", &UpgradeConfig::redCost)
        .Describe("and at red")
        .Value("upgradeValues", &UpgradeConfig::upgradeValues)
        .Check([](UpgradeConfig& level, FieldReading& reading) {
            // One message under "coin" covers both prices, so a level with coin 5 and gems -1 is
            // reported there as well.
            if (level.coin < 0 || level.gems < 0) reading.Fail("coin", "and gems must not be negative");
            if (level.upgradeTimeInSeconds < 0) reading.Fail("upgradeTimeInSeconds", "must not be negative");
        });
}

}  // namespace bellhop
