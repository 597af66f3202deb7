/*
 * Runs the buying, timed delivery and speeding up of the running hotel's upgrades. Buy charges the
 * player and CompletePurchase either opens the delivery screen or stores a delivery time and
 * starts a timer; UpgradeItem later removes the order and raises the level. Orders, levels and new
 * marks live in the hotel's upgrade data, while timers_ holds only the routines that count down,
 * which ResumeUpgradeTimer rebuilds from the orders. Deliveries that fall due are offered through
 * GivePendingUpgrade, which can be called again because it leaves the order in place.
 */
#include "floor/upgrades/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/HotelDataConfig.h"
#include "core/Extension.h"
#include "core/TimeManager.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/LevelRun.h"
#include "interfaces/Meta.h"
#include "interfaces/Screens.h"
#include "interfaces/Tutorial.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

// Looked up anew on each call, so the answer follows the game flow. It can be null, and the
// methods built on it then fall back to an empty or zero result.
HotelDataConfig* UpgradeManager::Hotel() const {
    const IGameFlow* gameplay = Require<IGameFlow>();
    return gameplay != nullptr ? gameplay->GetHotelDataConfig() : nullptr;
}

HotelUpgradeDataConfig* UpgradeManager::GetHotelUpgradeDataConfig() const {
    HotelDataConfig* hotel = Hotel();
    return hotel != nullptr ? &hotel->upgradeConfig : nullptr;
}

void UpgradeManager::Save() const {
    if (const HotelDataConfig* hotel = Hotel()) hotel->SaveData();
}

std::string UpgradeManager::RunningHotelName() const {
    const IGameFlow* gameplay = Require<IGameFlow>();
    return gameplay != nullptr ? gameplay->HotelName() : std::string();
}

// Levels count from 0, and a line without a saved entry also reads as 0, its first level.
int UpgradeManager::GetUpgradeLevel(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return 0;
    auto it = data->currentUpgrade.find(upgradeKey);
    return it != data->currentUpgrade.end() ? it->second : 0;
}

// The pointer leads into the hotel's catalogue, so copy the config before running code that could
// change that list.
const UpgradeConfig* UpgradeManager::GetUpgradeConfig(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return nullptr;
    auto it = data->upgrades.find(upgradeKey);
    if (it == data->upgrades.end()) return nullptr;
    const int level = GetUpgradeLevel(upgradeKey);
    // A saved level the catalogue no longer has (shortened line) reads as no level.
    if (level < 0 || level >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(level)];
}

std::vector<UpgradeConfig> UpgradeManager::GetUpgradeConfigs(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return {};
    auto it = data->upgrades.find(upgradeKey);
    return it != data->upgrades.end() ? it->second : std::vector<UpgradeConfig>{};
}

const UpgradeConfig* UpgradeManager::GetNextUpgradeConfig(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return nullptr;
    auto it = data->upgrades.find(upgradeKey);
    if (it == data->upgrades.end()) return nullptr;
    // A missing entry counts as level 0, so the next one is index 1. A negative level such as -1
    // gives index 0.
    const int next = std::max(0, GetUpgradeLevel(upgradeKey) + 1);
    if (next >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(next)];
}

// A line of three levels is full at level 2. Without hotel data the count is 0, so the line reads
// as full and CanUpgrade refuses it.
bool UpgradeManager::IsFullUpgrade(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    const int count = data != nullptr ? data->LevelCount(upgradeKey) : 0;
    return GetUpgradeLevel(upgradeKey) >= count - 1;
}

bool UpgradeManager::CanUpgrade(const std::string& upgradeKey) const { return !IsFullUpgrade(upgradeKey); }

bool UpgradeManager::CanUpgrade(const UpgradeConfig& config) const { return CanUpgrade(config.upgradeKey); }

