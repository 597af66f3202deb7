#pragma once
// The currency assets of the run, loaded from "<path>.json" under the data
// folder on first request and kept until the process ends: balances, listeners
// and infinite periods outlive every scene. The kind follows the file: a
// "levelSize" makes a LevelCurrency, a "unitTimeUpdateInSeconds" a
// CurrencyTimeBase, anything else a plain Currency.
#include <string_view>

namespace bellhop {

class Currency;
class Resources;

class CurrencyAssets {
public:
    CurrencyAssets() = delete;

    // The same pointer for the same file for the whole run; nullptr when the
    // file is missing or malformed (one log line naming it, once) or holds
    // another kind of currency than T. T is Currency, CurrencyTimeBase or LevelCurrency.
    template <typename T = Currency>
    static T* Get(Resources& resources, std::string_view path);

private:
    static Currency* Load(Resources& resources, std::string_view path);
};

}  // namespace bellhop
