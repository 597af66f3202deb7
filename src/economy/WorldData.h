#pragma once
// Which hotels each world holds (authored), which of them the player has
// opened, how many of their levels are done and when each hotel's free coins
// come back (saved under "FreeCoinData"). Loaded once per process and kept
// alive for the run, because the world outlives every hotel scene.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionSystem.h"
#include "platform/DateTime.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class Component;
class Resources;
class TimedActionRunner;

// One hotel card of a world, in display order.
struct WorldConfig {
    std::string hotelId;      // also the name of the hotel's scene
    std::string hotelName;    // title on the card
    std::string hotelSprite;  // picture resource path
    int freeCoinSize = 0;
    float freeCoinTime = 0.0f;  // authored per hotel; the cooldown itself is fixed
    int totalLevelSize = 0;
};

// Saved per hotel the player has reached.
struct HotelUnlockDataConfig {
    bool isUnlock = false;
    // A new record has the minimum date, so its free coins are ready at once.
    DateTime freeCoinEndTime = DateTime::MinValue();
    int levelCompleted = 0;
};

class WorldData {
public:
    static constexpr std::string_view StoreKey = "FreeCoinData";
    // A saved value we cannot read (or read only in part) is kept here for a
    // later look instead of being lost; further copies of other text go to
    // "-2", "-3"... (PlayerPrefsHelper::KeepAside).
    static constexpr std::string_view UnreadableKey = "FreeCoinData.unreadable";
    static constexpr double FreeCoinCooldownSeconds = 14400.0;

    // Authored: world name to its hotels.
    std::map<std::string, std::vector<WorldConfig>> worldMapping;
    // Saved data changed, or a free-coin cooldown ended.
    ActionSystem<> OnDataChange;
    // Saved: hotel id to its record.
    std::map<std::string, HotelUnlockDataConfig> hotelUnlockDataConfigs;

    WorldData() = default;
    WorldData(const WorldData&) = delete;
    WorldData& operator=(const WorldData&) = delete;

    // The asset at that resource path (e.g. "World/WorldData"), loaded on the
    // first call and the same object for the rest of the process; nullptr
    // (logged) when it is missing or malformed.
    static WorldData* Get(Resources& resources, const std::string& path);
    // Builds one from authored JSON {"worldMapping": {"World-1": [ {...} ]}};
    // nullptr (logged) when it is malformed. `source` names it in the log.
    static std::unique_ptr<WorldData> FromJson(const nlohmann::json& authored, std::string_view source);

    // SetFreeCoinData, then ResumeTimer. Called by the DataManager (host) of
    // each scene: the runner made on demand dies with its scene, so the
    // cooldowns are restarted on the new scene's runner here. The host's
    // world also gives the free coins their purse.
    void Init(Component& host);
    // Reads the saved records; absent, empty or unreadable text gives none.
    void SetFreeCoinData();
    // Raises OnDataChange, then stores the records.
    void SaveFreeCoinData();

    // Empty for a world that is not listed.
    const std::vector<WorldConfig>& GetWorldConfigs(const std::string& worldName) const;
    // nullptr while the hotel was never reached.
    const HotelUnlockDataConfig* GetHotelUnlockDataConfig(const std::string& hotelId) const;
    bool IsHotelOpen(const std::string& hotelId) const;
    void UnlockHotel(const std::string& hotelId);
    // Opens the hotel and records its completed levels (never above its level count).
    void UpdateCompleteLevel(const std::string& hotelId, int level);
    // Pays the hotel's free coins and starts its 4-hour cooldown; nothing for
    // a hotel never reached or not listed in that world.
    void ClaimFreeCoin(const std::string& hotelId, const std::string& worldName);
    // Some open hotel has its free coins ready.
    bool IsFreeCoinAvailable() const;
    // Starts a cooldown sequence for every hotel still cooling down.
    void ResumeTimer();

    // Some world lists the hotel (its id doubles as its scene name).
    bool KnowsHotel(const std::string& hotelId) const;
    // The card of the hotel in whichever world lists it; nullptr if none does.
    const WorldConfig* FindWorldConfig(const std::string& hotelId) const;
    // The first hotel of the first authored world; empty when nothing is authored.
    std::string StartHotelId() const;
    // A cooldown sequence is running for the hotel.
    bool IsCoolingDown(const std::string& hotelId) const;

private:
    struct Cooldown {
        Handle<TimedActionRunner> runner;
        RoutineHandle routine;
    };

    Routine CooldownRoutine(std::string hotelId, DateTime endTime);
    void StopCooldown(const std::string& hotelId);
    HotelUnlockDataConfig& RecordOf(const std::string& hotelId);

    std::vector<std::string> worldOrder_;  // authored order of the worlds
    std::map<std::string, Cooldown> cooldowns_;
    Handle<Component> host_;
};

}  // namespace bellhop
