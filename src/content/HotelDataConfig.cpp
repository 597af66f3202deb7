/*
 * Reads a hotel's authored file into a record, lays the player's saved progress over a copy of it,
 * and carries out the steps of play that move that progress on. Load rejects the asset as a whole
 * when a problem is recorded; GetData, called on that asset, makes the one runtime copy that play
 * works on. Wins, gifts and upgrades change the copy and write its progress back under hotelName,
 * while MarkAsPlayedLevel waits for a later save. Gifts are looked up by extraLevelIndex - 1, so a
 * gift is paid after its win is counted and before the next one. The checks near the end only
 * report.
 */
#include "content/HotelDataConfig.h"

#include <algorithm>
#include <limits>

#include "content/HotelProgressRecord.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace bellhop {
using nlohmann::json;

namespace {

// "Hotel/Levels/Level-7" gives "Level-7"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An entry that is either the record itself or the resource path of a file
// holding it. Returns the record to read, or nullptr (reported) when the file
// cannot be had.
const json* Resolve(const json& entry, FieldReading& reading, std::shared_ptr<const json>& holder) {
    // An inline entry is returned as it is and holder stays empty, so the result lives only as
    // long as the caller's JSON.
    if (!entry.is_string()) return &entry;
    const std::string path = entry.get<std::string>();
    if (reading.GetResources() == nullptr) {
        reading.Bad("refers to " + path + " but no files are at hand");
        return nullptr;
    }
    // The caller owns holder because the returned pointer leads into the loaded file; it must
    // outlive every use of the record.
    holder = reading.GetResources()->LoadJson(path);
    if (!holder) {
        reading.Bad("refers to " + path + ".json, which is missing or malformed");
        return nullptr;
    }
    return holder.get();
}

// A record inline or in a file of its own; a file's problems are named by its path.
template <typename T>
bool ReadInlineOrFile(const json& entry, T& out, FieldReading& reading) {
    std::shared_ptr<const json> file;
    const json* record = Resolve(entry, reading, file);
    if (record == nullptr) return false;
    if (entry.is_string()) {
        FieldReading::Scope scope(reading, entry.get<std::string>(), true);
        ReadRecord(*record, out, reading);
    } else {
        ReadRecord(*record, out, reading);
    }
    // True means a record was found, not that its fields were good. Problems inside it are
    // collected in reading, and Load judges them at the end.
    return true;
}

// Reads the list in order, since a level's position is the index that levelIndex, gift keys and
// upgradeShopShowLevels refer to. An entry whose file cannot be had is reported and left out.
bool ReadLevels(const json& value, std::vector<LevelConfig>& out, FieldReading& reading) {
    if (!value.is_array()) {
        reading.Bad("is not a list");
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        const json& entry = value[i];
        FieldReading::Scope scope(reading, "[" + std::to_string(i) + "]");
        LevelConfig level;
        // The name is set before the record is read. A path gives its last segment; an inline
        // entry is named by its place counted from one, so index 2 becomes "Level-3".
        level.name = entry.is_string() ? LastSegment(entry.get<std::string>()) : "Level-" + std::to_string(i + 1);
        if (ReadInlineOrFile(entry, level, reading)) out.push_back(std::move(level));
    }
    return true;
}

bool ReadBands(const json& value, std::vector<LevelProgressionRewardConfig>& out, FieldReading& reading) {
    if (!value.is_array()) {
        reading.Bad("is not a list");
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        FieldReading::Scope scope(reading, "[" + std::to_string(i) + "]");
        std::shared_ptr<const json> file;
        const json* record = Resolve(value[i], reading, file);
        // The failure is already reported by Resolve; going on lets the remaining bands report
        // theirs in the same pass.
        if (record == nullptr) continue;
        ReadRecord(*record, out.emplace_back(), reading);
    }
    return true;
}

}  // namespace

std::string HotelDataConfig::ResourcePath(const std::string& hotelName) {
    return hotelName + "/Data/" + hotelName + "-DataConfig";
}

