#pragma once
// The daily reward: one entry of a fixed cycle, at most once per calendar day,
// the cycle moving on with every claim and never punishing a missed day. The
// record is kept under "DailyReward"; a first launch stamps today, so the
// first reward comes the next day.
//
// Authored fields (component "DailyRewardManager"):
//   rewardConfigs: one reward list per day of the cycle
//   progressReward: keyed lists; only how many there are counts (progressDay wraps at it)
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "content/RewardConfig.h"
#include "core/Manager.h"
#include "interfaces/Meta.h"
#include "platform/DateTime.h"

namespace bellhop {

// What the store keeps between sessions.
struct DailyRewardConfig {
    DateTime lastClaimDay = DateTime::MinValue();
    int dailyRewardDay = 1;  // the cycle's day claimable next, from 1
    int progressDay = 1;

    nlohmann::json ToJson() const;
    // Members missing or of the wrong kind keep their defaults.
    static DailyRewardConfig FromJson(const nlohmann::json& json);
};

class DailyRewardManager : public Manager<DailyRewardManager, IDailyRewardManager> {
public:
    static constexpr std::string_view StoreKey = "DailyReward";

    std::vector<RewardConfig> rewardConfigs;
    std::map<int, RewardConfig> progressReward;

    // Reads the record, or stamps a new one with now and stores it at once.
    void LoadData();
    bool CanClaimReward(int day) const;
    bool IsClaimed(int day) const;
    bool IsDailyRewardAvailable() override;
    // nullptr outside 1 to the cycle's length.
    const RewardConfig* GetReward(int day) const;
    // Pays today's entry, moves the cycle on and stores the record.
    void GiveDailyReward();
    void UpdateRewardConfig();
    int CycleLength() const { return static_cast<int>(rewardConfigs.size()); }
    const DailyRewardConfig& Record() const { return dailyRewardConfig_; }

    static void DeclareFields(Fields<DailyRewardManager>& fields);

protected:
    void Awake() override;

private:
    // Whole local calendar dates: a day of the year would repeat a year on.
    bool ClaimedToday() const;
    void Save() const;

    DailyRewardConfig dailyRewardConfig_;
};

}  // namespace bellhop
