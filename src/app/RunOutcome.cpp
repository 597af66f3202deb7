/*
 * Gathers the closing figures of a run from the loaded game data and turns them into one line of
 * JSON. WorldHotels supplies the hotel ids, Read looks up each balance and each hotel's progress
 * through the same Resources, and ToJsonLine writes out what was found. An entry that cannot be
 * loaded is left out, not reported as zero.
 */
#include "app/RunOutcome.h"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "content/HotelDataConfig.h"
#include "economy/Currency.h"
#include "economy/CurrencyAssets.h"
#include "economy/WorldData.h"
#include "platform/Resources.h"

namespace bellhop {
namespace {

// The balances a player can hold, named as the DataManager names them, at the shipped assets' paths.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> Balances{{
    {"coins", "Currencies/Coin"},
    {"gems", "Currencies/Gems"},
    {"lives", "Currencies/Lives"},
    {"superBoot", "Currencies/SuperBoot"},
    {"superMachine", "Currencies/SuperMachine"},
    {"doubleCoin", "Currencies/DoubleCoin"},
    {"magicWand", "Currencies/MagicWand"},
    {"lollipop", "Currencies/Lollipop"},
}};

}  // namespace

RunOutcome RunOutcome::Read(Resources& resources, const std::vector<std::string>& hotels,
                            std::vector<LevelOutcome> levels) {
    RunOutcome outcome;
    for (auto [name, path] : Balances) {
        // A currency that does not load adds no entry, so its key is absent from the JSON.
        if (const Currency* currency = CurrencyAssets::Get<Currency>(resources, path)) {
            outcome.balances.emplace_back(std::string(name), currency->Value());
        }
    }
    for (const std::string& hotel : hotels) {
        auto asset = HotelDataConfig::Load(resources, hotel);
        std::shared_ptr<HotelDataConfig> progress = asset ? asset->GetData() : nullptr;
        if (progress) outcome.levelIndex.emplace_back(hotel, progress->levelIndex);
    }
    outcome.levels = std::move(levels);
    return outcome;
}

std::string RunOutcome::ToJsonLine() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    // Finish with each reference before adding the next key: ordered_json keeps its members in a
    // vector, and growing it can move them. Creating the object explicitly makes an empty list
    // print as {} and not null.
    nlohmann::ordered_json& balanceMembers = line["balances"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : balances) balanceMembers[name] = value;
    nlohmann::ordered_json& hotelMembers = line["levelIndex"] = nlohmann::ordered_json::object();
    for (const auto& [hotel, index] : levelIndex) hotelMembers[hotel] = index;
    nlohmann::ordered_json& played = line["levels"] = nlohmann::ordered_json::array();
    // The autoplayer's names for the same things.
    for (const LevelOutcome& level : levels) {
        played.push_back({{"hotel", level.hotel},
                          {"level", level.level},
                          {"won", level.won},
                          {"goal", level.goal},
                          {"coins", level.coins}});
    }
    return line.dump();
}

// Lists hotel ids in card order within each world, without removing repeats: two worlds with two
// and three cards give five entries. Missing world data gives an empty list, and the outcome then
// has no level indexes.
std::vector<std::string> WorldHotels(Resources& resources) {
    std::vector<std::string> hotels;
    const WorldData* world = WorldData::Get(resources, std::string(WorldDataPath));
    if (world == nullptr) return hotels;
    for (const auto& [name, cards] : world->worldMapping) {
        for (const WorldConfig& card : cards) hotels.push_back(card.hotelId);
    }
    return hotels;
}

}  // namespace bellhop