void NextHotelData::DeclareFields(Fields<NextHotelData>& fields) {
    fields.Value("description", &NextHotelData::description)
        .Describe("shown on the hotel-complete screen")
        .Value("nextHotelId", &NextHotelData::nextHotelId)
        .Describe("as the world data knows it")
        .Value("sceneName", &NextHotelData::sceneName)
        .Check([](NextHotelData& next, FieldReading& reading) {
            if (next.nextHotelId.empty()) reading.Fail("nextHotelId", "is missing");
        });
}

void HotelDataConfig::DeclareFields(Fields<HotelDataConfig>& fields) {
    fields.Value("hotelName", &HotelDataConfig::hotelName)
        .Describe("the hotel id; also the store key of its progress")
        .Value("mapName", &HotelDataConfig::mapName)
        .Custom("upgradeConfig", &HotelDataConfig::upgradeConfig, ReadInlineOrFile<HotelUpgradeDataConfig>,
                "record HotelUpgradeDataConfig, inline or the resource path of its file")
        .Mentions<HotelUpgradeDataConfig>()
        .Value("levelIndex", &HotelDataConfig::levelIndex)
        .Describe("level to play next (then saved)")
        .Value("isHotelCompleteRewardClaimed", &HotelDataConfig::isHotelCompleteRewardClaimed)
        .Value("extraLevelIndex", &HotelDataConfig::extraLevelIndex)
        .Describe("levelIndex, then counting on past the last level")
        .Value("uniquePlayedLevel", &HotelDataConfig::uniquePlayedLevel)
        .Value("claimRewardId", &HotelDataConfig::claimRewardId)
        .Describe("gift keys in the order paid")
        .Value("upgradeShopShowLevels", &HotelDataConfig::upgradeShopShowLevels)
        .Describe("the Hard levels, filled by the authoring tool")
        .Value("nextHotelData", &HotelDataConfig::nextHotelData)
        .Describe("absent for the last hotel")
        .Custom("levels", &HotelDataConfig::levels, ReadLevels,
                "list of record LevelConfig, each inline or the resource path of its file")
        .Mentions<LevelConfig>()
        .Custom("levelProgressionRewardConfigs", &HotelDataConfig::levelProgressionRewardConfigs, ReadBands,
                "list of record LevelProgressionRewardConfig, each inline or the resource path of its file")
        .Mentions<LevelProgressionRewardConfig>()
        .Check([](HotelDataConfig& hotel, FieldReading& reading) {
            // An empty name would leave the progress without a store key of its own.
            if (hotel.hotelName.empty()) reading.Fail("hotelName", "is missing");
        });
}

// Collects the problems of the hotel and the files it refers to in one reading, logs each, and
// only then gives up, so one run shows an author everything at once.
std::shared_ptr<HotelDataConfig> HotelDataConfig::Load(Resources& resources, const std::string& hotelName) {
    const std::string path = ResourcePath(hotelName);
    auto root = resources.LoadJson(path);
    if (!root) {
        Log::Error("Hotel ", hotelName, " cannot be loaded: ", path, ".json is missing or malformed");
        return nullptr;
    }
    FieldReading reading(path);
    reading.SetResources(&resources);
    auto config = std::make_shared<HotelDataConfig>();
    ReadRecord(*root, *config, reading);
    // The name inside the file must match the one asked for, because progress is stored under
    // hotelName and a copied file with the old name would share another hotel's save. A root that
    // is not an object has no name to compare.
    if (root->is_object() && config->hotelName != hotelName) {
        reading.Fail("hotelName", "is \"" + config->hotelName + "\", not " + hotelName);
    }
    if (!reading.Ok()) {
        for (const std::string& error : reading.Errors()) Log::Warning(path, ": ", error);
        Log::Error("Hotel ", hotelName, " cannot be loaded: ", reading.Errors().size(), " problem(s) in ", path);
        return nullptr;
    }
    return config;
}