bool UpgradeManager::IsUpgradeUnlock(const std::string& upgradeKey, int levelOffset) const {
    const HotelDataConfig* hotel = Hotel();
    if (hotel == nullptr) return false;
    const auto& unlocks = hotel->upgradeConfig.upgradeUnlockLevel;
    auto it = unlocks.find(upgradeKey);
    // A line without an unlock entry is open from the start. With unlock level 5 and an offset of
    // 1, levelIndex has to reach 6.
    return it == unlocks.end() || hotel->levelIndex >= it->second.level + levelOffset;
}

bool UpgradeManager::IsAutoUpgrade(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return false;
    auto it = data->upgradeUnlockLevel.find(upgradeKey);
    return it != data->upgradeUnlockLevel.end() && it->second.increaseUpgrade;
}

// True for as long as the order is stored, also after its time has run out.
bool UpgradeManager::IsItemOrdered(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    return data != nullptr && data->upgradeTime.contains(upgradeKey);
}

bool UpgradeManager::IsItemOrdered(const UpgradeConfig& config) const { return IsItemOrdered(config.upgradeKey); }

// Negative for an overdue order and zero for no order at all; use IsItemOrdered to tell whether
// there is one.
TimeSpan UpgradeManager::GetRemainUpgradeTime(const std::string& upgradeKey) const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return TimeSpan::Zero();
    auto it = data->upgradeTime.find(upgradeKey);
    return it != data->upgradeTime.end() ? it->second - TimeManager::Now() : TimeSpan::Zero();
}

// ---- buying ----

UpgradeManager::PurchaseResult UpgradeManager::Buy(const UpgradeConfig& next) {
    // The offer is looked up again because the caller's config may be out of date, for example
    // after the line has already risen.
    const UpgradeConfig* offered = GetNextUpgradeConfig(next.upgradeKey);
    // A copy of the next level is as good as the level itself.
    const bool isNext = offered != nullptr && offered->label == next.label && offered->coin == next.coin &&
                        offered->gems == next.gems && offered->upgradeTimeInSeconds == next.upgradeTimeInSeconds;
    if (!isNext || IsItemOrdered(next)) {
        Log::Warning("UpgradeManager: ", next.upgradeKey, " cannot be bought now (not its next level, or ordered)");
        return PurchaseResult::Refused;
    }
    Currency* coins = DataAsset(*this, &DataManager::Coin);
    Currency* gems = DataAsset(*this, &DataManager::Gems);
    // Both balances are checked before either is charged, so a shortage of one never costs the
    // other.
    if (coins == nullptr || gems == nullptr || coins->Value() < next.coin || gems->Value() < next.gems) {
        return PurchaseResult::NeedsConversion;
    }
    // Lives until the return, so it spans both charges and the whole of CompletePurchase.
    PlayerPrefsHelper::Batch purchase;
    coins->Add(-next.coin);
    gems->Add(-next.gems);
    CompletePurchase(next);
    return PurchaseResult::Completed;
}

int UpgradeManager::GetConversionGems(const UpgradeConfig& next) const {
    const DataManager* data = Require<DataManager>();
    const Currency* coins = data != nullptr ? data->Coin() : nullptr;
    // Without player data the balance counts as 0 and the default rate applies, so a price can
    // still be shown.
    const double rate = data != nullptr ? data->CoinValueForGems() : Extension::DefaultCoinValueForGems;
    return Extension::GetTopUpGems(next.coin, next.gems, coins != nullptr ? coins->Value() : 0, rate);
}

// Takes no payment itself: the price must have been charged before, as Buy does. An upgrade with a
// delivery time of 0 goes straight to the delivery screen and never becomes an order.
void UpgradeManager::CompletePurchase(const UpgradeConfig& next) {
    PlayerPrefsHelper::Batch purchase;
    ReportAchievement(GemsAchievement, next.gems);
    ReportAchievement(CoinsAchievement, next.coin);
    if (next.upgradeTimeInSeconds > 0) {
        OrderUpgrade(next);
    } else {
        OpenExpressDelivery(next);
    }
}

