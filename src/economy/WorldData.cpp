/*
 * Joins the authored hotel list to the player's saved progress and runs the free-coin cooldowns.
 * Get builds one object per resource file through FromJson, which rejects the file as a whole on
 * the first malformed hotel. Each scene then calls Init, which rereads the saved records and
 * restarts the unfinished cooldowns on that scene's runner. Changes to progress go into the record
 * map first and then through SaveFreeCoinData, which tells the listeners and writes the map back
 * as one JSON text. A cooldown's end time lives in the saved record; the running routine only
 * announces when it has passed.
 */
#include "economy/WorldData.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/TimeManager.h"
#include "core/TimedActionRunner.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// GetWorldConfigs returns a reference, so an unlisted world needs an empty list that outlives the
// call.
const std::vector<WorldConfig> kNoHotels;

// A wrongly typed member is reported with its place in the file.
std::optional<WorldConfig> ReadWorldConfig(const nlohmann::json& node, JsonPlace place) {
    if (!node.is_object()) {
        ReportWrongType(place, "an object", node.type_name());
        return std::nullopt;
    }
    WorldConfig config;
    // Returns false so that a reader can report and fail in one statement.
    auto wrong = [&](const char* name, const char* expected, const nlohmann::json& value) {
        ReportWrongType({place.source, JsonPointer(place.pointer, name)}, expected, value.type_name());
        return false;
    };
    auto text = [&](const char* name, std::string& out) {
        auto it = node.find(name);
        if (it == node.end()) return true;
        if (!it->is_string()) return wrong(name, "a string", *it);
        out = it->get<std::string>();
        return true;
    };
    // A missing member leaves the default and counts as success. A fraction such as 2.5, or a
    // whole number too large for int such as 3000000000, is reported instead of being cut down to
    // fit.
    auto integer = [&](const char* name, int& out) {
        auto it = node.find(name);
        if (it == node.end()) return true;
        if (!it->is_number_integer() || *it < std::numeric_limits<int>::min() ||
            *it > std::numeric_limits<int>::max()) {
            return wrong(name, "a whole number", *it);
        }
        out = it->get<int>();
        return true;
    };
    // The chain stops at the first wrong member, so one hotel reports at most one wrong type.
    bool ok = text("hotelId", config.hotelId) && text("hotelName", config.hotelName) &&
              text("hotelSprite", config.hotelSprite) && integer("freeCoinSize", config.freeCoinSize) &&
              integer("totalLevelSize", config.totalLevelSize);
    if (auto it = node.find("freeCoinTime"); ok && it != node.end()) {
        if (it->is_number())
            config.freeCoinTime = it->get<float>();
        else
            ok = wrong("freeCoinTime", "a number", *it);
    }
    // The id is the one required member, because records and lookups are keyed by it. A missing or
    // empty id gets no report of its own here; FromJson logs the hotel's text.
    if (!ok || config.hotelId.empty()) return std::nullopt;
    return config;
}

// One saved record; nullopt when a member has the wrong type. Missing members keep their defaults.
std::optional<HotelUnlockDataConfig> ReadRecord(const nlohmann::ordered_json& node) {
    if (!node.is_object()) return std::nullopt;
    HotelUnlockDataConfig record;
    if (auto it = node.find("isUnlock"); it != node.end()) {
        if (!it->is_boolean()) return std::nullopt;
        record.isUnlock = it->get<bool>();
    }
    if (auto it = node.find("freeCoinEndTime"); it != node.end()) {
        if (!it->is_string()) return std::nullopt;
        std::optional<DateTime> date = DateTime::ParseRoundTrip(it->get_ref<const std::string&>());
        if (!date) return std::nullopt;
        record.freeCoinEndTime = *date;
    }
    if (auto it = node.find("levelCompleted"); it != node.end()) {
        std::optional<int> level = PlayerPrefsHelper::IntMember(*it);
        if (!level) return std::nullopt;
        record.levelCompleted = *level;
    }
    return record;
}

}  // namespace

// The map owns the objects and drops none, so the returned pointer stays good for later callers.
// Failures are not remembered: after a missing or malformed file, the next call tries again.
WorldData* WorldData::Get(Resources& resources, const std::string& path) {
    // Keyed by the file, not the path: tests and tools point resources at other folders.
    static std::map<std::string, std::unique_ptr<WorldData>> loaded;
    std::optional<std::filesystem::path> file = resources.Resolve(path, ".json");
    if (!file) return nullptr;
    const std::string key = file->lexically_normal().string();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second.get();
    std::shared_ptr<const nlohmann::json> authored = resources.LoadJson(path);
    if (!authored) return nullptr;
    std::unique_ptr<WorldData> data = FromJson(*authored, path);
    if (!data) return nullptr;
    WorldData* result = data.get();
    loaded.emplace(key, std::move(data));
    return result;
}

