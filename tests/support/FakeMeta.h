/*
 * Stands in for the services around a level, so that flow code can run without a real map, shop,
 * advert or network. Most calls turn into log entries, and the answers that steer the flow come
 * from flags the test sets beforehand; the commands do not change those flags. Two fakes keep more
 * than the log: the advert one holds the caller's callback until the test ends the advert, and the
 * cloud one keeps the full records it was given.
 */
#pragma once
// Recording fakes of the features between levels that are not built yet:
// map, offers, daily rewards, achievements, analytics, adverts, cloud save,
// shop, and the tutorial (see CallLog.h for the log format). The questions
// that decide the flow (is a tutorial running, is an offer shown...) count as
// calls, so a test can see the order they were asked in.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/UpgradeConfig.h"
#include "interfaces/Meta.h"
#include "interfaces/Tutorial.h"
#include "support/CallLog.h"

namespace bellhop::test {

class FakeMapManager final : public FakeService<IMapManager> {
public:
    using FakeService::FakeService;

    void LoadMap(const std::string& mapName) override { Record("LoadMap", mapName); }
    // The flag is passed on as text, so the entry reads "true" or "false" whatever form the log
    // gives a bool.
    void ShowMap(bool active) override { Record("ShowMap", active ? "true" : "false"); }
};

class FakeMapScreen final : public FakeService<IMapScreen> {
public:
    using FakeService::FakeService;

    // ShowMapView and HideMapView only log and leave this as it is, so a test that needs the
    // answer to follow them has to set it by hand.
    bool shown = true;

    void ShowMapView() override { Record("ShowMapView"); }
    void HideMapView() override { Record("HideMapView"); }
    bool IsMapShown() const override { return shown; }
    void AddUpgradeItem(const UpgradeConfig& config) override { Record("AddUpgradeItem", config.upgradeKey); }
    void RemoveUpgradeItem(const std::string& upgradeKey) override { Record("RemoveUpgradeItem", upgradeKey); }
    // The callback is dropped and nothing is logged, so a listener registered here never gets a
    // tick from this fake.
    void RegisterOnLiveTimerTick(std::function<void(TimeSpan)>) override {}
    void DeregisterOnLiveTimerTick() override {}
};

class FakeOfferManager final : public FakeService<IOfferManager> {
public:
    using FakeService::FakeService;

    bool offerShows = false;

    bool ShowOffer() override {
        Record("ShowOffer");
        return offerShows;
    }
    void UpdateOffer() override { Record("UpdateOffer"); }
    // With no ids to go through, a caller that makes one timer item per offer makes none; a test
    // of CreateOfferTimerItem has to call it with an id of its own.
    std::vector<std::string> OfferIds() override { return {}; }
    // The parent is neither used nor logged, and no object is made, so the caller must cope with
    // null.
    GameObject* CreateOfferTimerItem(const std::string& offerId, GameObject*) override {
        Record("CreateOfferTimerItem", offerId);
        return nullptr;
    }
};

class FakeDailyRewardManager final : public FakeService<IDailyRewardManager> {
public:
    using FakeService::FakeService;

    bool available = false;

    bool IsDailyRewardAvailable() override {
        Record("IsDailyRewardAvailable");
        return available;
    }
};

class FakeAchievementManager final : public FakeService<IAchievementManager> {
public:
    using FakeService::FakeService;

    void ReportAchievement(const std::string& achievementId, int amount) override {
        Record("ReportAchievement", achievementId, amount);
    }
    void ShowCompletedAchievementNotice() override { Record("ShowCompletedAchievementNotice"); }

    bool notification = false;
    // Handed out by reference, so the code under test and the test share this one object. It lives
    // only as long as the fake does.
    ActionSystem<> dataChange;

    // Not logged, unlike the availability and tutorial questions, so a test cannot see from the
    // log whether it was asked.
    bool CanShowNotification() override { return notification; }
    void ShowAchievementScreen() override { Record("ShowAchievementScreen"); }
    ActionSystem<>& OnAchievementDataChange() override { return dataChange; }
};

// Each event is logged under its own method name with its arguments in the order of the signature,
// so one entry shows both that the event was sent and what it carried. Values go in as received: a
// level index of 3 is logged as 3, with no shift to a level number.
class FakeAnalytics final : public FakeService<IAnalytics> {
public:
    using FakeService::FakeService;