void UpgradeManager::ReportAchievement(const char* achievementId, int amount) {
    if (amount <= 0) return;
    if (IAchievementManager* achievements = Optional<IAchievementManager>()) {
        achievements->ReportAchievement(achievementId, amount);
    }
}

void UpgradeManager::OrderUpgrade(const UpgradeConfig& config) {
    HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return;
    PlayerPrefsHelper::Batch order;
    // Stored before StartTimer, because the routine reads its remaining time from here. Without
    // the entry it would see zero and finish at once.
    data->upgradeTime[config.upgradeKey] = TimeManager::Now().AddSeconds(config.upgradeTimeInSeconds);
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        analytics->LogEvent_UpgradeButtonClick(RunningHotelName(), config.upgradeKey,
                                               GetUpgradeLevel(config.upgradeKey) + 1);
    }
    StartTimer(config);
    Save();
    if (IMapScreen* map = Optional<IMapScreen>()) map->AddUpgradeItem(config);
}

void UpgradeManager::UpgradeItem(const UpgradeConfig& config) {
    HotelDataConfig* hotel = Hotel();
    if (hotel == nullptr) return;
    // A copy: listeners and the rise may move what the caller pointed at.
    const UpgradeConfig delivered = config;
    PlayerPrefsHelper::Batch delivery;
    // Order and timer go before the listeners run, so these already see the line as no longer
    // ordered, but still at its old level.
    hotel->upgradeConfig.upgradeTime.erase(delivered.upgradeKey);
    StopTimer(delivered.upgradeKey);
    // A listener may destroy this manager; the handle then turns empty and no member is touched
    // afterwards.
    Handle<UpgradeManager> self(this);
    onUpgrade.Invoke(delivered);
    if (!self) return;
    hotel->UpgradeItem(delivered.upgradeKey, [this](const std::string& key) { AddToNewUpgrade(key); });
}

// ---- delivery ----

void UpgradeManager::StartTimer(const UpgradeConfig& config) {
    // Keeps one countdown per line: a restart replaces the old routine instead of ticking beside
    // it.
    StopTimer(config.upgradeKey);
    timers_[config.upgradeKey] = StartRoutine(RunDeliveryTimer(config));
}

void UpgradeManager::StopTimer(const std::string& upgradeKey) {
    auto it = timers_.find(upgradeKey);
    if (it == timers_.end()) return;
    // Copied out because the erase below ends the iterator's life.
    RoutineHandle handle = it->second;
    timers_.erase(it);
    StopRoutine(handle);
}

bool UpgradeManager::IsTimerRunning(const std::string& upgradeKey) const {
    auto it = timers_.find(upgradeKey);
    // A routine that ran to its end leaves its entry in the map, so the scheduler has to be asked
    // as well.
    return it != timers_.end() && GetWorld().Routines().IsRunning(it->second);
}

// The config is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the first wait. If the order is removed meanwhile, the remaining time reads
// zero and the loop ends.
Routine UpgradeManager::RunDeliveryTimer(UpgradeConfig config) {
    // Each pass reads the wall clock, so the game-time steps only pace the display.
    for (TimeSpan remaining = GetRemainUpgradeTime(config.upgradeKey); remaining > TimeSpan::Zero();
         remaining = GetRemainUpgradeTime(config.upgradeKey)) {
        onUpgradeTimerTick.Invoke(config, remaining);
        co_await Seconds(1.0, RoutineClock::Game);
    }
    // A last tick of exactly zero lets displays finish cleanly even when the clock jumped past the
    // delivery time.
    onUpgradeTimerTick.Invoke(config, TimeSpan::Zero());
    GivePendingUpgrade();
    onUpgradeTimerFinish.Invoke(config);
}

