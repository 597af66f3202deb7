#include "content/UpgradeConfig.h"

#include <sstream>

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

std::string UpgradeValueConfig::GetDisplayValue() const {
    std::ostringstream text;
    text << value << ' ' << postFix;
    return text.str();
}

void UpgradeValueConfig::FromJson(const json& json, FieldReader& reader, UpgradeValueConfig& out) {
    reader.String(json, "lable", out.lable);
    reader.String(json, "postFix", out.postFix);
    reader.Float(json, "value", out.value);
}

void UnlockConfig::FromJson(const json& json, FieldReader& reader, UnlockConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.Int(json, "level", out.level);
    reader.Bool(json, "increaseUpgrade", out.increaseUpgrade);
}

TimeSpan UpgradeConfig::GetUpgradeTime() const { return TimeSpan(0, 0, 0, upgradeTimeInSeconds); }

UpgradeValueConfig UpgradeConfig::GetUpgradeValue(ValueType kind) const {
    auto it = upgradeValues.find(kind);
    return it != upgradeValues.end() ? it->second : UpgradeValueConfig{};
}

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

void UpgradeConfig::FromJson(const json& json, FieldReader& reader, UpgradeConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.String(json, "lable", out.lable);
    reader.String(json, "upgradeKey", out.upgradeKey);
    reader.Int(json, "coin", out.coin);
    reader.Int(json, "gems", out.gems);
    reader.Int(json, "upgradeTimeInSeconds", out.upgradeTimeInSeconds);
    reader.String(json, "render", out.render);
    reader.String(json, "description", out.description);
    reader.Int(json, "yellowCost", out.yellowCost);
    reader.Int(json, "redCost", out.redCost);
    if (const auto* values = reader.Object(json, "upgradeValues")) {
        FieldReader::Scope scope(reader, "upgradeValues");
        for (const auto& [key, value] : values->items()) {
            auto kind = FieldReader::EnumFromKey<ValueType>(key);
            if (!kind) {
                reader.Fail(key, "is not a value type");
                continue;
            }
            if (!value.is_object()) {
                reader.Fail(key, "is not an object");
                continue;
            }
            FieldReader::Scope inner(reader, key);
            UpgradeValueConfig::FromJson(value, reader, out.upgradeValues[*kind]);
        }
    }
    if (out.coin < 0 || out.gems < 0) reader.Fail("coin", "and gems must not be negative");
    if (out.upgradeTimeInSeconds < 0) reader.Fail("upgradeTimeInSeconds", "must not be negative");
}

}  // namespace bellhop
