/*
 * Checks the daily reward at three depths: the claim rules of DailyRewardManager in a bare world,
 * the layout and text helpers of the gift screens, and the gift and daily popups in the full hotel
 * scene. Sessions are linked through the PlayerPrefsHelper store: a test writes a record, sets the
 * clock if it needs another moment, then launches a fresh manager that reads the record back. The
 * scene tests press real buttons, let time pass with Run and compare the balance with what the
 * popups show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "meta/DailyRewardManager.h"
#include "meta/DailyRewardView.h"
#include "meta/GiftProgressionBar.h"
#include "meta/GiftView.h"
#include "meta/MapView.h"
#include "meta/ProgresstionGiftItem.h"
#include "meta/RewardView.h"
#include "meta/SingleReward.h"
#include "platform/GameObject.h"
#include "platform/SafeJson.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "screens/GameplayUiManager.h"
#include "support/HotelSceneTest.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// The noon default keeps a case that names only a date far from midnight, where the calendar date
// would change.
DateTime Local(int year, int month, int day, int hour = 12, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Local);
}

// Builds the text kept under the manager's store key. The date is written with ToRoundTripString,
// the same form the tests compare against, so stored stamps can be checked as plain strings.
std::string Record(DateTime lastClaim, int day, int progressDay = 1) {
    return nlohmann::json{
        {"lastClaimDay", lastClaim.ToRoundTripString()}, {"dailyRewardDay", day}, {"progressDay", progressDay}}
        .dump();
}

// A manager over a three-day cycle (coins 100, 200, 300) and the balances it pays into.
class DailyRewardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment with the clock and the saved store is a member, so it already exists
        // when the world is built here.
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        coins_ = world->CreateObject("Data")->AddComponent<DataManager>()->Coin();
    }

    // A new session: the manager reads what the store holds now.
    DailyRewardManager& Launch(int cycle = 3, int progressRewards = 2) {
        // The earlier manager goes away first, so one session's memory cannot leak into the next
        // and only the store carries over. References returned by a previous Launch must not be
        // used after this point.
        if (object_ != nullptr) object_->Destroy();
        world->Step(0.0);
        object_ = world->CreateObject("DailyReward");
        DailyRewardManager* manager = object_->AddComponent<DailyRewardManager>();
        // The amount names the day: a payment of 200 can only come from day 2. Day 1 sits at index
        // 0 of the list.
        for (int day = 1; day <= cycle; ++day) manager->rewardConfigs.push_back({{{RewardType::Coin, 100 * day, 0}}});
        // The entries are empty because only their number matters here: with two keys, progress
        // day 2 is followed by 1.
        for (int key = 1; key <= progressRewards; ++key) manager->progressReward[key] = {};
        manager->LoadData();  // again, now with the authored cycle
        return *manager;
    }
    // Call this before Launch, since the manager picks the record up when it loads.
    void Saved(DateTime lastClaim, int day, int progressDay = 1) {
        PlayerPrefsHelper::SetString(DailyRewardManager::StoreKey, Record(lastClaim, day, progressDay));
    }
    // An absent record reads as an empty object, so a missing key compares as null and fails the
    // expectation instead of stopping the test.
    nlohmann::json Stored() const {
        return ParseJson(PlayerPrefsHelper::GetString(DailyRewardManager::StoreKey, "{}"), "the daily record");
    }

    // Declared before the world so that it is destroyed after it; objects in the world can use the
    // clock and the store until they are gone.
    test::SavedGameEnvironment env{Local(2026, 3, 14, 18, 0)};
    std::unique_ptr<World> world;
    // Both pointers are borrowed: the world owns the objects behind them.
    Currency* coins_ = nullptr;
    GameObject* object_ = nullptr;
};

TEST_F(DailyRewardManagerTest, AFirstLaunchStampsTodaySoTheFirstRewardComesTheNextCalendarDay) {
    DailyRewardManager& daily = Launch();
    EXPECT_FALSE(daily.IsDailyRewardAvailable());
    // The manager writes the record while loading, without any claim. Without that stamp the next
    // launch would again look like a first one, and day 1 would never come due.
    EXPECT_EQ(Stored()["lastClaimDay"], Local(2026, 3, 14, 18, 0).ToRoundTripString()) << "stored at once";
    EXPECT_EQ(Stored()["dailyRewardDay"], 1);

    // The time elapsed does not matter, only the date: almost six hours after the stamp nothing is
    // due, and one minute later, at midnight, day 1 is.
    env.clock->Set(Local(2026, 3, 14, 23, 59));
    EXPECT_FALSE(Launch().IsDailyRewardAvailable()) << "still the same day";
    env.clock->Set(Local(2026, 3, 15, 0, 0));
    DailyRewardManager& tomorrow = Launch();
    EXPECT_TRUE(tomorrow.IsDailyRewardAvailable());
    EXPECT_TRUE(tomorrow.CanClaimReward(1));
    EXPECT_FALSE(tomorrow.CanClaimReward(2)) << "only the day the cycle stands on";
}

// Whole local dates decide, not the day of the year (which repeats a year on and shifts in leap years).
TEST_F(DailyRewardManagerTest, AClaimIsDueExactlyWhenTheLocalCalendarDateDiffers) {
    struct Case {
        const char* what;
        DateTime lastClaim;
        DateTime now;
        bool due;
    };
    // Some rows would fail if only the day of the year were compared: 29 February 2024 and 1 March
    // 2025 are both day 60, and both 1 January dates are day 1, yet a reward is due each time.
    for (const Case& c : {
             Case{"minutes later, same evening", Local(2026, 6, 1, 23, 40), Local(2026, 6, 1, 23, 59), false},
             Case{"just after midnight", Local(2026, 6, 1, 23, 55), Local(2026, 6, 2, 0, 1), true},
             Case{"across the year end", Local(2026, 12, 31, 23, 50), Local(2027, 1, 1, 0, 5), true},
             Case{"1 January a year on", Local(2026, 1, 1, 9, 0), Local(2027, 1, 1, 9, 0), true},
             Case{"day 60 of a leap year, then day 60 of the next", Local(2024, 2, 29), Local(2025, 3, 1), true},
             Case{"day 365, then 31 December of a leap year (day 366)", Local(2023, 12, 31), Local(2024, 12, 30), true},
         }) {
        SCOPED_TRACE(c.what);
        // The record is replaced for each row and the clock is set before the launch, so no row
        // depends on the one before. The cycle stands on day 2, so day 2 must be claimable exactly
        // when a reward is due.
        Saved(c.lastClaim, 2);
        env.clock->Set(c.now);
        DailyRewardManager& daily = Launch();
        EXPECT_EQ(daily.IsDailyRewardAvailable(), c.due);
        EXPECT_EQ(daily.CanClaimReward(2), c.due);
    }
}

TEST_F(DailyRewardManagerTest, AClaimPaysTheDayMovesTheCycleOnAndStampsNowThenNothingMoreThatDay) {
    Saved(Local(2026, 3, 13, 21, 0), 2);
    DailyRewardManager& daily = Launch();
    // Read after the launch, so the difference below is the claim's payment alone.
    const int before = coins_->Value();
    // Claimed means lying before the day the cycle stands on: at day 2, day 1 is claimed and day 2
    // is not.
    EXPECT_TRUE(daily.IsClaimed(1));
    EXPECT_FALSE(daily.IsClaimed(2));
    daily.GiveDailyReward();
    EXPECT_EQ(coins_->Value(), before + 200) << "day 2 of the cycle";
    EXPECT_EQ(Stored()["dailyRewardDay"], 3);
    EXPECT_EQ(Stored()["lastClaimDay"], Local(2026, 3, 14, 18, 0).ToRoundTripString());
    EXPECT_FALSE(daily.IsDailyRewardAvailable());
    // The cycle already stands on day 3, but the fresh stamp carries today's date, so the date
    // rule holds it back.
    EXPECT_FALSE(daily.CanClaimReward(3));
    EXPECT_TRUE(daily.IsClaimed(2));

    // Three days missed cost nothing: the next claim is day 3.
    env.clock->Set(Local(2026, 3, 17, 8, 0));
    DailyRewardManager& later = Launch();
    EXPECT_TRUE(later.CanClaimReward(3));
}

TEST_F(DailyRewardManagerTest, TheLastDayOfTheCycleWrapsToTheFirstAndTheProgressCounterWrapsAtItsOwnSize) {
    // Both counters start on their last value: day 3 of 3 and progress 2 of 2. One claim must
    // bring each back to 1, not to 0 or past the end.
    Saved(Local(2026, 3, 13), 3, 2);
    DailyRewardManager& daily = Launch(3, 2);
    const int before = coins_->Value();
    daily.GiveDailyReward();
    EXPECT_EQ(coins_->Value(), before + 300);
    EXPECT_EQ(Stored()["dailyRewardDay"], 1);
    EXPECT_EQ(Stored()["progressDay"], 1) << "2 of 2 wraps too";
    EXPECT_FALSE(daily.IsClaimed(3)) << "a new round: nothing claimed yet";
}

TEST_F(DailyRewardManagerTest, AnEmptyCycleGivesAndMarksNothing) {
    // The stamp is a day old, so the date alone would allow a claim; only the empty cycle prevents
    // it.
    Saved(Local(2026, 3, 13), 1);
    DailyRewardManager& daily = Launch(0);
    const int before = coins_->Value();
    EXPECT_FALSE(daily.IsDailyRewardAvailable());
    EXPECT_EQ(daily.GetReward(1), nullptr);
    daily.GiveDailyReward();
    EXPECT_EQ(coins_->Value(), before);
    // A claim that pays nothing must leave the stamp as it was, or the player would lose the day.
    EXPECT_EQ(Stored()["lastClaimDay"], Local(2026, 3, 13).ToRoundTripString());
}

// One reward straight up, two at 30 degrees either side of vertical, left to right.
TEST(GiftFanTest, TokensSpreadEvenlyOverTheBoxFromLeftToRight) {
    constexpr float radius = 200.0f;
    // The arguments are swapped from the usual order, so the angle is measured from straight up
    // and grows to the right: (100, 173.2) gives 30 degrees.
    const auto angleFromVertical = [](Vec2 p) { return std::atan2(p.x, p.y) * 180.0 / 3.14159265358979; };
    struct Case {
        int count;
        std::vector<double> degrees;
    };
    // The expected angles cut the half circle above the box into count + 1 equal gaps. Two tokens
    // have gaps of 60 degrees and rest at -30 and 30; five have gaps of 30 and run from -60 to 60.
    for (const Case& c : {Case{1, {0.0}}, Case{2, {-30.0, 30.0}}, Case{3, {-45.0, 0.0, 45.0}},
                          Case{5, {-60.0, -30.0, 0.0, 30.0, 60.0}}}) {
        SCOPED_TRACE(c.count);
        for (int i = 0; i < c.count; ++i) {
            const Vec2 at = GiftView::FanPosition(i, c.count, radius);
            EXPECT_NEAR(angleFromVertical(at), c.degrees[static_cast<size_t>(i)], 1e-3) << i;
            EXPECT_NEAR(std::hypot(at.x, at.y), radius, 1e-3);
        }
    }
    EXPECT_NEAR(GiftView::FanPosition(0, 1, radius).y, radius, 1e-3);
}

TEST(SingleRewardTest, AnAmountReadsXAndTheSizeOrTheMinutesOfAPeriod) {
    // The second field is an amount and the third a period in minutes. Coins show the amount;
    // lives with amount 0 show the period.
    EXPECT_EQ(SingleReward::AmountText({RewardType::Coin, 250, 0}), "X 250");
    EXPECT_EQ(SingleReward::AmountText({RewardType::Lives, 0, 60}), "60Min");
    EXPECT_EQ(SingleReward::AmountText({RewardType::Lives, 0, 30}), "30Min");
}

// The shipped Hotel-1 scene: what the map shows after a won level, and the daily reward.
class RewardScreensTest : public test::HotelSceneTest {
protected:
    // Hotel-1 after `won` levels were won, the gifts of `claimed` already paid.
    void Open(int won, const std::string& claimed) {
        // The number of won levels fills both level indexes. The claimed list is pasted in
        // unquoted, so it must be JSON array text such as "[2]".
        OpenHotel("{\"upgradeConfig\":{\"upgradeTime\":{},\"currentUpgrade\":{},\"newUpgrade\":[]},\"levelIndex\":" +
                      std::to_string(won) + ",\"isHotelCompleteRewardClaimed\":false,\"extraLevelIndex\":" +
                      std::to_string(won) + ",\"uniquePlayedLevel\":[],\"claimRewardId\":" + claimed + "}",
                  {}, 1.0);
    }
    template <typename V>
    V* View() const {
        return Service<GameplayUiManager>()->template GetView<V>();
    }
    Currency* Coins() const { return Service<DataManager>()->Coin(); }
    Currency* Boots() const { return Service<DataManager>()->SuperBoot(); }
};

// Level 6 won (gift key 5: 200 coins and a super boot), paid on the map and now shown.
TEST_F(RewardScreensTest, AWonGiftOpensTheBoxFansItsTwoRewardsAndATapFliesThemHome) {
    // Gift 2 is recorded as paid, which leaves the gift with key 5 to be handed out when the map
    // opens.
    Open(6, "[2]");
    GiftView* gift = View<GiftView>();
    ASSERT_TRUE(gift->IsActive()) << "the gift is shown, not paid silently";
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(gift->SingleRewards().size(), 2u);
    const SingleReward& coins = *gift->SingleRewards()[0];
    const SingleReward& boot = *gift->SingleRewards()[1];
    EXPECT_EQ(coins.GetReward().rewardType, RewardType::Coin);
    EXPECT_EQ(boot.GetReward().rewardType, RewardType::SuperBoot);
    EXPECT_TRUE(gift->IsGiftAnimationInProgress());
    EXPECT_FALSE(Shown("GiftView/TapToContinue"));

    Run(4.0);  // the box shakes 2.5 s, opens and lets both out
    EXPECT_FALSE(gift->IsGiftAnimationInProgress());
    EXPECT_TRUE(Shown("GiftView/TapToContinue"));
    // Resting 30 degrees either side of straight up.
    const Vec2 left = coins.Owner()->GetComponent<RectTransform>()->anchoredPosition;
    const Vec2 right = boot.Owner()->GetComponent<RectTransform>()->anchoredPosition;
    // These are the angles FanPosition gives for two tokens, now read from the objects after the
    // animation has ended.
    EXPECT_NEAR(std::atan2(left.x, left.y) * 180.0 / 3.14159265358979, -30.0, 0.1);
    EXPECT_NEAR(std::atan2(right.x, right.y) * 180.0 / 3.14159265358979, 30.0, 0.1);
    EXPECT_EQ(TextAt("GiftView/Panel/Rewards/SingleReward/Amount"), "X 200");
    // The bar already shows the gift as earned.
    const auto* bar = Find("MapView/GiftBar")->GetComponent<GiftProgressionBar>();
    ASSERT_EQ(bar->Gifts().size(), 1u);
    // The bar's level number is one above the gift's key: key 5 belongs to level 6.
    EXPECT_EQ(bar->Gifts()[0]->levelNo, 6);
    EXPECT_TRUE(bar->Gifts()[0]->IsClaimed());

    // The gift was already paid when the map opened. Taking the balance now makes a second payment
    // by the popup show up as a difference.
    const int coinsPaid = Coins()->Value();
    Press("GiftView/Dim");
    EXPECT_TRUE(gift->IsGiftAnimationInProgress()) << "flying";
    Run(3.0);
    EXPECT_FALSE(gift->IsActive());
    EXPECT_EQ(Coins()->Value(), coinsPaid) << "the popup pays nothing itself";
}

TEST_F(RewardScreensTest, TheDailyRewardClaimsOnceAndShowsWhatItPaid) {
    // Written before the scene opens, because the manager reads it at start. Yesterday is counted
    // from the test clock, so day 3 is due whatever that clock says.
    PlayerPrefsHelper::SetString(DailyRewardManager::StoreKey, Record(clock->Now().AddDays(-1), 3));
    Open(3, "[2]");
    DailyRewardView* daily = View<DailyRewardView>();
    ASSERT_TRUE(daily->IsActive());
    EXPECT_TRUE(Shown("DailyRewardView/Panel/Days/Day2/Check"));
    EXPECT_FALSE(Shown("DailyRewardView/Panel/Days/Day3/Check"));
    EXPECT_TRUE(Shown("DailyRewardView/Panel/Days/Day3/Rays")) << "today's is lit";
    EXPECT_FALSE(Shown("DailyRewardView/Panel/Days/Day4/Rays"));
    EXPECT_EQ(TextAt("DailyRewardView/Panel/Days/Day3/Title/Label"), "Day-3");
    EXPECT_EQ(TextAt("DailyRewardView/Panel/Days/Day3/Count"), "x250");

    const int before = Coins()->Value();
    Run(1.0);
    Press("DailyRewardView/Panel/Claim");
    Run(1.0);
    // One press pays 250, closes the daily screen and opens the reward popup with the same amount.
    EXPECT_EQ(Coins()->Value(), before + 250);
    RewardView* reward = View<RewardView>();
    ASSERT_TRUE(reward->IsActive());
    EXPECT_FALSE(daily->IsActive());
    EXPECT_EQ(TextAt("RewardView/Panel/SingleReward/Amount"), "X 250");

    // A second claim the same day pays nothing, even with the screen opened again.
    daily->ShowView();
    Run(1.0);
    // The handler is called directly and reports false, which shows that the refusal lies in the
    // claim itself and not merely in a hidden or disabled button.
    EXPECT_FALSE(daily->OnClaimButton());
    EXPECT_EQ(Coins()->Value(), before + 250);
    EXPECT_TRUE(Shown("DailyRewardView/Panel/Days/Day3/Check"));
    // The reward popup is still open, so the daily screen has to go before the press on that
    // popup's dim.
    daily->HideView();
    Run(1.0);

    Press("RewardView/Dim");
    Run(2.0);
    EXPECT_FALSE(reward->IsActive()) << "the token flew home and the popup closed";
}

}  // namespace
}  // namespace bellhop