// Call this on the loaded asset. The runtime copy holds no cached copy itself, so calling it there
// would build a second object whose progress drifts apart from the first.
std::shared_ptr<HotelDataConfig> HotelDataConfig::GetData() {
    if (dataConfig_) return dataConfig_;
    auto copy = std::make_shared<HotelDataConfig>(*this);
    copy->dataConfig_.reset();

    const std::string text = JsonData();
    const auto parsed = HotelDataConfigContainer::Parse(text);
    if (parsed.status == HotelDataConfigContainer::Status::Unreadable) {
        // Keep the player's only copy before the next save replaces it.
        const std::string aside = PlayerPrefsHelper::KeepAside(hotelName, text);
        Log::Error("Saved progress of ", hotelName, " is unreadable (", parsed.problem, "); copied to ", aside,
                   " and starting from the authored values");
    }
    // Without a record the copy simply keeps the authored values as its starting progress.
    const bool hasRecord = parsed.status == HotelDataConfigContainer::Status::Record;
    Log::Debug("Get Data : ", hasRecord ? parsed.record.ToJson().dump() : std::string("null"));
    if (hasRecord) {
        const HotelDataConfigContainer& record = parsed.record;
        // Only the saved members are taken over, one by one, so the levels, gifts and upgrade
        // catalogue stay as authored even under an old save. The saved lists and upgrade levels
        // replace the authored ones; they are not merged.
        copy->upgradeConfig.upgradeTime = record.upgradeConfig.upgradeTime;
        copy->upgradeConfig.currentUpgrade = record.upgradeConfig.currentUpgrade;
        copy->upgradeConfig.newUpgrade = record.upgradeConfig.newUpgrade;
        copy->levelIndex = record.levelIndex;
        copy->isHotelCompleteRewardClaimed = record.isHotelCompleteRewardClaimed;
        copy->extraLevelIndex = record.extraLevelIndex;
        copy->uniquePlayedLevel = record.uniquePlayedLevel;
        copy->claimRewardId = record.claimRewardId;
        // The correction happens in the copy alone. The original text is set aside now because the
        // next SaveData writes the corrected values over it.
        if (const std::string held = copy->HoldSavedProgressToTheHotel(); !held.empty()) {
            const std::string aside = PlayerPrefsHelper::KeepAside(hotelName, text);
            Log::Warning("Saved progress of ", hotelName, " is outside the hotel (", held, "); copied to ", aside,
                         " and reading the nearest values");
        }
    }
    dataConfig_ = copy;
    return dataConfig_;
}

std::string HotelDataConfig::JsonData() const {
    // The asset's own record is the fallback, so a first start is parsed and checked along the
    // same path as a saved game.
    return PlayerPrefsHelper::GetRecordText(hotelName, ToRecordJson().dump());
}

