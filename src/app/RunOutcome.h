#pragma once
// What a run came to, as one JSON line anyone can compare: the balances, each
// hotel's level index and, per level played, whether it was won, its goal
// counter and the coins its guests paid. `bellhop --replay` prints it at the
// end and the autoplayer prints it after a level it records, so a recording
// can be checked against its replay without reading the code.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bellhop {

class Resources;

struct LevelOutcome {
    std::string hotel;
    int level = 0;  // 1-based, as the player reads it
    bool won = false;
    int goal = 0;   // the goal counter when the level ended (or when the run did)
    int coins = 0;  // coins paid by the level's guests
};

struct RunOutcome {
    std::vector<std::pair<std::string, int>> balances;    // "coins", "gems", "lives", then the boosters
    std::vector<std::pair<std::string, int>> levelIndex;  // hotel id -> level to play next
    std::vector<LevelOutcome> levels;                     // in the order played

    // The balances and hotels as the save holds them now (read through the
    // game's store), with the levels a RunWatcher saw.
    static RunOutcome Read(Resources& resources, const std::vector<std::string>& hotels,
                           std::vector<LevelOutcome> levels);
    std::string ToJsonLine() const;
};

// The hotels of the world data, world by world.
// The same file the scenes' data manager reads (DataManager::worldDataPath).
inline constexpr std::string_view WorldDataPath = "World/WorldData";
std::vector<std::string> WorldHotels(Resources& resources);

}  // namespace bellhop
