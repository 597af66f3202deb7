/*
 * Reads a hotel's upgrade catalogue, in which a key names a line of levels, and checks that its
 * parts agree. DeclareFields hands the "upgrades" object to ReadLines, which builds the lines
 * level by level. FindProblems works on the filled object: it takes the keys of upgrades as the
 * known names and reports order, unlock, connection, recommendation and starting-level entries
 * that name something else. LevelCount supplies the upper bound for the starting levels.
 */
#include "content/HotelUpgradeDataConfig.h"

#include "platform/Fields.h"

namespace bellhop {
using nlohmann::json;

// The count is one above the highest level index: a line of 3 levels has indexes 0 to 2.
int HotelUpgradeDataConfig::LevelCount(const std::string& upgradeKey) const {
    auto it = upgrades.find(upgradeKey);
    return it != upgrades.end() ? static_cast<int>(it->second.size()) : 0;
}

void RecommendationData::DeclareFields(Fields<RecommendationData>& fields) {
    fields.Value("recommendationList", &RecommendationData::recommendationList)
        .Describe("keys in the order they are recommended, one entry per level");
}

namespace {

// {"<key>": [level 0, level 1, ...]}: a level names its line unless it says otherwise.
bool ReadLines(const json& value, std::map<std::string, std::vector<UpgradeConfig>>& out, FieldReading& reading) {
    if (!value.is_object()) {
        reading.Bad("is not an object");
        return false;
    }
    for (const auto& [key, levels] : value.items()) {
        FieldReading::Scope scope(reading, key);
        if (!levels.is_array()) {
            reading.Bad("is not a list of levels");
            // A bad line is reported and skipped before out[key] creates an entry for it. The loop
            // goes on, so problems in later lines are still found, and the function still returns
            // true.
            continue;
        }
        std::vector<UpgradeConfig>& line = out[key];
        // The map may already hold levels under this key; clearing makes the read replace them
        // instead of appending.
        line.clear();
        for (size_t i = 0; i < levels.size(); ++i) {
            FieldReading::Scope index(reading, "[" + std::to_string(i) + "]");
            UpgradeConfig& level = line.emplace_back();
            // Set before ReadRecord, so a level's own "upgradeKey" overwrites it and a level
            // without one keeps the line's key. In the other order an authored key would be lost,
            // and FindProblems could not tell that a level is misfiled.
            level.upgradeKey = key;
            ReadRecord(levels[i], level, reading);
        }
    }
    return true;
}

}  // namespace

void HotelUpgradeDataConfig::DeclareFields(Fields<HotelUpgradeDataConfig>& fields) {
    fields
        .Custom("upgrades", &HotelUpgradeDataConfig::upgrades, ReadLines,
                "object of name to list of record UpgradeConfig (level 0 first)")
        .Mentions<UpgradeConfig>()
        .Value("upgradeUnlockLevel", &HotelUpgradeDataConfig::upgradeUnlockLevel)
        .Describe("no entry: always available")
        .Value("upgradeOrder", &HotelUpgradeDataConfig::upgradeOrder)
        .Describe("upgrade screen order")
        .Value("connectedUpgrade", &HotelUpgradeDataConfig::connectedUpgrade)
        .Value("recommendationData", &HotelUpgradeDataConfig::recommendationData)
        .Value("currentUpgrade", &HotelUpgradeDataConfig::currentUpgrade)
        .Describe("the starting level of each line (then saved)")
        .Value("upgradeTime", &HotelUpgradeDataConfig::upgradeTime)
        .Describe("delivery time of an ordered level (saved)")
        .Value("newUpgrade", &HotelUpgradeDataConfig::newUpgrade)
        .Describe("raised but not yet shown (saved)");
}

// Gathers all its findings instead of stopping at the first, and changes nothing in the catalogue.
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
        // The unknown key is tested first because LevelCount returns 0 for it, which would also
        // fail the range test and hide the real cause. With 3 levels, 0 to 2 pass and 3 is out of
        // range; a line without levels accepts no value.
        if (!known(key))
            problems.push_back("currentUpgrade names unknown upgrade " + key);
        else if (level < 0 || level >= LevelCount(key))
            problems.push_back("currentUpgrade " + key + " is out of range");
    }
    return problems;
}

}  // namespace bellhop