std::string HotelDataConfig::HoldSavedProgressToTheHotel() {
    std::string held;
    // Joins the changes with "; ". A result that is still empty tells GetData that nothing was
    // altered.
    auto note = [&held](const std::string& what) { held += (held.empty() ? "" : "; ") + what; };
    const int levelCount = static_cast<int>(levels.size());
    // Zero for a hotel without levels, so levelIndex is never capped to -1.
    const int lastLevel = std::max(levelCount - 1, 0);
    // The game never moves past the last level; a finished hotel counts on in extraLevelIndex instead.
    if (levelIndex > lastLevel) {
        note("levelIndex " + std::to_string(levelIndex) + " as " + std::to_string(lastLevel));
        levelIndex = lastLevel;
    }
    // Before the last level the two counters move together, so extraLevelIndex may not run ahead.
    // With 10 levels, levelIndex 4 cuts a saved 12 to 4, while levelIndex 9 lets 12 stand. The
    // upper limit stops one short of the largest int so that the next win can still add one
    // without overflow.
    const int furthestExtra = levelIndex < lastLevel ? levelIndex : std::numeric_limits<int>::max() - 1;
    if (extraLevelIndex > furthestExtra) {
        note("extraLevelIndex " + std::to_string(extraLevelIndex) + " as " + std::to_string(furthestExtra));
        extraLevelIndex = furthestExtra;
    }
    // Played levels and paid gift keys both name levels of this hotel.
    auto keepLevels = [&](std::vector<int>& list, const char* name) {
        const size_t before = list.size();
        // The remaining entries keep their order, which LastClaimIndex relies on when it takes the
        // last one as the latest gift paid.
        std::erase_if(list, [levelCount](int level) { return level < 0 || level >= levelCount; });
        if (list.size() != before)
            note(std::string(name) + " without " + std::to_string(before - list.size()) + " entries past the levels");
    };
    keepLevels(uniquePlayedLevel, "uniquePlayedLevel");
    keepLevels(claimRewardId, "claimRewardId");
    for (auto& [key, level] : upgradeConfig.currentUpgrade) {
        // Its saved level is left alone rather than erased, so it is still written back with the
        // rest.
        if (upgradeConfig.upgrades.find(key) == upgradeConfig.upgrades.end()) continue;  // a line no longer sold
        // A line with 4 levels allows 0 to 3, so a saved 5 becomes 3. The floor of zero also
        // matters to std::clamp, whose upper bound must not lie below its lower one.
        const int top = std::max(upgradeConfig.LevelCount(key) - 1, 0);
        const int kept = std::clamp(level, 0, top);
        if (kept == level) continue;
        note("currentUpgrade " + key + " " + std::to_string(level) + " as " + std::to_string(kept));
        level = kept;
    }
    return held;
}

// Replaces the stored text only; a runtime copy already made does not read it again.
void HotelDataConfig::SetJsonData(const std::string& text) const { PlayerPrefsHelper::SetString(hotelName, text); }

// Goes through HotelDataConfigContainer, the same type GetData parses with, so writing and reading
// share one layout. A new saved member needs a line here and one in GetData, or it is lost on
// restart.
nlohmann::ordered_json HotelDataConfig::ToRecordJson() const {
    HotelDataConfigContainer record;
    record.upgradeConfig.upgradeTime = upgradeConfig.upgradeTime;
    record.upgradeConfig.currentUpgrade = upgradeConfig.currentUpgrade;
    record.upgradeConfig.newUpgrade = upgradeConfig.newUpgrade;
    record.levelIndex = levelIndex;
    record.isHotelCompleteRewardClaimed = isHotelCompleteRewardClaimed;
    record.extraLevelIndex = extraLevelIndex;
    record.uniquePlayedLevel = uniquePlayedLevel;
    record.claimRewardId = claimRewardId;

    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["hotelName"] = hotelName;
    out["mapName"] = mapName;
    // Kept in a variable because items() refers to the object it walks; a temporary would be
    // destroyed before the loop ran.
    const nlohmann::ordered_json saved = record.ToJson();
    for (const auto& [key, value] : saved.items()) out[key] = value;
    return out;
}

// Meant for the runtime copy. On the authored asset it would store the starting values over the
// player's progress.
void HotelDataConfig::SaveData() const { SetJsonData(ToRecordJson().dump()); }

const LevelConfig* HotelDataConfig::GetCurrentLevel() const {
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return nullptr;
    // Points into levels, so it holds only while that list is unchanged.
    return &levels[static_cast<size_t>(levelIndex)];
}

bool HotelDataConfig::CanLoadNextLevel() const { return levelIndex + 1 < static_cast<int>(levels.size()); }

// With 10 levels, a win at levelIndex 8 makes both counters 9. The next win leaves levelIndex at 9
// and makes extraLevelIndex 10, and later wins go on to 11, 12 and so forth.
void HotelDataConfig::IncreaseLevel(const DataManager* data) {
    const int levelCount = static_cast<int>(levels.size());
    if (CanLoadNextLevel()) {
        ++levelIndex;
        extraLevelIndex = levelIndex;
        if (LevelCurrency* progress = data != nullptr ? data->GetLevelCurrency() : nullptr) {
            progress->Add(hotelName, levelIndex);
        }
    } else {
        ++extraLevelIndex;
    }
    if (WorldData* world = data != nullptr ? data->GetWorldData() : nullptr) {
        // The world data gets the number of levels won, capped at the level count: with 10 levels,
        // an extraLevelIndex of 12 is still reported as 10.
        world->UpdateCompleteLevel(hotelName, std::clamp(extraLevelIndex, 0, levelCount));
    }
    SaveData();
}

