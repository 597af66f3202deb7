/*
 * Derives one overall level number from per-hotel progress instead of storing it. Init loads the
 * progress map and the furthest hotel's name from PlayerPrefsHelper, and Value sums over levelSize
 * up to that hotel. Add raises a hotel's entry, saves the whole map, may move the furthest hotel
 * on, and then notifies listeners itself. The order of levelSize decides which hotel counts as
 * further, so ReadFields has to supply it before Init clamps the saved levels against it.
 */
#include "economy/LevelCurrency.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "economy/PlayerPrefsHelper.h"
#include "platform/Log.h"

namespace bellhop {

std::string LevelCurrency::MapKey() const { return key + std::string(MapSuffix); }

std::string LevelCurrency::HotelNameKey() const { return key + std::string(HotelNameSuffix); }

int LevelCurrency::Value() const { return GetLevelCount(); }

void LevelCurrency::Init(Component& host) {
    Currency::Init(host);
    // The asset can be initialised again for a later scene, so entries from the previous load are
    // dropped first.
    playedLevelMap.clear();
    const std::string mapKey = MapKey();
    std::string problem;
    // Text that is not JSON at all is kept aside and reported by the helper.
    if (auto saved = PlayerPrefsHelper::GetJson(mapKey)) {
        if (!saved->is_object()) {
            problem = "is not a JSON object; starting from no progress";
        } else {
            bool skipped = false;
            bool held = false;
            for (const auto& [hotel, level] : saved->items()) {
                const std::optional<int> reached = PlayerPrefsHelper::IntMember(level);
                if (!reached) {
                    skipped = true;
                    continue;
                }
                // With 12 levels authored, a saved 15 is kept as 11 and a saved -2 as 0. Only the
                // map in memory is corrected; the stored text stays until the next Add.
                const int kept = std::clamp(*reached, 0, HighestLevelIndex(hotel));
                held = held || kept != *reached;
                playedLevelMap[hotel] = kept;
            }
            if (skipped) problem = "has entries that are not ints; they are ignored";
            if (held) {
                problem += std::string(problem.empty() ? "" : "; it ") +
                           "has levels outside their hotel's levels; read as the nearest";
            }
        }
    }
    // FirstReport marks the key as reported, so it is asked only once there is a problem to tell.
    if (!problem.empty() && PlayerPrefsHelper::FirstReport(mapKey)) {
        // The raw text is copied because the next Add overwrites the record with the cleaned map.
        // GetRecordText also covers a plain number stored under this key.
        const std::string text = PlayerPrefsHelper::GetRecordText(mapKey, "");
        Log::Warning("LevelCurrency: ", mapKey, " ", problem, " (copy kept as ",
                     PlayerPrefsHelper::KeepAside(mapKey, text), ")");
    }
    lastPlayedHotelName = PlayerPrefsHelper::GetString(HotelNameKey(), DefaultHotelName);
}

int LevelCurrency::HighestLevelIndex(std::string_view hotelName) const {
    for (const auto& [hotel, size] : levelSize) {
        // A hotel authored with 0 levels gives 0, which keeps the clamp range in Init valid.
        if (hotel == hotelName) return std::max(size - 1, 0);
    }
    // A hotel the asset does not list (any more) has no known end.
    return std::numeric_limits<int>::max();
}

int LevelCurrency::GetLevelCount() const {
    // Summed wide: authored sizes and an unlisted hotel's level could pass the int limit together.
    int64_t count = 0;
    // With sizes 12, 10 and 15, the third hotel furthest and level 4 reached there, the result is
    // 12 + 10 + 4 = 26. If the furthest hotel is not listed, the loop never breaks and all sizes
    // count.
    for (const auto& [hotel, size] : levelSize) {
        if (hotel == lastPlayedHotelName) break;
        count += size;
    }
    if (auto it = playedLevelMap.find(lastPlayedHotelName); it != playedLevelMap.end()) count += it->second;
    return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

int LevelCurrency::GetHotelIndex(std::string_view hotelName) const {
    for (size_t i = 0; i < levelSize.size(); ++i) {
        if (levelSize[i].first == hotelName) return static_cast<int>(i);
    }
    // One past the last index, so an unlisted hotel ranks after all listed ones.
    return static_cast<int>(levelSize.size());
}

// True for the furthest hotel itself and for later ones, and therefore for any unlisted name.
bool LevelCurrency::IsValidHotelName(std::string_view hotelName) const {
    return GetHotelIndex(hotelName) >= GetHotelIndex(lastPlayedHotelName);
}

void LevelCurrency::Add(std::string_view hotelName, int level) {
    auto it = playedLevelMap.find(hotelName);
    if (it == playedLevelMap.end()) {
        // Progress only rises: a level at or below the recorded one leaves the entry as it is.
        playedLevelMap.emplace(std::string(hotelName), level);
    } else if (it->second < level) {
        it->second = level;
    }
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [hotel, reached] : playedLevelMap) map[hotel] = reached;
    PlayerPrefsHelper::SetJson(MapKey(), map);
    // Equal positions pass too, so between two unlisted hotels the one added last becomes the
    // furthest.
    if (GetHotelIndex(hotelName) >= GetHotelIndex(lastPlayedHotelName)) {
        PlayerPrefsHelper::SetString(HotelNameKey(), hotelName);
        lastPlayedHotelName = std::string(hotelName);
    }
    // No integer key changed, so the store would not tell the listeners.
    NotifyCurrencyChange(Value());
}

bool LevelCurrency::ReadFields(const nlohmann::json& fields, std::string_view source) {
    if (!Currency::ReadFields(fields, source)) return false;
    auto it = fields.find("levelSize");
    if (it == fields.end()) return true;
    // Entries are collected in a local list, so a bad one halfway through leaves levelSize
    // untouched.
    std::vector<std::pair<std::string, int>> sizes;
    bool readable = it->is_array();
    if (readable) {
        for (const auto& entry : *it) {
            // The order matters: shape and types are checked before the elements are read, and the
            // range is checked at 64 bits before the value is narrowed to int.
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number_integer() ||
                entry[1].get<int64_t>() < 0 || entry[1].get<int64_t>() > std::numeric_limits<int>::max()) {
                readable = false;
                break;
            }
            sizes.emplace_back(entry[0].get<std::string>(), entry[1].get<int>());
        }
    }
    if (!readable) {
        Log::Error("Currency asset ", source, " needs \"levelSize\" as [[hotel name, level count], ...]");
        return false;
    }
    levelSize = std::move(sizes);
    return true;
}

}  // namespace bellhop
