#pragma once
// The names of the game's sound events: the sound catalogue's (data/Sound/Events.json) once it
// ships, until then the agreed list it is made from.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace bellhop::test {

inline std::set<std::string> SoundEventNames() {
    const std::filesystem::path catalogue = std::filesystem::path(BELLHOP_TEST_DATA_DIR) / "Sound" / "Events.json";
    if (std::ifstream in(catalogue); in) {
        std::set<std::string> names;
        for (const auto& [name, event] : nlohmann::json::parse(in).at("events").items()) names.insert(name);
        return names;
    }
    return {"Music",           "Click",       "ScreenOpen",    "Reward",      "GuestArrive",    "DeskBell",
            "CheckInOut",      "Coin",        "Like",          "Smile",       "ThankYou",       "OrderChime",
            "OrderServed",     "PickUp",      "CookStart",     "CookOver",    "DispenserReady", "RoomCleaning",
            "RoomCleaned",     "PatienceRed", "GuestAngry",    "Taxi",        "Trash",          "WaiterQuestion",
            "WaiterHandsFull", "NoRoom",      "DoubleCoin",    "SuperBoot",   "SuperMachine",   "MagicWand",
            "Lollipop",        "LevelStart",  "LevelComplete", "LevelFailed", "GoalReached",    "TimeRunningOut",
            "CoinCount"};
}

}  // namespace bellhop::test