bool HotelDataConfig::IsLevelPlayed() const {
    return std::find(uniquePlayedLevel.begin(), uniquePlayedLevel.end(), levelIndex) != uniquePlayedLevel.end();
}

void HotelDataConfig::MarkAsPlayedLevel() {
    // Marks the level at levelIndex, so it belongs before IncreaseLevel, which moves on to the
    // next. Replays of the last level are entered once.
    if (!IsLevelPlayed()) uniquePlayedLevel.push_back(levelIndex);
}

// Zero stands both for no gift paid and for a paid gift with key 0.
int HotelDataConfig::LastClaimIndex() const { return claimRewardId.empty() ? 0 : claimRewardId.back(); }

namespace {

bool IsClaimed(const std::vector<int>& claimed, int key) {
    return std::find(claimed.begin(), claimed.end(), key) != claimed.end();
}

}  // namespace

bool HotelDataConfig::IsLevelGiftAvailable() const { return GetLevelProgressionReward() != nullptr; }

const RewardConfig* HotelDataConfig::GetLevelProgressionReward() const {
    // The zero-based index of the level just won: winning level 4 sets extraLevelIndex to 5, and
    // the key is 4 again. Before the first win it is -1.
    const int key = extraLevelIndex - 1;
    if (IsClaimed(claimRewardId, key)) return nullptr;
    for (const LevelProgressionRewardConfig& band : levelProgressionRewardConfigs) {
        auto it = band.progressionRewards.find(key);
        if (it != band.progressionRewards.end()) return &it->second;
    }
    return nullptr;
}

void HotelDataConfig::GiveLevelProgressionReward(const DataManager* data) {
    // Looked up before the claim is entered, since afterwards the same call finds the key claimed
    // and returns nullptr. The pointer leads into the bands, so growing claimRewardId does not
    // disturb it.
    const RewardConfig* reward = GetLevelProgressionReward();
    if (reward == nullptr) return;
    // The claim is recorded in the batch that pays, so a restart never pays it again.
    PlayerPrefsHelper::Batch batch;
    claimRewardId.push_back(extraLevelIndex - 1);
    SaveData();
    reward->GiveReward(data);
}

const LevelProgressionRewardConfig* HotelDataConfig::GetCurrentReward() const {
    const int last = LastClaimIndex();
    for (const LevelProgressionRewardConfig& band : levelProgressionRewardConfigs) {
        // The first match wins, so bands are expected in rising order. With bands ending at 5 and
        // 10, a last claim of 3 gives the first, 5 gives the second, and 10 gives nullptr.
        if (band.giftEndLevel > last) return &band;
    }
    return nullptr;
}

void HotelDataConfig::UpgradeItem(const std::string& upgradeKey, const NewUpgradeMark& markNew) {
    const int top = std::max(0, upgradeConfig.LevelCount(upgradeKey) - 1);
    // A line without an entry is created here at level 0 and so rises to 1 when it has that many
    // levels.
    int& level = upgradeConfig.currentUpgrade[upgradeKey];
    level = std::clamp(level + 1, 0, top);
    // Taken as a value, so neither the callback nor the writes below can change the level the
    // connected lines receive.
    const int reached = level;

    if (markNew) {
        markNew(upgradeKey);
    } else {
        // No manager in tools and tests; the mark is still owed to the player.
        auto& fresh = upgradeConfig.newUpgrade;
        if (std::find(fresh.begin(), fresh.end(), upgradeKey) == fresh.end()) fresh.push_back(upgradeKey);
    }
    if (auto it = upgradeConfig.connectedUpgrade.find(upgradeKey); it != upgradeConfig.connectedUpgrade.end()) {
        // Connected lines are set to the level, not raised by one, and their own connections are
        // not followed, so lines connected to each other cannot loop.
        for (const std::string& connected : it->second) upgradeConfig.currentUpgrade[connected] = reached;
    }
    SaveData();
}

