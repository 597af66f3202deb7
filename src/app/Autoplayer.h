#pragma once
// Plays shipped levels the way a reasonable player would, to prove them
// winnable and to measure how hard they are. It only taps: every decision
// becomes a pointer press and release on the spot of the screen where the
// station, room or button is drawn, and goes through the same event system
// as a person's finger. It reads the floor the way a player looks at it
// (who waits at the desk, which room asks for what, what the waiter holds).
//
// A hotel is played from its first level on one save, like a player would:
// after each level it goes to the map and buys upgrades on the upgrade
// screen with the coins earned, cheapest coin-only step first, waiting out
// each delivery before the next purchase.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/RunOutcome.h"
#include "platform/SoundLog.h"

namespace bellhop {

class DateTime;
class InputRecorder;
class RunWatcher;
class World;

struct AutoplayOptions {
    std::filesystem::path dataFolder;
    uint64_t seed = 1;
    std::optional<std::filesystem::path> record;    // taps of the one reported level
    std::optional<std::filesystem::path> soundLog;  // the sound of every world played, in order
    // Where the outside services' stand-ins write (analytics.jsonl...), as beside a player's save.
    std::optional<std::filesystem::path> serviceFolder;
    // Seconds between two taps at most: a person's reaction time.
    double tapInterval = 0.25;
    // Called with each level's world before its scene loads: a test registers what the scene should find.
    std::function<void(World&)> prepareLevelWorld;
};

struct AutoplayLevelResult {
    std::string hotel;
    int level = 0;  // 1-based, as the player reads it
    bool won = false;
    int goal = 0;    // the goal counter at the end
    int target = 0;  // the level's target
    int coins = 0;   // coins paid by the level's guests
    int reward = 0;  // coins the win paid
    int served = 0;  // guests who checked out
    int lost = 0;    // guests whose patience ran out somewhere
    bool constraintBroken = false;
    int taps = 0;
    int balance = 0;      // the player's coins after the level
    uint64_t frames = 0;  // frames run, the level's end sequence included
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;
    double peakFrameMicroseconds = 0.0;  // the slowest frame while the level ran

    std::string ToJsonLine() const;
};

class Autoplayer {
public:
    explicit Autoplayer(AutoplayOptions options);

    // The hotels of the world data, in order.
    std::vector<std::string> Hotels() const;
    int LevelCount(const std::string& hotel) const;

    // Plays the hotel's levels 1..lastLevel on a fresh save and reports those
    // from firstLevel on (1-based; lastLevel 0 means the hotel's last).
    std::vector<AutoplayLevelResult> PlayHotel(const std::string& hotel, int firstLevel = 1, int lastLevel = 0,
                                               const std::function<void(const AutoplayLevelResult&)>& onLevel = {});
    // False when a sound log was asked for and cannot be written (logged).
    bool Ready() const { return !options_.soundLog || soundLog_.IsOpen(); }
    // After a recorded level: what it came to, the line its replay prints too.
    const std::optional<RunOutcome>& RecordedOutcome() const { return recordedOutcome_; }

private:
    // Buys on the map of a world that plays no level.
    void ShopOnTheMap(const std::string& hotel, const DateTime& start);
    // shopAfter: the level's world goes on to the map's upgrade screen to buy for the next level.
    AutoplayLevelResult PlayLevel(const std::string& hotel, int level, uint64_t seed, const DateTime& start,
                                  bool shopAfter, InputRecorder& recorder, RunWatcher* watcher);

    AutoplayOptions options_;
    std::optional<RunOutcome> recordedOutcome_;
    SoundLog soundLog_;
};

}  // namespace bellhop
