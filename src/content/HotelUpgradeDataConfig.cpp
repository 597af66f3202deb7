#include "content/HotelUpgradeDataConfig.h"

#include "content/FieldReader.h"

namespace bellhop {
using nlohmann::json;

int HotelUpgradeDataConfig::LevelCount(const std::string& upgradeKey) const {
    auto it = upgrades.find(upgradeKey);
    return it != upgrades.end() ? static_cast<int>(it->second.size()) : 0;
}

void HotelUpgradeDataConfig::FromJson(const json& json, FieldReader& reader, HotelUpgradeDataConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    if (const auto* lines = reader.Object(json, "upgrades")) {
        FieldReader::Scope scope(reader, "upgrades");
        for (const auto& [key, levels] : lines->items()) {
            if (!levels.is_array()) {
                reader.Fail(key, "is not a list of levels");
                continue;
            }
            std::vector<UpgradeConfig>& line = out.upgrades[key];
            line.clear();
            for (size_t i = 0; i < levels.size(); ++i) {
                FieldReader::Scope inner(reader, key + "[" + std::to_string(i) + "]");
                UpgradeConfig& level = line.emplace_back();
                level.upgradeKey = key;
                UpgradeConfig::FromJson(levels[i], reader, level);
            }
        }
    }
    if (const auto* unlocks = reader.Object(json, "upgradeUnlockLevel")) {
        FieldReader::Scope scope(reader, "upgradeUnlockLevel");
        for (const auto& [key, unlock] : unlocks->items()) {
            FieldReader::Scope inner(reader, key);
            UnlockConfig::FromJson(unlock, reader, out.upgradeUnlockLevel[key]);
        }
    }
    reader.StringList(json, "upgradeOrder", out.upgradeOrder);
    if (const auto* connected = reader.Object(json, "connectedUpgrade")) {
        FieldReader::Scope scope(reader, "connectedUpgrade");
        for (const auto& [key, targets] : connected->items()) {
            std::vector<std::string> list;
            if (!targets.is_array()) {
                reader.Fail(key, "is not a list");
                continue;
            }
            bool ok = true;
            for (const auto& target : targets) {
                if (!target.is_string())
                    ok = false;
                else
                    list.push_back(target.get<std::string>());
            }
            if (!ok) reader.Fail(key, "holds something that is not a string");
            out.connectedUpgrade[key] = std::move(list);
        }
    }
    if (const auto* recommendation = reader.Object(json, "recommendationData")) {
        FieldReader::Scope scope(reader, "recommendationData");
        reader.StringList(*recommendation, "recommendationList", out.recommendationData.recommendationList);
    }
    if (const auto* levels = reader.Object(json, "currentUpgrade")) {
        FieldReader::Scope scope(reader, "currentUpgrade");
        for (const auto& [key, level] : levels->items()) {
            auto number = FieldReader::ToInt(level);
            if (!number)
                reader.Fail(key, "is not a whole number");
            else
                out.currentUpgrade[key] = *number;
        }
    }
    if (const auto* times = reader.Object(json, "upgradeTime")) {
        FieldReader::Scope scope(reader, "upgradeTime");
        for (const auto& [key, time] : times->items()) {
            auto parsed = time.is_string() ? DateTime::ParseRoundTrip(time.get<std::string>()) : std::nullopt;
            if (!parsed)
                reader.Fail(key, "is not a date-time");
            else
                out.upgradeTime[key] = *parsed;
        }
    }
    reader.StringList(json, "newUpgrade", out.newUpgrade);
}

std::vector<std::string> HotelUpgradeDataConfig::FindProblems() const {
    std::vector<std::string> problems;
    auto known = [this](const std::string& key) { return upgrades.contains(key); };
    for (const auto& [key, line] : upgrades) {
        if (line.empty()) problems.push_back("upgrade " + key + " has no levels");
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i].upgradeKey != key) {
                problems.push_back("upgrade " + key + " level " + std::to_string(i) + " is filed as " +
                                   line[i].upgradeKey);
            }
        }
    }
    for (const auto& key : upgradeOrder) {
        if (!known(key)) problems.push_back("upgradeOrder names unknown upgrade " + key);
    }
    for (const auto& [key, unlock] : upgradeUnlockLevel) {
        if (!known(key)) problems.push_back("upgradeUnlockLevel names unknown upgrade " + key);
    }
    for (const auto& [key, targets] : connectedUpgrade) {
        if (!known(key)) problems.push_back("connectedUpgrade names unknown upgrade " + key);
        for (const auto& target : targets) {
            if (!known(target)) problems.push_back("connectedUpgrade " + key + " names unknown upgrade " + target);
        }
    }
    for (const auto& key : recommendationData.recommendationList) {
        if (!known(key)) problems.push_back("recommendationList names unknown upgrade " + key);
    }
    for (const auto& [key, level] : currentUpgrade) {
        if (!known(key))
            problems.push_back("currentUpgrade names unknown upgrade " + key);
        else if (level < 0 || level >= LevelCount(key))
            problems.push_back("currentUpgrade " + key + " is out of range");
    }
    return problems;
}

}  // namespace bellhop
