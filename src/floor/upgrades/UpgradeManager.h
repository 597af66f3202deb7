#pragma once
// The hotel's upgrade lines as the floor sees them: the current level of a
// line and that level's values, read from the running hotel's saved
// progress (the game flow's runtime copy), so a raised level is seen by
// the next binding without any copy to keep in step.
#include <string>
#include <vector>

#include "content/UpgradeConfig.h"
#include "core/Manager.h"

namespace bellhop {

struct HotelUpgradeDataConfig;

class UpgradeManager : public Manager<UpgradeManager> {
public:
    // The running hotel's catalogue and progress; nullptr without a hotel.
    HotelUpgradeDataConfig* GetHotelUpgradeDataConfig() const;

    // The key's saved level, 0 when the key has none (or there is no hotel).
    int GetUpgradeLevel(const std::string& upgradeKey) const;
    // The level GetUpgradeLevel names in the key's list; nullptr when the key
    // has no list or the saved level lies outside it.
    const UpgradeConfig* GetUpgradeConfig(const std::string& upgradeKey) const;
    // The key's levels, level 0 first; empty for an unknown key.
    std::vector<UpgradeConfig> GetUpgradeConfigs(const std::string& upgradeKey) const;
};

}  // namespace bellhop
