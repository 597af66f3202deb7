/*
 * Reads the booster offers from one JSON file into a map by reward type, all or nothing.
 * LoadDetails loads the file, lets the declared fields fill an Offers record while a FieldReading
 * gathers the errors, and returns the map only when there are none.
 */
#include "content/BoosterPurchaseConfig.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace bellhop {

void BoosterPurchaseConfig::DeclareFields(Fields<BoosterPurchaseConfig>& fields) {
    fields.Value("title", &BoosterPurchaseConfig::title)
        .Value("detail", &BoosterPurchaseConfig::detail)
        .Value("priceInGems", &BoosterPurchaseConfig::priceInGems)
        .Check([](BoosterPurchaseConfig& offer, FieldReading& reading) {
            if (offer.priceInGems <= 0) reading.Fail("priceInGems", "must be above 0");
        });
}

void BoosterPurchaseConfig::Offers::DeclareFields(Fields<Offers>& fields) {
    fields.Value("details", &Offers::details).Describe("keyed by the booster's reward type");
}

std::map<RewardType, BoosterPurchaseConfig> BoosterPurchaseConfig::LoadDetails(Resources& resources,
                                                                               std::string_view path) {
    auto root = resources.LoadJson(path);
    if (!root) {
        Log::Error("Booster offers cannot be loaded: ", path, ".json is missing or malformed");
        return {};
    }
    FieldReading reading{std::string(path)};
    Offers offers;
    ReadRecord(*root, offers, reading);
    // One bad offer rejects them all: four good ones and one priced 0 still give an empty map,
    // with each error logged as a warning.
    if (!reading.Ok()) {
        for (const std::string& error : reading.Errors()) Log::Warning(path, ": ", error);
        return {};
    }
    return offers.details;
}

}  // namespace bellhop
