#pragma once
// The features between levels: the hotel map and its screen, and those not
// built yet: offers, daily rewards, achievements, analytics, adverts, cloud
// save and the shop. All optional: scenes run without them and callers skip
// what they would do.
#include <functional>
#include <string>
#include <vector>

#include "core/ActionSystem.h"
#include "platform/Services.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class GameObject;
struct Reward;
struct UpgradeConfig;

// The hotel drawn as a scene object, and the camera that pans over it.
class IMapManager : public OptionalService {
public:
    virtual ~IMapManager() = default;
    // Builds "Map/" + mapName once per hotel scene.
    virtual void LoadMap(const std::string& mapName) = 0;
    // True: the map object and the map camera; false: the fixed in-level camera, no map.
    virtual void ShowMap(bool active) = 0;
};

// The hotel map's screen, as the screens and the upgrades below it reach it.
class IMapScreen : public OptionalService {
public:
    virtual ~IMapScreen() = default;
    virtual void ShowMapView() = 0;
    virtual void HideMapView() = 0;
    virtual bool IsMapShown() const = 0;
    // An upgrade line's delivery timer on the map: ordered or resumed, then
    // delivered or bought out.
    virtual void AddUpgradeItem(const UpgradeConfig& config) = 0;
    virtual void RemoveUpgradeItem(const std::string& upgradeKey) = 0;
    // One forwarding callback at most for the lives refill ticks; a new one replaces the old.
    virtual void RegisterOnLiveTimerTick(std::function<void(TimeSpan)> callback) = 0;
    virtual void DeregisterOnLiveTimerTick() = 0;
};

// The world map screen, opened from the hotel map's world button.
class IWorldMapScreen : public OptionalService {
public:
    virtual ~IWorldMapScreen() = default;
    virtual void ShowWorldMap() = 0;
};

// The screens of later features the map's buttons open, each once it exists.
class IUpgradeScreen : public OptionalService {
public:
    virtual ~IUpgradeScreen() = default;
    // Empty key: the plain upgrade screen.
    virtual void ShowUpgradeScreen(const std::string& upgradeKey) = 0;
};

class ISettingsScreen : public OptionalService {
public:
    virtual ~ISettingsScreen() = default;
    virtual void ShowSettings() = 0;
};

class IOfferManager : public OptionalService {
public:
    virtual ~IOfferManager() = default;
    // True when an offer was shown now.
    virtual bool ShowOffer() = 0;
    virtual void UpdateOffer() = 0;
    // The running offers, in list order, and the map's timer item of one made
    // under `parent` (nullptr when that offer shows none).
    virtual std::vector<std::string> OfferIds() = 0;
    virtual GameObject* CreateOfferTimerItem(const std::string& offerId, GameObject* parent) = 0;
};

class IDailyRewardManager : public OptionalService {
public:
    virtual ~IDailyRewardManager() = default;
    virtual bool IsDailyRewardAvailable() = 0;
};

// The reward popups of the map. They only show: whoever opens them has paid already.
class IRewardScreens : public OptionalService {
public:
    virtual ~IRewardScreens() = default;
    // The gift box that opens and fans the rewards out.
    virtual void ShowGift(const std::vector<Reward>& rewards) = 0;
    // The daily reward's cycle; claiming there pays.
    virtual void ShowDailyReward() = 0;
    // One reward rising for the player to see (what a claim pays); it pays nothing itself.
    virtual void ShowReward(const Reward& reward) = 0;
};

class IAchievementManager : public OptionalService {
public:
    virtual ~IAchievementManager() = default;
    virtual void ReportAchievement(const std::string& achievementId, int amount) = 0;
    virtual void ShowCompletedAchievementNotice() = 0;
    // The map's badge: something is ready to collect.
    virtual bool CanShowNotification() = 0;
    virtual void ShowAchievementScreen() = 0;
    // Raised whenever CanShowNotification may answer differently.
    virtual ActionSystem<>& OnAchievementDataChange() = 0;
};

// Every analytics event of the game, one operation each; the analytics
// manager gathers the balances, the level and the boosters itself.
class IAnalytics : public OptionalService {
public:
    virtual ~IAnalytics() = default;
    // The intro screen's play button.
    virtual void LogEvent_OnPlayButton() = 0;
    // The level run: a level loaded, the pre-game boosters it runs with (not
    // sent without one), won, lost.
    virtual void LogEvent_LevelEntry() = 0;
    virtual void LogEvent_BoosterUsed() = 0;
    virtual void LogEvent_LevelSuccess() = 0;
    virtual void LogEvent_LevelFail() = 0;
    // A level started for the first time in its hotel; levelIndex from 0.
    virtual void LogEvent_UniqueLevelEntry(const std::string& hotelName, int levelIndex) = 0;
    // "MagicWand" or "Lollipop": used, and its HUD button pressed with none in stock.
    virtual void LogEvent_InGameBoosterUsed(const std::string& boosterName) = 0;
    virtual void LogEvent_InGameBoosterClick(const std::string& boosterName) = 0;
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
    // An upgrade level ordered, an advert speed-up asked for and earned;
    // upgradeIndex: the level bought (current + 1).
    virtual void LogEvent_UpgradeButtonClick(const std::string& hotelName, const std::string& upgradeName,
                                             int upgradeIndex) = 0;
    virtual void LogEvent_UpgradeSpeedupClicked(const std::string& hotelName, const std::string& upgradeName,
                                                int upgradeIndex) = 0;
    virtual void LogEvent_UpgradeSpeedupSuccess(const std::string& hotelName, const std::string& upgradeName,
                                                int upgradeIndex) = 0;
    // A store purchase (the item's name, such as "GEMS_1", and why the shop was opened)
    // and a rewarded advert that paid (where it was watched).
    virtual void LogEvent_PurchaseSuccess(const std::string& itemName, const std::string& reason) = 0;
    virtual void LogEvent_AdWatchSuccess(const std::string& location) = 0;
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
    // Signs in with the install id; until then nothing is uploaded.
    virtual void LoginToPlayfab() = 0;
    virtual void SetCurrencyAndHotelData(const std::string& hotelName, const std::string& hotelJson) = 0;
};

// The shop screen, opened for a reason the purchase events carry ("LifePurchase"...).
class IShop : public OptionalService {
public:
    virtual ~IShop() = default;
    virtual void OpenShop(const std::string& reason) = 0;
};

// The popup that tops up missing coins with gems for a purchase of `coin` coins and `gems` gems;
// onOk gets what it took once the player agreed and could pay.
class IGemsConvertScreen : public OptionalService {
public:
    virtual ~IGemsConvertScreen() = default;
    virtual void ShowConvert(int coin, int gems, std::function<void(int coin, int gems)> onOk) = 0;
};

}  // namespace bellhop