// Returns the first due order in the container's order, which need not be the one that has waited
// longest.
const UpgradeConfig* UpgradeManager::GetRemainUpgradeConfig() {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return nullptr;
    const DateTime now = TimeManager::Now();
    for (const auto& [key, deliveryTime] : data->upgradeTime) {
        if (deliveryTime - now > TimeSpan::Zero()) continue;
        // An order on a line already at its top has nothing to deliver.
        if (const UpgradeConfig* next = GetNextUpgradeConfig(key)) return next;
    }
    return nullptr;
}

bool UpgradeManager::IsUpgradeDeliveryAvailable() { return GetRemainUpgradeConfig() != nullptr; }

// Offers one due delivery, and only when no tutorial runs and no other view is open. When it is
// held back nothing is lost: the order stays stored and a later call finds it again.
void UpgradeManager::GivePendingUpgrade() {
    const UpgradeConfig* due = GetRemainUpgradeConfig();
    if (due == nullptr) return;
    if (const ITutorialManager* tutorial = Optional<ITutorialManager>();
        tutorial != nullptr && tutorial->IsTutorialRunning()) {
        return;
    }
    const IViewStack* views = Require<IViewStack>();
    if (views == nullptr || views->IsOtherViewOpen() || views->IsExpressDeliveryOpen()) return;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowExpressDelivery(*due);
}

// Only keeps the screen from opening twice; unlike GivePendingUpgrade it does not wait for a
// tutorial or other views. The order and level are left alone here.
void UpgradeManager::OpenExpressDelivery(const UpgradeConfig& config) {
    if (const IViewStack* views = Require<IViewStack>(); views != nullptr && views->IsExpressDeliveryOpen()) return;
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowExpressDelivery(config);
}

void UpgradeManager::ResumeUpgradeTimer() {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return;
    // Copied: a timer's first pass may already change the orders.
    const auto orders = data->upgradeTime;
    IMapScreen* map = Optional<IMapScreen>();
    for (const auto& [key, deliveryTime] : orders) {
        if (GetRemainUpgradeTime(key) <= TimeSpan::Zero()) continue;  // left to GivePendingUpgrade
        const UpgradeConfig* next = GetNextUpgradeConfig(key);
        if (next == nullptr) continue;
        // next points into the catalogue, and listeners called by the timer could change it before
        // the map gets the item.
        const UpgradeConfig config = *next;
        StartTimer(config);
        if (map != nullptr) map->AddUpgradeItem(config);
    }
}

bool UpgradeManager::IsMapShown() const {
    const IMapScreen* map = Optional<IMapScreen>();
    return map != nullptr && map->IsMapShown();
}

void UpgradeManager::OnTimeResume(TimeSpan) { GivePendingUpgrade(); }

// GivePendingUpgrade turns away while a tutorial runs, so a delivery held back by it gets another
// chance here, on the map only.
void UpgradeManager::OnTutorialEnd() {
    if (IsMapShown()) GivePendingUpgrade();
}

// ---- speed-ups ----

int UpgradeManager::GetGemsValue(TimeSpan remaining) {
    const double seconds = remaining.TotalSeconds();
    // Overdue orders have zero or negative time left and also land here, at the minimum price.
    if (seconds <= SpeedUpGemSeconds) return MinSpeedUpGems;
    const int64_t quarters = static_cast<int64_t>(std::floor(remaining.TotalMinutes())) / 15;
    // A started quarter costs a gem of its own. At 47.5 minutes there are 3 whole quarters, and a
    // fourth gem is added if 2850 seconds exceed 3 times SpeedUpGemSeconds.
    const int64_t gems = quarters + (seconds > static_cast<double>(quarters) * SpeedUpGemSeconds ? 1 : 0);
    // Clamped while still 64 bits wide, so a very long wait cannot overflow the int.
    return static_cast<int>(std::clamp<int64_t>(gems, MinSpeedUpGems, std::numeric_limits<int>::max()));
}

