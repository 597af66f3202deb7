#pragma once
// One hotel: its levels, level gifts, upgrade catalogue, the hotel after it,
// and the player's progress in it. The authored asset is never changed in
// play; the game works on the runtime copy from GetData(), which carries the
// saved progress laid over the authored values.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/HotelUpgradeDataConfig.h"
#include "content/LevelConfig.h"
#include "content/LevelProgressionRewardConfig.h"

namespace bellhop {

class DataManager;
template <typename T>
class Fields;
class Resources;

struct NextHotelData {
    std::string description;  // shown on the hotel-complete screen
    std::string nextHotelId;  // as the world data knows it
    std::string sceneName;

    static void DeclareFields(Fields<NextHotelData>& fields);
};

class HotelDataConfig {
public:
    // Authored.
    std::string hotelName;  // the hotel id; also the store key of its progress
    std::string mapName;
    std::optional<NextHotelData> nextHotelData;  // absent for the last hotel
    std::vector<LevelConfig> levels;
    std::vector<LevelProgressionRewardConfig> levelProgressionRewardConfigs;
    std::vector<int> upgradeShopShowLevels;  // the Hard levels, filled by the authoring tool
    // Authored catalogue plus saved upgrade progress.
    HotelUpgradeDataConfig upgradeConfig;
    // Saved (authored values are the first start's).
    int levelIndex = 0;  // level to play next
    bool isHotelCompleteRewardClaimed = false;
    int extraLevelIndex = 0;  // levelIndex, then counting on past the last level
    std::vector<int> uniquePlayedLevel;
    std::vector<int> claimRewardId;  // gift keys in the order paid

    // The asset at hotelName + "/Data/" + hotelName + "-DataConfig". Its "levels"
    // entries and "upgradeConfig" may be inline or the resource path of a file
    // of their own. nullptr, with the files and members at fault logged, when
    // a file is missing or malformed.
    static std::shared_ptr<HotelDataConfig> Load(Resources& resources, const std::string& hotelName);
    static std::string ResourcePath(const std::string& hotelName);
    // The asset's fields; the files "levels" and "upgradeConfig" refer to come from the
    // reading's resources.
    static void DeclareFields(Fields<HotelDataConfig>& fields);

    // The runtime copy, made on the first call and the same one afterwards.
    std::shared_ptr<HotelDataConfig> GetData();

    // The stored progress text; the asset's own record while none is stored.
    std::string JsonData() const;
    void SetJsonData(const std::string& text) const;
    std::string GetJsonData() const { return JsonData(); }
    // The progress record: only the saved members, hotelName and mapName.
    nlohmann::ordered_json ToRecordJson() const;
    void SaveData() const;
    // Where an unreadable saved record (or one read only in part) is copied
    // before anything overwrites it; a further copy of other text goes to
    // "-2", "-3"... (PlayerPrefsHelper::KeepAside).
    std::string UnreadableKey() const { return hotelName + ".unreadable"; }

    // nullptr once levelIndex is past the last level.
    const LevelConfig* GetCurrentLevel() const;
    bool CanLoadNextLevel() const;
    // One level win: moves on (or counts on past the last level), tells the
    // level progress and the world data (data's, may be absent), saves.
    void IncreaseLevel(const DataManager* data);
    bool IsLevelPlayed() const;
    // Not saved by itself.
    void MarkAsPlayedLevel();
    bool HasNextHotel() const { return nextHotelData.has_value(); }

    // The last paid gift key, 0 when none was paid.
    int LastClaimIndex() const;
    // The gift for the last level won (key extraLevelIndex - 1) is still unpaid.
    bool IsLevelGiftAvailable() const;
    const RewardConfig* GetLevelProgressionReward() const;
    // Pays into data's balances (may be absent: logged).
    void GiveLevelProgressionReward(const DataManager* data);
    // The first band whose giftEndLevel is above LastClaimIndex.
    const LevelProgressionRewardConfig* GetCurrentReward() const;

    // Who is told that a line rose, so it shows as new.
    using NewUpgradeMark = std::function<void(const std::string& upgradeKey)>;
    // Raises a line one level (never past its top), marks it new, brings its
    // connected lines to the same level, saves. The mark goes to markNew when
    // given (the upgrade manager), else into the saved list.
    void UpgradeItem(const std::string& upgradeKey, const NewUpgradeMark& markNew = {});
    // Lines that have become available and rise to level 1 by themselves.
    void UpgradeIfUnlock(const NewUpgradeMark& markNew = {});

    // Authoring tools. Each check logs what it finds and returns how many levels are at fault.
    void SetUpgradeShopLevel();
    std::vector<int> HardLevels() const;
    int CheckRoomType() const;
    int CheckTime() const;
    // Broken references between the parts of the hotel (upgrade keys, gift keys,
    // shop levels, dynamic order pools); one line each.
    std::vector<std::string> FindProblems() const;

private:
    // Saved values outside this hotel's levels and upgrade lines become the
    // nearest ones inside; what was changed, for the log ("" when nothing).
    std::string HoldSavedProgressToTheHotel();

    std::shared_ptr<HotelDataConfig> dataConfig_;  // run time only, never saved
};

}  // namespace bellhop
