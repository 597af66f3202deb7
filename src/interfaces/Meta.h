#pragma once
// The features between levels that are not built yet: the hotel map, offers,
// daily rewards, achievements, analytics, adverts, cloud save and the shop.
// All optional: scenes run without them and callers skip what they would do.
#include <functional>
#include <string>

#include "platform/Services.h"

namespace bellhop {

class IMapManager : public OptionalService {
public:
    virtual ~IMapManager() = default;
    virtual void LoadMap(const std::string& mapName) = 0;
    virtual void ShowMapObject() = 0;
    virtual void HideMapObject() = 0;
};

class IOfferManager : public OptionalService {
public:
    virtual ~IOfferManager() = default;
    // True when an offer was shown now.
    virtual bool ShowOffer() = 0;
    virtual void UpdateOffer() = 0;
};

class IDailyRewardManager : public OptionalService {
public:
    virtual ~IDailyRewardManager() = default;
    virtual bool IsDailyRewardAvailable() = 0;
};

class IAchievementManager : public OptionalService {
public:
    virtual ~IAchievementManager() = default;
    virtual void ReportAchievement(const std::string& achievementId, int amount) = 0;
    virtual void ShowCompletedAchievementNotice() = 0;
};

class IAnalytics : public OptionalService {
public:
    virtual ~IAnalytics() = default;
    virtual void LogFirstLevelEntry(const std::string& hotelName, int levelIndex) = 0;
    // The level run's events; the analytics manager gathers the balances and boosters itself.
    virtual void LogLevelEntry() = 0;
    virtual void LogBoosterUsed() = 0;
    virtual void LogLevelSuccess() = 0;
    virtual void LogLevelFail() = 0;
    // "MagicWand" or "Lollipop".
    virtual void LogInGameBoosterUsed(const std::string& boosterName) = 0;
    virtual void LogInGameBoosterClick(const std::string& boosterName) = 0;
    // The out-of-lives popup: shown with its advert button, a life bought for gems, the advert button pressed.
    virtual void LogEvent_ExtraLifeShown() = 0;
    virtual void LogEvent_ExtraLifeGem() = 0;
    virtual void LogEvent_ExtraLifeAd() = 0;
    // The level screens: second chance shown and its gem button pressed, the
    // double-coin button, the failed level's way to the upgrades, a finished
    // hotel's OK, a booster bought for gems ("SuperBoots", "Lollipop"...).
    virtual void LogEvent_SecondChance_Shown() = 0;
    virtual void LogEvent_SecondChanceUsed() = 0;
    virtual void LogEvent_DoubleCoinsClicked() = 0;
    virtual void LogEvent_UpgradeButtonAtLevelFail(const std::string& hotelName) = 0;
    virtual void LogEvent_HotelComplete(const std::string& hotelName) = 0;
    virtual void LogEvent_PreGameBoosterBuySuccess(const std::string& boosterName) = 0;
    virtual void LogEvent_InGameBoosterBuySuccess(const std::string& boosterName) = 0;
};

// Rewarded adverts as the screens use them.
class IAdsManager : public OptionalService {
public:
    virtual ~IAdsManager() = default;
    virtual bool IsRewardVideoAvailable() const = 0;
    // callback(true) once the reward was earned, callback(false) otherwise; never inside this call.
    virtual void ShowRewardAd(std::function<void(bool)> callback, const std::string& location) = 0;
};

// Cloud save: the balances and one hotel's record, uploaded when a level is won.
class ICloudSave : public OptionalService {
public:
    virtual ~ICloudSave() = default;
    virtual void SetCurrencyAndHotelData(const std::string& hotelName, const std::string& hotelJson) = 0;
};

// The shop screen, opened for a reason the purchase events carry ("LifePurchase"...).
class IShop : public OptionalService {
public:
    virtual ~IShop() = default;
    virtual void OpenShop(const std::string& reason) = 0;
};

}  // namespace bellhop