// Nothing half-built gets out: one bad world or hotel discards the object under construction, and
// the caller receives nullptr.
std::unique_ptr<WorldData> WorldData::FromJson(const nlohmann::json& authored, std::string_view source) {
    auto mapping = authored.is_object() ? authored.find("worldMapping") : authored.end();
    if (mapping == authored.end() || !mapping->is_object()) {
        Log::Error("WorldData ", source, ": no \"worldMapping\" object");
        return nullptr;
    }
    auto data = std::make_unique<WorldData>();
    for (const auto& [worldName, hotels] : mapping->items()) {
        if (!hotels.is_array()) {
            Log::Error("WorldData ", source, ": world ", worldName, " is not a list of hotels");
            return nullptr;
        }
        std::vector<WorldConfig>& configs = data->worldMapping[worldName];
        // The place grows with each step down, from world to hotel index to member, so a wrong
        // type is logged with its exact position.
        const std::string worldPointer = JsonPointer("/worldMapping", worldName);
        for (size_t i = 0; i < hotels.size(); ++i) {
            const nlohmann::json& node = hotels[i];
            std::optional<WorldConfig> config = ReadWorldConfig(node, {source, JsonPointer(worldPointer, i)});
            if (!config) {
                Log::Error("WorldData ", source, ": a hotel of ", worldName, " is malformed: ", node.dump());
                return nullptr;
            }
            configs.push_back(std::move(*config));
        }
        // FindWorldConfig and StartHotelId walk this list, not the map. A world put into
        // worldMapping without an entry here would be found by GetWorldConfigs but not by those
        // two.
        data->worldOrder_.push_back(worldName);
    }
    return data;
}

void WorldData::Init(Component& host) {
    // ResumeTimer needs both the host, for its world's runner, and the freshly read records, so it
    // comes last.
    host_.Reset(&host);
    SetFreeCoinData();
    // The cooldowns go on the runner of the host's scene; the old scene's runner took its own with it.
    ResumeTimer();
    Log::Debug("WorldData: ", hotelUnlockDataConfigs.size(), " hotels reached, ", cooldowns_.size(),
               " free-coin cooldowns running in scene ", host.GetWorld().SceneName());
}

// Clears first, so each early return leaves no records. The text is read into a local map that
// replaces the member only at the end; a single unreadable record therefore rejects the whole
// text, not just its own hotel.
void WorldData::SetFreeCoinData() {
    hotelUnlockDataConfigs.clear();
    const std::string text = PlayerPrefsHelper::GetRecordText(StoreKey, "");
    if (text.empty()) return;
    nlohmann::ordered_json parsed = ParseOrderedJson(text, StoreKey);
    std::map<std::string, HotelUnlockDataConfig> records;
    bool readable = !parsed.is_discarded() && parsed.is_object();
    if (readable) {
        for (const auto& [hotelId, node] : parsed.items()) {
            std::optional<HotelUnlockDataConfig> record = ReadRecord(node);
            if (!record) {
                readable = false;
                break;
            }
            records[hotelId] = *record;
        }
    }
    if (!readable) {
        // The copy must be made before returning: the map is now empty, and the next
        // SaveFreeCoinData would overwrite the player's old text with it.
        const std::string aside = PlayerPrefsHelper::KeepAside(StoreKey, text);
        if (PlayerPrefsHelper::FirstReport(StoreKey)) {
            Log::Warning("WorldData: ", StoreKey, " is unreadable; starting with no hotels reached (copy kept as ",
                         aside, ")");
        }
        return;
    }
    // A hotel's completed levels stay within its level count, as UpdateCompleteLevel keeps them.
    std::string outside;
    for (auto& [hotelId, record] : records) {
        const WorldConfig* config = FindWorldConfig(hotelId);
        // A negative authored total counts as 0, since std::clamp needs its low bound no higher
        // than its high one. With a total of 20, a saved 25 reads as 20 and a saved -3 as 0. A
        // hotel no world lists has no known total, so only negative counts are corrected.
        const int top = config != nullptr ? std::max(config->totalLevelSize, 0) : std::numeric_limits<int>::max();
        const int kept = std::clamp(record.levelCompleted, 0, top);
        if (kept == record.levelCompleted) continue;
        outside += (outside.empty() ? "" : ", ") + hotelId + " " + std::to_string(record.levelCompleted) + " as " +
                   std::to_string(kept);
        record.levelCompleted = kept;
    }
    if (!outside.empty()) {
        // The corrected counts live only in memory until the next save, which replaces the
        // original numbers; the copy keeps them.
        const std::string aside = PlayerPrefsHelper::KeepAside(StoreKey, text);
        if (PlayerPrefsHelper::FirstReport(StoreKey)) {
            Log::Warning("WorldData: ", StoreKey, " has completed levels outside their hotel's levels, read as the ",
                         "nearest: ", outside, " (copy kept as ", aside, ")");
        }
    }
    hotelUnlockDataConfigs = std::move(records);
}

