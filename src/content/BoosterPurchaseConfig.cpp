#include "content/BoosterPurchaseConfig.h"

#include <nlohmann/json.hpp>

#include "content/FieldReader.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace bellhop {

void BoosterPurchaseConfig::FromJson(const nlohmann::json& json, FieldReader& reader, BoosterPurchaseConfig& out) {
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return;
    }
    reader.String(json, "title", out.title);
    reader.String(json, "detail", out.detail);
    reader.Int(json, "priceInGems", out.priceInGems);
    if (out.priceInGems <= 0) reader.Fail("priceInGems", "must be above 0");
}

std::map<RewardType, BoosterPurchaseConfig> BoosterPurchaseConfig::DetailsFromJson(const nlohmann::json& json,
                                                                                   FieldReader& reader) {
    std::map<RewardType, BoosterPurchaseConfig> details;
    if (!json.is_object()) {
        reader.Fail("", "is not an object");
        return details;
    }
    const nlohmann::json* entries = reader.Object(json, "details");
    if (entries == nullptr) return details;
    FieldReader::Scope scope(reader, "details");
    for (const auto& [key, value] : entries->items()) {
        auto type = FieldReader::EnumFromKey<RewardType>(key);
        if (!type) {
            reader.Fail(key, "is not a reward type");
            continue;
        }
        FieldReader::Scope entry(reader, key);
        BoosterPurchaseConfig config;
        FromJson(value, reader, config);
        details[*type] = config;
    }
    return details;
}

std::map<RewardType, BoosterPurchaseConfig> BoosterPurchaseConfig::LoadDetails(Resources& resources,
                                                                               std::string_view path) {
    auto root = resources.LoadJson(path);
    if (!root) {
        Log::Error("Booster offers cannot be loaded: ", path, ".json is missing or malformed");
        return {};
    }
    FieldReader reader{std::string(path)};
    auto details = DetailsFromJson(*root, reader);
    if (!reader.Ok()) {
        for (const std::string& error : reader.Errors()) Log::Warning(path, ": ", error);
        return {};
    }
    return details;
}

}  // namespace bellhop
