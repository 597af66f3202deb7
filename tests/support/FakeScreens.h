/*
 * Takes the place of the screens, so the test decides what the player sees and when it closes.
 * Opening a screen only adds a log entry, and the callbacks that come with the loading screen, the
 * hotel-complete screen and the info popup are held in public fields. FinishLoading runs the
 * loading one; the test calls the other two itself. The view stack answers from two flags,
 * independent of what the other fakes were told to show.
 */
#pragma once
// Recording fakes of the screens, the gameplay HUD and the info popup (see
// CallLog.h for the log format). The HUD's per-frame readings (timer text and
// fill, goal values) are kept apart from the log, which they would flood.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/LevelConfig.h"
#include "content/RewardConfig.h"
#include "content/UpgradeConfig.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/Clickable.h"
#include "interfaces/Screens.h"
#include "support/CallLog.h"

namespace bellhop::test {

class FakeGameScreens final : public FakeService<IGameScreens> {
public:
    using FakeService::FakeService;

    // The loading screen's action, run by FinishLoading (or at once with finishLoadingAtOnce).
    std::function<void()> pendingLoading;
    // When set, the action runs inside ShowLoading and `pendingLoading` is left untouched, so a
    // FinishLoading afterwards finds nothing open and fails the test.
    bool finishLoadingAtOnce = false;
    // Replaced by each ShowHotelComplete and empty if the caller passed no callback, so check it
    // before calling.
    std::function<void()> hotelCompleteClose;
    std::vector<Reward> giftShown;
    // Called as the gift shows, to read the balances at that moment.
    std::function<void()> onShowLevelGift;
    bool quitShows = false;

    // Runs the open loading screen's action; fails the test when none is open.
    void FinishLoading() {
        // Moved out and cleared before it runs, so an action that opens another loading screen
        // leaves the new action waiting for the next FinishLoading.
        auto done = std::move(pendingLoading);
        pendingLoading = nullptr;
        // On failure this returns from FinishLoading only, so the empty action is not called but
        // the test that called it carries on.
        ASSERT_TRUE(done) << "no loading screen is open";
        done();
    }

    void ShowMapView() override { Record("ShowMapView"); }
    void HideMapView() override { Record("HideMapView"); }
    void ShowLoading(std::function<void()> onComplete) override {
        Record("ShowLoading");
        if (finishLoadingAtOnce) {
            if (onComplete) onComplete();
            return;
        }
        pendingLoading = std::move(onComplete);
    }
    void ShowGoalInfo() override { Record("ShowGoalInfo"); }
    void ShowGamePlay() override { Record("ShowGamePlay"); }
    void ShowLevelGift(const std::vector<Reward>& rewards) override {
        Record("ShowLevelGift");
        // Stored before the hook below runs, so the hook can already read the rewards here. Only
        // the latest gift is kept.
        giftShown = rewards;
        if (onShowLevelGift) onShowLevelGift();
    }
    void ShowDailyReward() override { Record("ShowDailyReward"); }
    void ShowUpgradeView(const std::string& upgradeKey) override { Record("ShowUpgradeView", upgradeKey); }
    void ShowHotelComplete(const std::string& description, std::function<void()> onClose) override {
        Record("ShowHotelComplete", description);
        hotelCompleteClose = std::move(onClose);
    }
    void ShowComingSoon() override { Record("ShowComingSoon"); }
    void ShowObjectiveMessage(const std::string& message, const std::string& icon) override {
        Record("ShowObjectiveMessage", message, icon);
    }
    void HideObjectiveMessage() override { Record("HideObjectiveMessage"); }
    void ShowCustomerOverTimesUp(const std::string& title) override { Record("ShowCustomerOverTimesUp", title); }
    void ShowConstraintFail(const std::string& title) override { Record("ShowConstraintFail", title); }
    void ShowLevelComplete() override { Record("ShowLevelComplete"); }
    void ShowBoosterPurchase(RewardType rewardType) override { Record("ShowBoosterPurchase", rewardType); }
    void HideGamePlay() override { Record("HideGamePlay"); }
    bool ShowQuit() override {
        Record("ShowQuit");
        return quitShows;
    }
    void ShowExpressDelivery(const UpgradeConfig& config) override { Record("ShowExpressDelivery", config.upgradeKey); }
    void RemoveUpgradeTimerItem(const std::string& upgradeKey) override {
        Record("RemoveUpgradeTimerItem", upgradeKey);
    }
};

// What is on screen, as the test sets it.
class FakeViewStack final : public FakeService<IViewStack> {
public:
    using FakeService::FakeService;

    bool otherViewOpen = false;
    bool expressDeliveryOpen = false;

    bool IsOtherViewOpen() const override { return otherViewOpen; }
    bool IsExpressDeliveryOpen() const override { return expressDeliveryOpen; }
};

class FakeGamePlayView final : public FakeService<IGamePlayView> {
public:
    using FakeService::FakeService;

    std::vector<std::string> timerTexts;
    // Stays at -1 until the first SetTimerFill, so a test can tell "never set" from a fill of 0.
    float timerFill = -1.0f;
    Color timerColor;
    std::vector<std::pair<float, int>> targetValues;

    void SetLeftHandItem(BaseItem* item) override { Record("SetLeftHandItem", item); }
    void SetRightHandItem(BaseItem* item) override { Record("SetRightHandItem", item); }
    void SetCustomerCount(int count) override { Record("SetCustomerCount", count); }
    void GenerateAndGiveLollipop(CustomerCharacterController* customer) override {
        Record("GenerateAndGiveLollipop", customer);
    }
    // Of the whole level only the target value is logged; a test that cares about other fields
    // will not see them here.
    void SetGamePlayDetail(const LevelConfig& level) override { Record("SetGamePlayDetail", level.targetValue); }
    // Each text is appended, even one equal to the last, so the size of the list is the number of
    // updates.
    void SetTimerText(const std::string& text) override { timerTexts.push_back(text); }
    void SetTimerFill(float fillAmount, Color color) override {
        timerFill = fillAmount;
        timerColor = color;
    }
    void SetTargetValues(float fillAmount, int archiveValue) override {
        targetValues.emplace_back(fillAmount, archiveValue);
    }
    void SpawnTargetCollectedFeedback(CustomerCharacterController* customer, LevelType goalType) override {
        Record("SpawnTargetCollectedFeedback", customer, goalType);
    }
};

class FakeInfoPopup final : public FakeService<IInfoPopup> {
public:
    using FakeService::FakeService;

    std::vector<InfoData> shown;
    // Belongs to the latest popup only: an earlier popup's callback is overwritten without being
    // run. The fake never calls it, so the test does so to hide the popup.
    std::function<void()> lastOnHide;

    void ShowInfo(const InfoData& info, std::function<void()> onHide) override {
        Record("ShowInfo");
        shown.push_back(info);
        lastOnHide = std::move(onHide);
    }
    // Changes nothing in `shown`, which keeps the info as it was when the popup opened; the new
    // text is only in the log.
    void UpdateInfo(const std::string& text) override { Record("UpdateInfo", text); }
};

}  // namespace bellhop::test
