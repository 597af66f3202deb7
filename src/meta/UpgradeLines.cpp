/*
 * Answers questions about an upgrade line by looking its key up in the upgrade manager's data.
 * Nothing is cached, so each call sees the current state, and without the manager or its data the
 * answer is false or zero.
 */
#include "meta/UpgradeLines.h"

#include "content/HotelUpgradeDataConfig.h"
#include "core/TimeManager.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/Component.h"
#include "screens/LevelScreenParts.h"

namespace bellhop::upgradelines {
namespace {
const HotelUpgradeDataConfig* Data(const Component& asker) {
    const UpgradeManager* upgrades = asker.Require<UpgradeManager>();
    return upgrades != nullptr ? upgrades->GetHotelUpgradeDataConfig() : nullptr;
}
}  // namespace

bool IsUnlock(const Component& asker, const std::string& key, int levelOffset) {
    const HotelUpgradeDataConfig* data = Data(asker);
    if (data == nullptr) return false;
    auto it = data->upgradeUnlockLevel.find(key);
    // A line with no unlock entry is open from the start.
    if (it == data->upgradeUnlockLevel.end()) return true;
    // With an unlock level of 5 and an offset of 1, the level index must be at least 6.
    return levelscreens::CurrentLevelIndex(asker) >= it->second.level + levelOffset;
}

bool IsAuto(const Component& asker, const std::string& key) {
    const HotelUpgradeDataConfig* data = Data(asker);
    if (data == nullptr) return false;
    auto it = data->upgradeUnlockLevel.find(key);
    return it != data->upgradeUnlockLevel.end() && it->second.increaseUpgrade;
}

bool IsOrdered(const Component& asker, const std::string& key) {
    const HotelUpgradeDataConfig* data = Data(asker);
    return data != nullptr && data->upgradeTime.contains(key);
}

bool CanUpgrade(const Component& asker, const std::string& key) {
    const UpgradeManager* upgrades = asker.Require<UpgradeManager>();
    if (upgrades == nullptr) return false;
    // With 4 configs the last level is 3, so level 2 can rise and 3 cannot. The cast comes before
    // the subtraction: an unknown line's size 0 gives -1, not a huge unsigned number.
    return upgrades->GetUpgradeLevel(key) < static_cast<int>(upgrades->GetUpgradeConfigs(key).size()) - 1;
}

TimeSpan Remaining(const Component& asker, const std::string& key) {
    const HotelUpgradeDataConfig* data = Data(asker);
    if (data == nullptr) return TimeSpan::Zero();
    auto it = data->upgradeTime.find(key);
    // The difference is not held at zero here once the stored time has passed.
    return it == data->upgradeTime.end() ? TimeSpan::Zero() : it->second - TimeManager::Now();
}

}  // namespace bellhop::upgradelines
