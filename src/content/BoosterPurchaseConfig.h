#pragma once
// One offer of the booster purchase popup: 3 boosters of a kind for gems.
// The popup's offers are authored as one file, "details" keyed by RewardType.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "content/ContentTypes.h"

namespace bellhop {

class FieldReading;
template <typename T>
class Fields;
class Resources;

struct BoosterPurchaseConfig {
    static constexpr const char* DefaultPath = "Boosters/BoosterPurchaseConfig";

    std::string title;
    std::string detail;
    int priceInGems = 0;

    static void DeclareFields(Fields<BoosterPurchaseConfig>& fields);

    // The file: {"details": {"MagicWand": {...}, ...}}.
    struct Offers {
        std::map<RewardType, BoosterPurchaseConfig> details;
        static void DeclareFields(Fields<Offers>& fields);
    };
    // Empty, with the file or its problems logged, when it cannot be used.
    static std::map<RewardType, BoosterPurchaseConfig> LoadDetails(Resources& resources,
                                                                   std::string_view path = DefaultPath);
};

}  // namespace bellhop
