#pragma once
// The hotel's upgrade lines: the current level of a line and that level's
// values, read from the running hotel's saved progress (the game flow's
// runtime copy, so a raised level is seen by the next binding without any
// copy to keep in step), and the rules of buying the next level: ordering,
// one delivery timer per ordered line on the wall clock, speed-ups with gems
// or adverts, delivery through the express-delivery screen, the lines that
// rise by themselves, and the recommended next purchase.
#include <map>
#include <string>
#include <vector>

#include "content/UpgradeConfig.h"
#include "core/ActionSystem.h"
#include "core/Manager.h"
#include "interfaces/Floor.h"
#include "platform/DateTime.h"
#include "platform/Routine.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class HotelDataConfig;
struct HotelUpgradeDataConfig;

class UpgradeManager : public Manager<UpgradeManager, IUpgradeManager> {
public:
    // Free advert speed-ups in one window, and the window's length.
    static constexpr int FreeAdSpeedUps = 6;
    static constexpr double FreeAdWindowHours = 6.0;
    // An advert delivers at once when no more than this is left; otherwise it halves the wait.
    static constexpr int AdDeliverSeconds = 900;
    static constexpr int MinSpeedUpGems = 2;
    static constexpr int SpeedUpGemSeconds = 900;  // one gem per started quarter hour
    static constexpr double ClearNewUpgradeSeconds = 1.0;
    static constexpr const char* FreeSpeedCountKey = "FreeSpeedCount";
    static constexpr const char* FreeSpeedNextTimeKey = "FreeSpeedNextTime";
    static constexpr const char* SpeedUpShopReason = "UpgradeSpeedUp";
    static constexpr const char* GemsAchievement = "Jeweler";
    static constexpr const char* CoinsAchievement = "CostOfSuccess";

    enum class PurchaseResult {
        Completed,
        // The balances fall short: the coin-to-gem screen offers GetConversionGems and calls CompletePurchase.
        NeedsConversion,
        // Not the line's next level, or the line is at its top or already ordered: nothing taken.
        Refused
    };

    // Raised by a line's delivery timer: every second with the time left (never below zero), then once it is due.
    ActionSystem<const UpgradeConfig&> onUpgradeTimerFinish;
    ActionSystem<const UpgradeConfig&, TimeSpan> onUpgradeTimerTick;
    // A level is delivered (before the line rises).
    ActionSystem<const UpgradeConfig&> onUpgrade;

    // The running hotel's catalogue and progress; nullptr without a hotel.
    HotelUpgradeDataConfig* GetHotelUpgradeDataConfig() const;

    // The key's saved level, 0 when the key has none (or there is no hotel).
    int GetUpgradeLevel(const std::string& upgradeKey) const;
    // The level GetUpgradeLevel names in the key's list; nullptr when the key
    // has no list or the saved level lies outside it.
    const UpgradeConfig* GetUpgradeConfig(const std::string& upgradeKey) const;
    // The key's levels, level 0 first; empty for an unknown key.
    std::vector<UpgradeConfig> GetUpgradeConfigs(const std::string& upgradeKey) const;
    // The level after the current one; nullptr at the top or for an unknown key.
    const UpgradeConfig* GetNextUpgradeConfig(const std::string& upgradeKey) const;

    bool IsFullUpgrade(const std::string& upgradeKey) const;
    bool CanUpgrade(const std::string& upgradeKey) const;
    bool CanUpgrade(const UpgradeConfig& config) const;
    // Available from the hotel's level (plus levelOffset); a line without an unlock entry always is.
    bool IsUpgradeUnlock(const std::string& upgradeKey, int levelOffset = 0) const;
    bool IsAutoUpgrade(const std::string& upgradeKey) const;
    bool IsItemOrdered(const std::string& upgradeKey) const;
    bool IsItemOrdered(const UpgradeConfig& config) const;
    // Delivery time minus now (negative once due); zero when not ordered.
    TimeSpan GetRemainUpgradeTime(const std::string& upgradeKey) const;

    // Takes the level's coins and gems and completes the purchase when both suffice.
    PurchaseResult Buy(const UpgradeConfig& next);
    // The gems the coin-to-gem screen asks for `next`: its gems plus the missing coins in gems.
    int GetConversionGems(const UpgradeConfig& next) const;
    // After the currencies are taken: achievements, then the order (or the delivery at once).
    void CompletePurchase(const UpgradeConfig& next);
    void OrderUpgrade(const UpgradeConfig& config);
    // Delivers the level: the order and its timer go, the line rises (with its connected lines).
    void UpgradeItem(const UpgradeConfig& config) override;

    // Opens the express-delivery screen with a due level when nothing stands in the way. Also run
    // on return from the background, and by the view framework when a screen closes over the map.
    void GivePendingUpgrade() override;
    const UpgradeConfig* GetRemainUpgradeConfig() override;
    bool IsUpgradeDeliveryAvailable() override;
    // Game start: the timers of the orders still running, and their items on the map.
    void ResumeUpgradeTimer() override;
    // The tutorial calls this when it ends (it has no event of its own yet).
    void OnTutorialEnd();

    // The gem price of finishing a delivery now.
    static int GetGemsValue(TimeSpan remaining);
    // False when the gems fall short (the shop opens) or the line is not ordered.
    bool SpeedUpWithGems(const UpgradeConfig& config);
    // A rewarded advert was watched: deliver when little is left, else halve the wait.
    void SpeedUpUpgrade(const UpgradeConfig& config);
    bool CanClaimFreeAdSpeedUp();
    void UpdateFreeSpeedUp();
    // The advert window as stored: speed-ups used in it, and its end.
    int FreeSpeedCount() const;
    DateTime FreeSpeedNextTime() const;

    // The line the purchase plan names next; empty when none qualifies.
    std::string GetRecommendation() const;
    std::string GetRecommendedUpgradeKey() override { return GetRecommendation(); }
    void CheckForUpgrade() override;
    // Level start: the new-upgrade marks go a second later.
    void ClearNewUpgrade() override;
    void AddToNewUpgrade(const std::string& upgradeKey);
    void MarkNewUpgrade(const std::string& upgradeKey) override { AddToNewUpgrade(upgradeKey); }

    bool IsTimerRunning(const std::string& upgradeKey) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    HotelDataConfig* Hotel() const;
    void Save() const;
    void StartTimer(const UpgradeConfig& config);
    void StopTimer(const std::string& upgradeKey);
    Routine RunDeliveryTimer(UpgradeConfig config);
    void OpenExpressDelivery(const UpgradeConfig& config);
    void ReportAchievement(const char* achievementId, int amount);
    void OnTimeResume(TimeSpan away);
    bool IsMapShown() const;
    std::string RunningHotelName() const;
    // Read back once, on first use (a scene without a store never needs it).
    void ReadFreeSpeedUp() const;
    void StoreFreeSpeedUp();

    std::map<std::string, RoutineHandle> timers_;
    mutable bool freeSpeedRead_ = false;
    mutable int freeSpeedCount_ = 0;
    mutable DateTime freeSpeedNextTime_ = DateTime::MinValue();
    RoutineHandle clearNew_;
    bool listening_ = false;
};

}  // namespace bellhop
