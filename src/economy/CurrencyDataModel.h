#pragma once
// A snapshot of all nine balances, as cloud save sends and receives it:
// {"coins":..,"gems":..,"superBoot":..,"superMachine":..,"doubleCoin":..,
//  "magicWand":..,"lollipop":..,"lives":..,"uniquelevel":..} in that order.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace bellhop {

class DataManager;

class CurrencyDataModel {
public:
    int coins = 0;
    int gems = 0;
    int superBoot = 0;
    int superMachine = 0;
    int doubleCoin = 0;
    int magicWand = 0;
    int lollipop = 0;
    int lives = 0;
    int uniquelevel = 0;

    // The balances of the DataManager's currencies now; 0 for any it lacks.
    static CurrencyDataModel Capture(const DataManager& data);

    // SetValue on the nine currencies, in field order. Level progress itself
    // is not restored: its integer key is written but never read.
    void SaveData(const DataManager& data) const;

    nlohmann::ordered_json ToJson() const;
    std::string Dump() const;
    // Members present replace those of `base`; nullopt (logged) for text that
    // is not an object or holds a member that is not an int.
    static std::optional<CurrencyDataModel> Parse(std::string_view text, const CurrencyDataModel& base);

    bool operator==(const CurrencyDataModel&) const = default;
};

}  // namespace bellhop
