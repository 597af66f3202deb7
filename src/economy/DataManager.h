#pragma once
// Scene-wide access point for the player's balances, the world unlock data
// and a few global settings. Reached through the world's services; the
// settings kept only in the store are static and work without one.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/Manager.h"

namespace bellhop {

class Currency;
class CurrencyTimeBase;
class LevelCurrency;
class WorldData;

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

    // Authored as resource paths ("coin": "Currencies/Coin", ...); the assets
    // are resolved on creation for every field still empty, and live for the
    // whole run (balances outlive scenes). Absent when the asset is missing.
    // The paths default to the shipped assets; an empty one means none.
    Currency* coin = nullptr;
    Currency* gems = nullptr;
    CurrencyTimeBase* lives = nullptr;
    Currency* superBoot = nullptr;
    Currency* superMachine = nullptr;
    Currency* doubleCoin = nullptr;
    Currency* magicWand = nullptr;
    Currency* lollipop = nullptr;
    LevelCurrency* level = nullptr;
    WorldData* worldData = nullptr;

    std::string coinPath = "Currencies/Coin";
    std::string gemsPath = "Currencies/Gems";
    std::string livesPath = "Currencies/Lives";
    std::string superBootPath = "Currencies/SuperBoot";
    std::string superMachinePath = "Currencies/SuperMachine";
    std::string doubleCoinPath = "Currencies/DoubleCoin";
    std::string magicWandPath = "Currencies/MagicWand";
    std::string lollipopPath = "Currencies/Lollipop";
    std::string levelPath = "Currencies/LevelCurrency";
    std::string worldDataPath = "World/WorldData";

    static void DeclareFields(Fields<DataManager>& fields);

    // The --debug flag: every scene's debug aids on, whatever the scene says.
    static void SetDebugOverride(bool enabled) { debugOverride_ = enabled; }
    static bool DebugOverride() { return debugOverride_; }

    float CoinValueForGems() const { return coinValueForGems; }

    // The assets; nullptr when one is missing.
    Currency* Coin() const { return coin; }
    Currency* Gems() const { return gems; }
    CurrencyTimeBase* Lives() const { return lives; }
    Currency* SuperBoot() const { return superBoot; }
    Currency* SuperMachine() const { return superMachine; }
    Currency* DoubleCoin() const { return doubleCoin; }
    Currency* MagicWand() const { return magicWand; }
    Currency* Lollipop() const { return lollipop; }
    LevelCurrency* GetLevelCurrency() const { return level; }
    WorldData* GetWorldData() const { return worldData; }

    // All nine balances as one JSON record (cloud save), and back. A member
    // left out keeps its balance; text that is not such a record (or holds a
    // member that is not an int) is logged and changes nothing.
    std::string GetCurrencyJsonData() const;
    void SetCurrencyData(std::string_view json) const;

    // Hotel id (also its scene name) to open next; "Hotel-<startHotel>" until set.
    std::string LastPlayedHotel() const { return LastPlayedHotel(startHotel); }
    static std::string LastPlayedHotel(int startHotel);
    static void SetLastPlayedHotel(std::string_view hotel);

    static bool IsChristmasEnable();
    static void SetIsChristmasEnable(bool enable);

    // True while the current 6-hour window has doublings left; opens a new
    // window once the old one has passed (or none was ever opened).
    static bool IsDoubleCoinAvailable();
    // One doubling used. Deliberately unbounded below.
    static void UpdateDoubleCoinDate();

    // Coins, gems, lives, super boots, super machine, double coin, magic
    // wand, lollipop, level progress: the order of Init and of teardown.
    std::array<Currency*, 9> Currencies() const;

private:
    static inline bool debugOverride_ = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ResolveAssets();

    bool currenciesInitialised_ = false;  // this instance ran Init, so it owes the teardown
};

// An asset of the asker's DataManager, e.g. DataAsset(*this, &DataManager::Gems);
// nullptr when the scene has none (the lookup reports it) or lacks the asset.
template <typename Asset>
Asset* DataAsset(const Component& asker, Asset* (DataManager::*read)() const) {
    const DataManager* data = asker.Require<DataManager>();
    return data != nullptr ? (data->*read)() : nullptr;
}

}  // namespace bellhop
