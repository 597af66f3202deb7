#pragma once
// Scene-wide access point for the player's balances, the world unlock data
// and a few global settings. The settings also work before any scene has a
// DataManager (static reads fall back to the authored defaults).
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/Manager.h"

namespace bellhop {

class DataManager final : public Manager<DataManager> {
public:
    static constexpr float DefaultCoinValueForGems = 50.0f;
    static constexpr int DefaultStartHotel = 1;
    // A fresh coin-doubling window allows this many doublings for this long.
    static constexpr int DoubleCoinsPerWindow = 3;
    static constexpr double DoubleCoinWindowHours = 6.0;

    // Authored.
    float coinValueForGems = DefaultCoinValueForGems;  // coins worth one gem
    bool isLogEnable = false;                          // false: the log shows errors only
    int startHotel = DefaultStartHotel;                // number of the hotel played first
    bool IsDebugEnable = false;                        // debug-only scene objects are shown
    bool IsDevelopmentBuild = false;                   // remote configuration uses "Dev_" keys

    void Load(const nlohmann::json& fields, LoadContext& context) override;

    static float CoinValueForGems();

    // Hotel id (also its scene name) to open next; "Hotel-<startHotel>" until set.
    static std::string LastPlayedHotel();
    static void SetLastPlayedHotel(std::string_view hotel);

    static bool IsChristmasEnable();
    static void SetIsChristmasEnable(bool enable);

    // True while the current 6-hour window has doublings left; opens a new
    // window once the old one has passed (or none was ever opened).
    static bool IsDoubleCoinAvailable();
    // One doubling used. Deliberately unbounded below.
    static void UpdateDoubleCoinDate();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace bellhop