    void LogEvent_OnPlayButton() override { Record("LogEvent_OnPlayButton"); }
    void LogEvent_LevelEntry() override { Record("LogEvent_LevelEntry"); }
    void LogEvent_BoosterUsed() override { Record("LogEvent_BoosterUsed"); }
    void LogEvent_LevelSuccess() override { Record("LogEvent_LevelSuccess"); }
    void LogEvent_LevelFail() override { Record("LogEvent_LevelFail"); }
    void LogEvent_UniqueLevelEntry(const std::string& hotelName, int levelIndex) override {
        Record("LogEvent_UniqueLevelEntry", hotelName, levelIndex);
    }
    void LogEvent_InGameBoosterUsed(const std::string& boosterName) override {
        Record("LogEvent_InGameBoosterUsed", boosterName);
    }
    void LogEvent_InGameBoosterClick(const std::string& boosterName) override {
        Record("LogEvent_InGameBoosterClick", boosterName);
    }
    void LogEvent_ExtraLifeShown() override { Record("LogEvent_ExtraLifeShown"); }
    void LogEvent_ExtraLifeGem() override { Record("LogEvent_ExtraLifeGem"); }
    void LogEvent_ExtraLifeAd() override { Record("LogEvent_ExtraLifeAd"); }
    void LogEvent_SecondChance_Shown() override { Record("LogEvent_SecondChance_Shown"); }
    void LogEvent_SecondChanceUsed() override { Record("LogEvent_SecondChanceUsed"); }
    void LogEvent_DoubleCoinsClicked() override { Record("LogEvent_DoubleCoinsClicked"); }
    void LogEvent_UpgradeButtonAtLevelFail(const std::string& hotelName) override {
        Record("LogEvent_UpgradeButtonAtLevelFail", hotelName);
    }
    void LogEvent_HotelComplete(const std::string& hotelName) override { Record("LogEvent_HotelComplete", hotelName); }
    void LogEvent_PreGameBoosterBuySuccess(const std::string& boosterName) override {
        Record("LogEvent_PreGameBoosterBuySuccess", boosterName);
    }
    void LogEvent_InGameBoosterBuySuccess(const std::string& boosterName) override {
        Record("LogEvent_InGameBoosterBuySuccess", boosterName);
    }
    void LogEvent_UpgradeButtonClick(const std::string& hotelName, const std::string& upgradeName,
                                     int upgradeIndex) override {
        Record("LogEvent_UpgradeButtonClick", hotelName, upgradeName, upgradeIndex);
    }
    void LogEvent_UpgradeSpeedupClicked(const std::string& hotelName, const std::string& upgradeName,
                                        int upgradeIndex) override {
        Record("LogEvent_UpgradeSpeedupClicked", hotelName, upgradeName, upgradeIndex);
    }
    void LogEvent_UpgradeSpeedupSuccess(const std::string& hotelName, const std::string& upgradeName,
                                        int upgradeIndex) override {
        Record("LogEvent_UpgradeSpeedupSuccess", hotelName, upgradeName, upgradeIndex);
    }
    void LogEvent_PurchaseSuccess(const std::string& itemName, const std::string& reason) override {
        Record("LogEvent_PurchaseSuccess", itemName, reason);
    }
    void LogEvent_AdWatchSuccess(const std::string& location) override { Record("LogEvent_AdWatchSuccess", location); }
};

// Holds the advert's callback until the test finishes it, as a real advert
// never answers inside the call.
class FakeAdsManager final : public FakeService<IAdsManager> {
public:
    using FakeService::FakeService;

    bool videoAvailable = true;
    // Empty while no advert is open. A second ShowRewardAd before Finish replaces the first
    // callback, which then never runs.
    std::function<void(bool)> pending;

    bool IsRewardVideoAvailable() const override { return videoAvailable; }
    // Does not look at `videoAvailable`: the advert counts as shown even when that is false, so a
    // test of the unavailable case should check that this entry is missing from the log.
    void ShowRewardAd(std::function<void(bool)> callback, const std::string& location) override {
        Record("ShowRewardAd", location);
        pending = std::move(callback);
    }
    // The advert ends, with or without the reward.
    void Finish(bool rewarded) {
        // The callback is taken out and `pending` cleared before it runs, because it may show
        // another advert. Clearing afterwards would throw away the new callback. The explicit null
        // is needed since a moved-from std::function is not guaranteed to be empty.
        auto done = std::move(pending);
        pending = nullptr;
        // Finishing with no advert open, or one shown with an empty callback, does nothing.
        if (done) done(rewarded);
    }
};

class FakeCloudSave final : public FakeService<ICloudSave> {
public:
    using FakeService::FakeService;

    // The log entry carries only the hotel name; the record itself is found here, one pair per
    // call in call order, repeats included.
    std::vector<std::pair<std::string, std::string>> uploads;  // hotel name, hotel record

    void LoginToPlayfab() override { Record("LoginToPlayfab"); }
    void SetCurrencyAndHotelData(const std::string& hotelName, const std::string& hotelJson) override {
        Record("SetCurrencyAndHotelData", hotelName);
        uploads.emplace_back(hotelName, hotelJson);
    }
};

class FakeShop final : public FakeService<IShop> {
public:
    using FakeService::FakeService;

    void OpenShop(const std::string& reason) override { Record("OpenShop", reason); }
};

class FakeTutorialManager final : public FakeService<ITutorialManager> {
public:
    using FakeService::FakeService;

    bool tutorialStarts = false;
    // Independent of `tutorialStarts`: a successful StartFirstTimeTutorial does not turn this on,
    // so a test that needs both answers sets both.
    bool running = false;

    bool StartFirstTimeTutorial() override {
        Record("StartFirstTimeTutorial");
        return tutorialStarts;
    }
    // Logged even though it is const, so every time the flow asks, an entry is added to the
    // sequence a test compares.
    bool IsTutorialRunning() const override {
        Record("IsTutorialRunning");
        return running;
    }
};

}  // namespace bellhop::test