void HotelDataConfig::UpgradeIfUnlock(const NewUpgradeMark& markNew) {
    // Copy: UpgradeItem may add entries to currentUpgrade while we walk.
    const auto unlocks = upgradeConfig.upgradeUnlockLevel;
    for (const auto& [key, unlock] : unlocks) {
        // Looked up afresh on each pass, because an earlier UpgradeItem may have lifted this line
        // as a connected one; it is then no longer at 0 and is skipped.
        auto it = upgradeConfig.currentUpgrade.find(key);
        if (it == upgradeConfig.currentUpgrade.end()) continue;
        // Requiring level 0 keeps later calls from raising a line again once it has reached level
        // 1.
        if (levelIndex >= unlock.level && it->second == 0 && unlock.increaseUpgrade) UpgradeItem(key, markNew);
    }
}

// Gives zero-based positions in rising order. FindProblems compares the stored list with this one
// element by element, so the order counts.
std::vector<int> HotelDataConfig::HardLevels() const {
    std::vector<int> hard;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelDifficulty == LevelDifficulty::Hard) hard.push_back(static_cast<int>(i));
    }
    return hard;
}

void HotelDataConfig::SetUpgradeShopLevel() { upgradeShopShowLevels = HardLevels(); }

int HotelDataConfig::CheckRoomType() const {
    int faulty = 0;
    for (const LevelConfig& level : levels) {
        auto it = std::find_if(level.customers.begin(), level.customers.end(),
                               [](const CustomerConfig& customer) { return customer.roomType == RoomType::None; });
        if (it == level.customers.end()) continue;
        // Logs the zero-based position of the first guest without a room type; further ones in the
        // same level show up only after that one is corrected.
        Log::Warning(level.name, " : ", it - level.customers.begin());
        ++faulty;
    }
    return faulty;
}

int HotelDataConfig::CheckTime() const {
    int faulty = 0;
    for (const LevelConfig& level : levels) {
        if (level.levelTimeInSeconds > 0) continue;
        Log::Warning("Time is not valid : ", level.name);
        ++faulty;
    }
    return faulty;
}

// Gathers problems that a well-formed file can still have. Load does not call it, so a hotel with
// such problems still loads.
std::vector<std::string> HotelDataConfig::FindProblems() const {
    std::vector<std::string> problems = upgradeConfig.FindProblems();
    const int levelCount = static_cast<int>(levels.size());
    if (levels.empty()) problems.push_back("the hotel has no levels");
    for (const LevelConfig& level : levels) {
        if (level.targetValue <= 0) problems.push_back(level.name + " has no target");
        // One guest without a fixed order is enough to need the pool of dynamic orders.
        const bool needsPool = std::any_of(level.customers.begin(), level.customers.end(),
                                           [](const CustomerConfig& customer) { return !customer.hasFixOrder; });
        if (needsPool && level.dynamicOrders.empty()) {
            problems.push_back(level.name + " has guests without a fixed order but no dynamic orders");
        }
    }
    for (size_t i = 0; i < levelProgressionRewardConfigs.size(); ++i) {
        for (const auto& [key, reward] : levelProgressionRewardConfigs[i].progressionRewards) {
            // Gift keys are zero-based level indexes, so with 10 levels the last usable key is 9.
            if (key >= levelCount) {
                problems.push_back("gift band " + std::to_string(i) + " has key " + std::to_string(key) +
                                   " past the last level");
            }
            if (reward.rewards.empty()) {
                problems.push_back("gift band " + std::to_string(i) + " key " + std::to_string(key) + " pays nothing");
            }
        }
    }
    if (upgradeShopShowLevels != HardLevels())
        problems.push_back("upgradeShopShowLevels is not the list of Hard levels");
    return problems;
}

}  // namespace bellhop
