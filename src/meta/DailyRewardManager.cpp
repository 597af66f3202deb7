/*
 * Keeps the daily reward cycle as a small JSON record in the player prefs and decides from it what
 * can be claimed. LoadData runs when the registered manager wakes and either restores the record
 * or creates one. The queries compare the record with a day number and today's local date, while
 * GiveDailyReward pays the current entry, advances the record and stores it. Days count from 1
 * throughout; only GetReward turns them into list indexes.
 */
#include "meta/DailyRewardManager.h"

#include <nlohmann/json.hpp>

#include "core/TimeManager.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/SafeJson.h"

namespace bellhop {
namespace {

// UTC values are brought to local time before the time of day is cut off, so the day changes at
// the player's midnight: claims at 23:50 and 00:10 fall on different dates.
DateTime LocalDate(DateTime value) { return (value.Kind() == DateTimeKind::Utc ? value.ToLocalTime() : value).Date(); }

}  // namespace

nlohmann::json DailyRewardConfig::ToJson() const {
    return {{"lastClaimDay", lastClaimDay.ToRoundTripString()},
            {"dailyRewardDay", dailyRewardDay},
            {"progressDay", progressDay}};
}

// Each member is read on its own, so one bad value does not cost the others. An unreadable
// lastClaimDay stays at the minimum date, which counts as not claimed today.
DailyRewardConfig DailyRewardConfig::FromJson(const nlohmann::json& json) {
    DailyRewardConfig config;
    if (!json.is_object()) return config;
    if (auto it = json.find("lastClaimDay"); it != json.end() && it->is_string()) {
        if (auto when = DateTime::ParseRoundTrip(it->get<std::string>())) config.lastClaimDay = *when;
    }
    if (auto it = json.find("dailyRewardDay"); it != json.end() && it->is_number_integer()) {
        config.dailyRewardDay = it->get<int>();
    }
    if (auto it = json.find("progressDay"); it != json.end() && it->is_number_integer()) {
        config.progressDay = it->get<int>();
    }
    return config;
}

void DailyRewardManager::DeclareFields(Fields<DailyRewardManager>& fields) {
    fields.Base<Component>()
        .Value("rewardConfigs", &DailyRewardManager::rewardConfigs)
        .Describe("one reward list per day of the cycle")
        .Value("progressReward", &DailyRewardManager::progressReward)
        .Describe("only how many there are counts");
}

void DailyRewardManager::Awake() {
    Manager::Awake();
    // An instance that was not registered must not touch the shared record, since LoadData may
    // write to it.
    if (IsRegistered()) LoadData();
}

void DailyRewardManager::LoadData() {
    const std::string saved = PlayerPrefsHelper::GetString(StoreKey, "");
    if (saved.empty()) {
        dailyRewardConfig_ = DailyRewardConfig{};
        dailyRewardConfig_.lastClaimDay = TimeManager::Now();
        Save();
        return;
    }
    const nlohmann::json json = ParseJson(saved, "the daily reward record");
    dailyRewardConfig_ = DailyRewardConfig::FromJson(json);
    // A record from a longer cycle than the one shipped now starts the cycle again.
    if (dailyRewardConfig_.dailyRewardDay < 1 || dailyRewardConfig_.dailyRewardDay > CycleLength()) {
        dailyRewardConfig_.dailyRewardDay = 1;
    }
}

bool DailyRewardManager::ClaimedToday() const {
    return LocalDate(dailyRewardConfig_.lastClaimDay) == LocalDate(TimeManager::Now());
}

bool DailyRewardManager::CanClaimReward(int day) const {
    return !ClaimedToday() && day == dailyRewardConfig_.dailyRewardDay;
}

// Relies on the cycle being claimed in order: at dailyRewardDay 4, days 1 to 3 count as claimed.
// Once the cycle wraps to 1, none do.
bool DailyRewardManager::IsClaimed(int day) const { return day < dailyRewardConfig_.dailyRewardDay; }

bool DailyRewardManager::IsDailyRewardAvailable() {
    if (ClaimedToday()) return false;
    for (int day = 1; day <= CycleLength(); ++day) {
        if (CanClaimReward(day)) return true;
    }
    return false;
}

const RewardConfig* DailyRewardManager::GetReward(int day) const {
    if (day < 1 || day > CycleLength()) return nullptr;
    return &rewardConfigs[static_cast<size_t>(day - 1)];
}

void DailyRewardManager::GiveDailyReward() {
    // Looked up before the record moves, because UpdateRewardConfig changes dailyRewardDay. An
    // empty cycle ends here, with nothing paid and no date stamped.
    const RewardConfig* reward = GetReward(dailyRewardConfig_.dailyRewardDay);
    if (reward == nullptr) return;
    {
        // The payment and the moved cycle are saved together.
        PlayerPrefsHelper::Batch batch;
        reward->GiveReward(Require<DataManager>());
        UpdateRewardConfig();
        Save();
    }
}

void DailyRewardManager::UpdateRewardConfig() {
    DailyRewardConfig& record = dailyRewardConfig_;
    // Both counters step first and then wrap. In a cycle of 7, day 6 becomes 7, and day 7 becomes
    // 8 and so returns to 1. The two wrap at separate lengths and can drift apart.
    if (++record.progressDay > static_cast<int>(progressReward.size())) record.progressDay = 1;
    if (++record.dailyRewardDay > CycleLength()) record.dailyRewardDay = 1;
    record.lastClaimDay = TimeManager::Now();
}

void DailyRewardManager::Save() const { PlayerPrefsHelper::SetString(StoreKey, dailyRewardConfig_.ToJson().dump()); }

}  // namespace bellhop
