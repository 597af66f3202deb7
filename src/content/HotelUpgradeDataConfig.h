#pragma once
// A hotel's upgrade catalogue (authored) and the player's upgrade progress
// in it (saved inside the hotel's progress record). The rules that use it
// belong to the upgrade manager.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/UpgradeConfig.h"
#include "platform/DateTime.h"

namespace bellhop {

template <typename T>
class Fields;

struct RecommendationData {
    // Keys in the order they are recommended, one entry per level.
    std::vector<std::string> recommendationList;

    static void DeclareFields(Fields<RecommendationData>& fields);
};

struct HotelUpgradeDataConfig {
    // Authored.
    std::map<std::string, std::vector<UpgradeConfig>> upgrades;  // level 0 first
    std::map<std::string, UnlockConfig> upgradeUnlockLevel;      // no entry: always available
    std::vector<std::string> upgradeOrder;                       // upgrade screen order
    std::map<std::string, std::vector<std::string>> connectedUpgrade;
    RecommendationData recommendationData;
    // Saved (authored values are the first start's).
    std::map<std::string, DateTime> upgradeTime;  // delivery time of an ordered level
    std::map<std::string, int> currentUpgrade;
    std::vector<std::string> newUpgrade;  // raised but not yet shown

    // Number of levels of a line; 0 for an unknown key.
    int LevelCount(const std::string& upgradeKey) const;

    // Levels without their own "upgradeKey" take the line's key.
    static void DeclareFields(Fields<HotelUpgradeDataConfig>& fields);
    // Keys that name no line, levels filed under another key, empty lines.
    std::vector<std::string> FindProblems() const;
};

}  // namespace bellhop