// Listeners run before the JSON is built, so a record they change is still included in this write.
// While they run, the store holds the previous text, so they should read the records from this
// object.
void WorldData::SaveFreeCoinData() {
    OnDataChange.Invoke();
    // Starting from an explicit object makes an empty map save as {}, which SetFreeCoinData
    // accepts; a default JSON value would be null, which it treats as unreadable.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [hotelId, record] : hotelUnlockDataConfigs) {
        nlohmann::ordered_json node = nlohmann::ordered_json::object();
        node["isUnlock"] = record.isUnlock;
        // The date-time token form, parsed so the member holds the string itself.
        node["freeCoinEndTime"] = record.freeCoinEndTime.ToRoundTripString();
        node["levelCompleted"] = record.levelCompleted;
        json[hotelId] = std::move(node);
    }
    PlayerPrefsHelper::SetJson(StoreKey, json);
}

const std::vector<WorldConfig>& WorldData::GetWorldConfigs(const std::string& worldName) const {
    auto it = worldMapping.find(worldName);
    return it != worldMapping.end() ? it->second : kNoHotels;
}

const HotelUnlockDataConfig* WorldData::GetHotelUnlockDataConfig(const std::string& hotelId) const {
    auto it = hotelUnlockDataConfigs.find(hotelId);
    return it != hotelUnlockDataConfigs.end() ? &it->second : nullptr;
}

bool WorldData::IsHotelOpen(const std::string& hotelId) const {
    const HotelUnlockDataConfig* record = GetHotelUnlockDataConfig(hotelId);
    return record != nullptr && record->isUnlock;
}

// Creates the record when the hotel has none, so only the methods that mean to save a hotel use
// it; lookups go through GetHotelUnlockDataConfig, which adds nothing.
HotelUnlockDataConfig& WorldData::RecordOf(const std::string& hotelId) { return hotelUnlockDataConfigs[hotelId]; }

void WorldData::UnlockHotel(const std::string& hotelId) {
    RecordOf(hotelId).isUnlock = true;
    SaveFreeCoinData();
}

// The given level replaces the saved one even when it is lower. For a hotel with 10 levels, 12 is
// stored as 10 and -1 as 0.
void WorldData::UpdateCompleteLevel(const std::string& hotelId, int level) {
    // The caller clamps already; a listed hotel is held to its own total as well.
    if (const WorldConfig* config = FindWorldConfig(hotelId)) level = std::min(level, config->totalLevelSize);
    HotelUnlockDataConfig& record = RecordOf(hotelId);
    record.isUnlock = true;
    record.levelCompleted = std::max(level, 0);
    SaveFreeCoinData();
}

void WorldData::ClaimFreeCoin(const std::string& hotelId, const std::string& worldName) {
    auto record = hotelUnlockDataConfigs.find(hotelId);
    if (record == hotelUnlockDataConfigs.end()) return;
    const std::vector<WorldConfig>& hotels = GetWorldConfigs(worldName);
    auto config =
        std::find_if(hotels.begin(), hotels.end(), [&](const WorldConfig& c) { return c.hotelId == hotelId; });
    if (config == hotels.end()) return;
    const Component* host = host_.Get();
    const DataManager* balances = host != nullptr ? host->Require<DataManager>() : nullptr;
    Currency* coins = balances != nullptr ? balances->Coin() : nullptr;
    if (coins == nullptr) {
        // Without a purse the claim would only start the cooldown; keep the coins waiting instead.
        Log::Warning("WorldData: no coin balance in this scene; free coins of ", hotelId, " not claimed");
        return;
    }
    // Declared before the first write and destroyed after SaveFreeCoinData, so its commit at the
    // end of the method covers both.
    PlayerPrefsHelper::Batch batch;  // the coins and the cooldown that stops a second claim
    coins->Add(config->freeCoinSize);
    // The end time must be set before ResumeTimer, which skips records whose time has passed. The
    // 14400 seconds are 4 hours: coins claimed at 10:00 return at 14:00, whatever the hotel's
    // freeCoinTime says.
    record->second.freeCoinEndTime = TimeManager::Now().AddSeconds(FreeCoinCooldownSeconds);
    ResumeTimer();
    SaveFreeCoinData();
}

