#include "floor/upgrades/UpgradeManager.h"

#include "content/HotelDataConfig.h"
#include "interfaces/LevelRun.h"

namespace bellhop {

HotelUpgradeDataConfig* UpgradeManager::GetHotelUpgradeDataConfig() const {
    const IGameFlow* gameplay = Require<IGameFlow>();
    HotelDataConfig* hotel = gameplay != nullptr ? gameplay->GetHotelDataConfig() : nullptr;
    return hotel != nullptr ? &hotel->upgradeConfig : nullptr;
}

int UpgradeManager::GetUpgradeLevel(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return 0;
    auto it = data->currentUpgrade.find(upgradeKey);
    return it != data->currentUpgrade.end() ? it->second : 0;
}

const UpgradeConfig* UpgradeManager::GetUpgradeConfig(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return nullptr;
    auto it = data->upgrades.find(upgradeKey);
    if (it == data->upgrades.end()) return nullptr;
    const int level = GetUpgradeLevel(upgradeKey);
    // A saved level the catalogue no longer has (shortened line) reads as no level.
    if (level < 0 || level >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(level)];
}

std::vector<UpgradeConfig> UpgradeManager::GetUpgradeConfigs(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return {};
    auto it = data->upgrades.find(upgradeKey);
    return it != data->upgrades.end() ? it->second : std::vector<UpgradeConfig>{};
}

}  // namespace bellhop