bool UpgradeManager::SpeedUpWithGems(const UpgradeConfig& config) {
    if (!IsItemOrdered(config)) {
        Log::Warning("UpgradeManager: ", config.upgradeKey, " has no delivery to speed up");
        return false;
    }
    const int price = GetGemsValue(GetRemainUpgradeTime(config.upgradeKey));
    Currency* gems = DataAsset(*this, &DataManager::Gems);
    // Nothing has been charged at this point, so the player can leave the shop and try again at
    // the price of that moment.
    if (gems == nullptr || gems->Value() < price) {
        if (IShop* shop = Optional<IShop>()) shop->OpenShop(SpeedUpShopReason);
        return false;
    }
    // The caller's reference may point into data that the calls below change.
    const UpgradeConfig delivered = config;
    PlayerPrefsHelper::Batch speedUp;
    gems->Add(-price);
    ReportAchievement(GemsAchievement, price);
    OpenExpressDelivery(delivered);
    return true;
}

void UpgradeManager::SpeedUpUpgrade(const UpgradeConfig& config) {
    // Copied because stopping the timer or a finish listener could end the life of what the caller
    // passed.
    const UpgradeConfig target = config;
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        analytics->LogEvent_UpgradeSpeedupSuccess(RunningHotelName(), target.upgradeKey,
                                                  GetUpgradeLevel(target.upgradeKey) + 1);
    }
    PlayerPrefsHelper::Batch speedUp;
    HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data != nullptr && data->upgradeTime.contains(target.upgradeKey)) {
        const TimeSpan remaining = GetRemainUpgradeTime(target.upgradeKey);
        if (remaining <= TimeSpan::FromSeconds(AdDeliverSeconds)) {
            // Stopped first, so the countdown cannot reach its own end and report the finish a
            // second time.
            StopTimer(target.upgradeKey);
            OpenExpressDelivery(target);
            onUpgradeTimerFinish.Invoke(target);
        } else {
            // Whole seconds, rounded down: with 601 left, 300 are taken off and 301 remain.
            const int64_t halved = static_cast<int64_t>(std::floor(remaining.TotalSeconds())) / 2;
            data->upgradeTime[target.upgradeKey] -= TimeSpan::FromSeconds(static_cast<double>(halved));
            // Restarted so that the display shows the shorter time at once instead of at the old
            // routine's next step.
            StartTimer(target);
        }
    }
    Save();
}

// Loads the saved count and window once, on first use, and serves later calls from memory. A
// window that has already passed is reset in memory only; the preferences change with the next
// StoreFreeSpeedUp.
void UpgradeManager::ReadFreeSpeedUp() const {
    if (freeSpeedRead_) return;
    freeSpeedRead_ = true;
    freeSpeedCount_ = PlayerPrefsHelper::GetInt(FreeSpeedCountKey, 0);
    freeSpeedNextTime_ = PlayerPrefsHelper::GetDateTime(FreeSpeedNextTimeKey, DateTime::MinValue());
    if (freeSpeedNextTime_ < TimeManager::Now()) {
        freeSpeedCount_ = 0;
        freeSpeedNextTime_ = DateTime::MinValue();
    }
}

int UpgradeManager::FreeSpeedCount() const {
    ReadFreeSpeedUp();
    return freeSpeedCount_;
}

DateTime UpgradeManager::FreeSpeedNextTime() const {
    ReadFreeSpeedUp();
    return freeSpeedNextTime_;
}

void UpgradeManager::StoreFreeSpeedUp() {
    const DateTime now = TimeManager::Now();
    PlayerPrefsHelper::Batch window;
    PlayerPrefsHelper::SetInt(FreeSpeedCountKey, freeSpeedCount_);
    // An unset or expired time means this claim opens a new window. A window still running keeps
    // its end, so further claims do not push it back.
    if (freeSpeedNextTime_ < now) freeSpeedNextTime_ = now.AddHours(FreeAdWindowHours);
    PlayerPrefsHelper::SetDateTime(FreeSpeedNextTimeKey, freeSpeedNextTime_);
}

