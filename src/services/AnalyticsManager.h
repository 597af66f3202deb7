#pragma once
// The one place that knows the analytics events: each operation gathers its
// parameters (balances, level progress, hotel, boosters) and sends the named
// event through FirebaseAnalytics and the design event through the
// GameAnalyticsManager, where one exists. Nothing at all is sent while the
// scene has no remote-services manager.
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "interfaces/Meta.h"
#include "platform/services/EventLogSink.h"

namespace bellhop {

class Currency;
class DataManager;

class AnalyticsManager final : public Manager<AnalyticsManager, IAnalytics> {
public:
    // The active pre-game boosters as letters in this order: super boots, super machine, double income.
    std::string GetBoostersString() const;

    void LogEvent_OnPlayButton() override;
    void LogEvent_LevelEntry() override;
    void LogEvent_BoosterUsed() override;
    void LogEvent_LevelSuccess() override;
    void LogEvent_LevelFail() override;
    void LogEvent_UniqueLevelEntry(const std::string& hotelName, int levelIndex) override;
    void LogEvent_InGameBoosterUsed(const std::string& boosterName) override;
    void LogEvent_InGameBoosterClick(const std::string& boosterName) override;
    void LogEvent_ExtraLifeShown() override;
    void LogEvent_ExtraLifeGem() override;
    void LogEvent_ExtraLifeAd() override;
    void LogEvent_SecondChance_Shown() override;
    void LogEvent_SecondChanceUsed() override;
    void LogEvent_DoubleCoinsClicked() override;
    void LogEvent_UpgradeButtonAtLevelFail(const std::string& hotelName) override;
    void LogEvent_HotelComplete(const std::string& hotelName) override;
    void LogEvent_PreGameBoosterBuySuccess(const std::string& boosterName) override;
    void LogEvent_InGameBoosterBuySuccess(const std::string& boosterName) override;
    void LogEvent_UpgradeButtonClick(const std::string& hotelName, const std::string& upgradeName,
                                     int upgradeIndex) override;
    void LogEvent_UpgradeSpeedupClicked(const std::string& hotelName, const std::string& upgradeName,
                                        int upgradeIndex) override;
    void LogEvent_UpgradeSpeedupSuccess(const std::string& hotelName, const std::string& upgradeName,
                                        int upgradeIndex) override;
    void LogEvent_PurchaseSuccess(const std::string& itemName, const std::string& reason) override;
    void LogEvent_AdWatchSuccess(const std::string& location) override;

private:
    using Parameters = EventLogSink::Parameters;

    bool CanSend() const;
    void Send(const std::string& name, const Parameters& parameters, const std::string& designEvent);
    // The three upgrade events share their parameters.
    void SendUpgradeEvent(const std::string& name, const std::string& hotelName, const std::string& upgradeName,
                          int upgradeIndex);
    // Balances and the level in decimal; empty when the scene lacks the currency.
    std::string UniqueLevel() const;
    std::string Balance(Currency* (DataManager::*currency)() const) const;
    std::string Lives() const;
    std::string HotelName() const;
    std::string LevelNumber() const;
    // HotelName, LevelNo, UniqueLevelNo, Coins, Gems, Life: the level events' common part.
    Parameters LevelParameters() const;
};

}  // namespace bellhop
