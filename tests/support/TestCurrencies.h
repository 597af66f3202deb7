#pragma once
// The currencies a data folder for a level-run or flow test holds: the
// coins, gems and lives a fresh save starts with as the game ships them,
// the boosters at the test's own stock, and the unique-level count over the
// test's own hotels.
#include <string>

#include "support/TempFolder.h"

namespace bellhop::test {

// What a fresh save holds of each booster.
struct BoosterStock {
    int superBoot = 0;
    int superMachine = 0;
    int doubleCoin = 0;
    int magicWand = 0;
    int lollipop = 0;
};

// `levelSizes` is the unique-level currency's list, as authored: [["Hotel-1", 3], ...].
inline void WriteCurrencies(const TempFolder& folder, const std::string& levelSizes, const BoosterStock& stock = {}) {
    auto counted = [](const char* key, int stockValue) {
        return std::string(R"({"key": ")") + key + R"(", "defaultValue": )" + std::to_string(stockValue) + "}";
    };
    folder.Write("Currencies/Coin", R"({"key": "Coins", "defaultValue": 500})");
    folder.Write("Currencies/Gems", R"({"key": "Gems", "defaultValue": 25})");
    folder.Write("Currencies/Lives", R"({"key": "Lives", "defaultValue": 5, "unitTimeUpdateInSeconds": 1800})");
    folder.Write("Currencies/SuperBoot", counted("SuperBoot", stock.superBoot));
    folder.Write("Currencies/SuperMachine", counted("SuperMachine", stock.superMachine));
    folder.Write("Currencies/DoubleCoin", counted("DoubleCoin", stock.doubleCoin));
    folder.Write("Currencies/MagicWand", counted("MagicWand", stock.magicWand));
    folder.Write("Currencies/Lollipop", counted("Lollipop", stock.lollipop));
    folder.Write("Currencies/LevelCurrency",
                 R"({"key": "UniqueLevel", "defaultValue": 0, "levelSize": )" + levelSizes + "}");
}

}  // namespace bellhop::test