// Also zeroes the count of a window that ran out after the first read, so ask this before calling
// UpdateFreeSpeedUp, which only counts up.
bool UpgradeManager::CanClaimFreeAdSpeedUp() {
    ReadFreeSpeedUp();
    if (freeSpeedNextTime_ < TimeManager::Now()) {
        freeSpeedCount_ = 0;
        return true;
    }
    return freeSpeedCount_ < FreeAdSpeedUps;
}

void UpgradeManager::UpdateFreeSpeedUp() {
    ReadFreeSpeedUp();
    ++freeSpeedCount_;
    // The last one of a window starts the wait again from now.
    if (freeSpeedCount_ >= FreeAdSpeedUps) freeSpeedNextTime_ = TimeManager::Now().AddHours(FreeAdWindowHours);
    // Comes last so that a window end moved above is saved as it is; the store sees it in the
    // future and leaves it alone.
    StoreFreeSpeedUp();
}

// ---- plan and marks ----

std::string UpgradeManager::GetRecommendation() const {
    const HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return {};
    // The n-th mention of a line (from 0) stands for its level n + 1.
    std::map<std::string, int> mentions;
    for (const std::string& key : data->recommendationData.recommendationList) {
        // Counted for skipped mentions too. With the list A, B, A and A at level 1, the first A
        // fails as 1 > 0, and the second passes as 1 <= 1 if B was not chosen before it.
        const int occurrence = mentions[key]++;
        // The offset of 1 holds a line back until the level after the one that unlocks it.
        if (IsUpgradeUnlock(key, 1) && CanUpgrade(key) && !IsItemOrdered(key) && GetUpgradeLevel(key) <= occurrence) {
            return key;
        }
    }
    return {};
}

void UpgradeManager::CheckForUpgrade() {
    if (HotelDataConfig* hotel = Hotel()) {
        hotel->UpgradeIfUnlock([this](const std::string& key) { AddToNewUpgrade(key); });
    }
}

// A line is marked at most once, however often it rises before the marks are cleared. Nothing is
// saved here.
void UpgradeManager::AddToNewUpgrade(const std::string& upgradeKey) {
    HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
    if (data == nullptr) return;
    auto& fresh = data->newUpgrade;
    if (std::find(fresh.begin(), fresh.end(), upgradeKey) == fresh.end()) fresh.push_back(upgradeKey);
}

void UpgradeManager::ClearNewUpgrade() {
    // A repeated call restarts the wait, so only the last one clears the marks.
    StopRoutine(clearNew_);
    clearNew_ = After(ClearNewUpgradeSeconds, RoutineClock::Game, [this] {
        // Fetched when the delay ends, not captured before it, since the running hotel may have
        // changed in between.
        HotelUpgradeDataConfig* data = GetHotelUpgradeDataConfig();
        if (data == nullptr || data->newUpgrade.empty()) return;
        data->newUpgrade.clear();
        Save();
    });
}

// ---- lifecycle ----

void UpgradeManager::Start() {
    // A manager that is not registered does not listen, so one time event is not answered twice.
    if (!IsRegistered()) return;
    GetWorld().WorldLocal<TimeEvents>().onTimePause.RegisterEvent(
        Action<TimeSpan>::Of(this, &UpgradeManager::OnTimeResume));
    listening_ = true;
}

void UpgradeManager::OnDestroy() {
    // The flag is set only by a completed registration in Start, so a manager destroyed earlier
    // has nothing to take back.
    if (listening_) {
        GetWorld().WorldLocal<TimeEvents>().onTimePause.DeRegisterEvent(
            Action<TimeSpan>::Of(this, &UpgradeManager::OnTimeResume));
        listening_ = false;
    }
    timers_.clear();
    onUpgradeTimerFinish.ClearEvents();
    onUpgradeTimerTick.ClearEvents();
    onUpgrade.ClearEvents();
    // The base part runs last, after this class has let go of its timers and listeners.
    Manager::OnDestroy();
}

}  // namespace bellhop