bool WorldData::IsFreeCoinAvailable() const {
    const DateTime now = TimeManager::Now();
    for (const auto& [hotelId, record] : hotelUnlockDataConfigs) {
        // An end time equal to now counts as ready; ResumeTimer skips the same case, so both agree
        // on the moment a cooldown is over.
        if (record.freeCoinEndTime <= now && record.isUnlock) return true;
    }
    return false;
}

// Can be called repeatedly: a hotel's earlier routine is stopped before a new one starts, so no
// hotel has two running on the same runner.
void WorldData::ResumeTimer() {
    // Cooldowns of a finished scene's runner are gone with it.
    std::erase_if(cooldowns_, [](const auto& entry) { return entry.second.runner.Get() == nullptr; });
    const DateTime now = TimeManager::Now();
    for (const auto& [hotelId, record] : hotelUnlockDataConfigs) {
        if (record.freeCoinEndTime <= now) continue;
        Component* host = host_.Get();
        if (host == nullptr) return;  // no scene yet to run the cooldowns in
        TimedActionRunner* runner = TimedActionRunner::In(host->GetWorld());
        StopCooldown(hotelId);
        RoutineHandle routine = runner->StartRoutine(CooldownRoutine(hotelId, record.freeCoinEndTime));
        cooldowns_[hotelId] = Cooldown{Handle<TimedActionRunner>(runner), routine};
    }
}

void WorldData::StopCooldown(const std::string& hotelId) {
    auto it = cooldowns_.find(hotelId);
    if (it == cooldowns_.end()) return;
    // A runner of a finished scene took its routines with it; its ids mean nothing to the new one.
    if (TimedActionRunner* runner = it->second.runner.Get()) runner->Stop(it->second.routine);
    cooldowns_.erase(it);
}

// An entry can outlast its scene until the next ResumeTimer sweeps it out, so the runner is
// checked as well as the entry.
bool WorldData::IsCoolingDown(const std::string& hotelId) const {
    auto it = cooldowns_.find(hotelId);
    return it != cooldowns_.end() && it->second.runner.Get() != nullptr;
}

// The id is taken by value because the routine outlives the call that started it. The remaining
// time is recomputed from the clock after each wait, not counted down, so late wake-ups do not add
// up. With 2.5 seconds left it waits three times and ends about half a second late.
Routine WorldData::CooldownRoutine(std::string hotelId, DateTime endTime) {
    TimeSpan remaining = endTime - TimeManager::Now();
    while (remaining > TimeSpan::Zero()) {
        co_await Seconds(1.0);
        remaining = endTime - TimeManager::Now();
    }
    // The entry goes before the listeners run, so one that asks IsCoolingDown gets false. Nothing
    // is saved, as the stored end time already lies in the past.
    cooldowns_.erase(hotelId);
    OnDataChange.Invoke();
}

bool WorldData::KnowsHotel(const std::string& hotelId) const { return FindWorldConfig(hotelId) != nullptr; }

// If two worlds list the same id, the earlier one in worldOrder_ wins. The pointer refers into
// worldMapping and holds only while that is left unchanged.
const WorldConfig* WorldData::FindWorldConfig(const std::string& hotelId) const {
    for (const std::string& world : worldOrder_) {
        for (const WorldConfig& config : GetWorldConfigs(world)) {
            if (config.hotelId == hotelId) return &config;
        }
    }
    return nullptr;
}

std::string WorldData::StartHotelId() const {
    for (const std::string& world : worldOrder_) {
        const std::vector<WorldConfig>& hotels = GetWorldConfigs(world);
        // Worlds without hotels are passed over, so the result may come from a later world.
        if (!hotels.empty()) return hotels.front().hotelId;
    }
    return {};
}

}  // namespace bellhop
