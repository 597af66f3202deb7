// Buying, delivering and speeding up upgrade levels, on a hotel built in code,
// a fake wall clock and an in-memory store; the screens are recording fakes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/HotelDataConfig.h"
#include "core/TimeManager.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "support/CallLog.h"
#include "support/FakeLevelRun.h"
#include "support/FakeMeta.h"
#include "support/FakeScreens.h"
#include "support/TempFolder.h"

namespace bellhop::test {
namespace {

using Result = UpgradeManager::PurchaseResult;

// The label joins key and index, as in "Room 1", which lets the tests tell from one string which
// level an event or a getter delivered.
UpgradeConfig Level(const std::string& key, int index, int coin, int gems, int seconds) {
    UpgradeConfig level;
    level.upgradeKey = key;
    level.label = key + " " + std::to_string(index);
    level.coin = coin;
    level.gems = gems;
    level.upgradeTimeInSeconds = seconds;
    return level;
}

// Room: an hour, then 1000 s, then instant. Burger costs gems too. Door follows
// Room. Soap rises by itself from hotel level 2; Stove is for sale from level 3.
std::shared_ptr<HotelDataConfig> Catalogue() {
    // Each call builds a fresh catalogue, so a test may edit costs or times in its loaded copy
    // without touching the next session. Saved() relies on this too: what differs from these
    // values came from the store.
    auto hotel = std::make_shared<HotelDataConfig>();
    hotel->hotelName = "Hotel-U";
    // Six entries keep the level indexes the tests set, at most 4, inside the list.
    hotel->levels.resize(6);
    HotelUpgradeDataConfig& lines = hotel->upgradeConfig;
    // The position in the list is the level itself. Entry 0 is the state a hotel starts in and
    // costs nothing, so the first thing to buy is entry 1.
    lines.upgrades["Room"] = {Level("Room", 0, 0, 0, 0), Level("Room", 1, 100, 0, 3600), Level("Room", 2, 200, 0, 1000),
                              Level("Room", 3, 300, 0, 0)};
    // Door has as many levels as Room, because it is set to Room's level whenever Room is
    // delivered.
    lines.upgrades["Door"] = {Level("Door", 0, 0, 0, 0), Level("Door", 1, 0, 0, 0), Level("Door", 2, 0, 0, 0),
                              Level("Door", 3, 0, 0, 0)};
    lines.upgrades["Burger"] = {Level("Burger", 0, 0, 0, 0), Level("Burger", 1, 300, 2, 1800)};
    lines.upgrades["Soap"] = {Level("Soap", 0, 0, 0, 0), Level("Soap", 1, 50, 0, 60)};
    lines.upgrades["Stove"] = {Level("Stove", 0, 0, 0, 0), Level("Stove", 1, 50, 0, 60)};
    lines.connectedUpgrade = {{"Room", {"Door"}}};
    // The flag beside the unlock level separates the two kinds: true lets CheckForUpgrade raise
    // the line, false leaves it to a purchase.
    lines.upgradeUnlockLevel = {{"Soap", {2, true}}, {"Stove", {3, false}}};
    lines.currentUpgrade = {{"Room", 0}, {"Door", 0}, {"Burger", 0}, {"Soap", 0}, {"Stove", 0}};
    // A line stands here once for each level to buy. Room twice and then Burger means Room to
    // level 2 before Burger to level 1.
    lines.recommendationData.recommendationList = {"Room", "Room", "Burger"};
    return hotel;
}

// Runs the real UpgradeManager and DataManager among recording fakes. The store and the clock
// belong to the fixture and outlive the world, so a test can call Open() again to play a restart:
// the world and the hotel data are rebuilt, and only what was saved comes back. The hotel and
// manager pointers are replaced by each Open(), and anything a test took from the old ones is
// stale afterwards.
class UpgradeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The preference store is global, so the one in use is kept here and put back in TearDown.
        previousStore_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store);
        // The fake clock moves only when a test moves it, which is why remaining times can be
        // compared exactly.
        clock = std::make_shared<FakeClock>(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Local));
        Clock::SetSource(clock);
        // With nothing stored under the key, Value() gives the default, so each test starts with
        // 1000 coins and 20 gems.
        coins.key = "Coins";
        coins.defaultValue = 1000;
        gems.key = "Gems";
        gems.defaultValue = 20;
        Open();
    }

    void TearDown() override {
        // The world goes first, while the fake clock and the store it uses are still in place. The
        // store is a member of the fixture, so leaving it installed would leave a dangling pointer
        // behind.
        Close();
        Clock::ResetSource();
        PlayerPrefsHelper::SetStore(previousStore_);
    }

    // The fakes were registered in the current world, so they are taken out before it is
    // destroyed. The first Open() also comes through here, when nothing is registered yet.
    void Close() {
        flow.Unregister();
        screens.Unregister();
        views.Unregister();
        map.Unregister();
        achievements.Unregister();
        analytics.Unregister();
        shop.Unregister();
        tutorial.Unregister();
        world.reset();
    }

    // The game opened (again) over the same store: the hotel's progress is read back.
    void Open() {
        Close();
        world = std::make_unique<World>(folder.Root());
        asset_ = Catalogue();
        // Only a bare pointer is kept from GetData(), so it is valid no longer than the asset that
        // holds the data; asset_ must stay set as long as hotel is used.
        hotel = asset_->GetData().get();
        flow.hotelName = asset_->hotelName;
        flow.hotel = hotel;
        flow.Register(*world);
        screens.Register(*world);
        views.Register(*world);
        map.Register(*world);
        achievements.Register(*world);
        analytics.Register(*world);
        shop.Register(*world);
        tutorial.Register(*world);
        GameObject* dataObject = world->CreateObject("Data");
        // The object is kept inactive while its fields are filled in, so DataManager starts up
        // with the paths and currencies below already set.
        dataObject->SetActive(false);
        DataManager* data = dataObject->AddComponent<DataManager>();
        data->isLogEnable = true;
        for (std::string* path : {&data->coinPath, &data->gemsPath, &data->livesPath, &data->superBootPath,
                                  &data->superMachinePath, &data->doubleCoinPath, &data->magicWandPath,
                                  &data->lollipopPath, &data->levelPath, &data->worldDataPath}) {
            path->clear();
        }
        // Handing over the fixture's own currencies means the tests read the same balances the
        // manager spends.
        data->coin = &coins;
        data->gems = &gems;
        dataObject->SetActive(true);
        // The manager comes last, once the data, the flow and the screens it works with are
        // registered.
        manager = world->CreateObject("UpgradeManager")->AddComponent<UpgradeManager>();
        // A step of zero length lets the new components start without any game time passing.
        world->Step(0.0);
        // Drops whatever startup recorded, so tests can compare the whole log with exactly their
        // own calls.
        calls.Clear();
    }

    // A quarter second has an exact binary form, so four frames add up to one second without
    // rounding drift.
    static constexpr double kFrame = 0.25;

    // Rounds up to whole frames: 1.0 gives four steps, 0.6 would give three, or 0.75 s. The small
    // margin stops a rounding error from adding a frame.
    void Run(double gameSeconds) {
        for (double t = 0.0; t < gameSeconds - 1e-9; t += kFrame) world->Step(kFrame);
    }
    // Game time and the wall clock move on together, a second at a time.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the frames run, so the timer tick inside those frames already
            // sees the new time.
            clock->Advance(TimeSpan::FromSeconds(1));
            Run(1.0);
        }
    }

    const UpgradeConfig& Next(const std::string& key) {
        const UpgradeConfig* next = manager->GetNextUpgradeConfig(key);
        EXPECT_NE(next, nullptr) << key;
        // The empty level lets a test with no next level fail by the expectation above instead of
        // dereferencing null. It is static because a reference to it is returned.
        static const UpgradeConfig none;
        return next != nullptr ? *next : none;
    }
    // at() throws for an unknown line, where operator[] would quietly add one at level 0.
    int LevelOf(const std::string& key) const { return hotel->upgradeConfig.currentUpgrade.at(key); }
    // What the store holds of the hotel's progress, read the way the next start reads it.
    std::shared_ptr<HotelDataConfig> Saved() const { return Catalogue()->GetData(); }
    double SecondsLeft(const std::string& key) const { return manager->GetRemainUpgradeTime(key).TotalSeconds(); }

    TempFolder folder;
    MemoryStore store;
    std::shared_ptr<FakeClock> clock;
    Currency coins;
    Currency gems;
    // One log is shared by the fakes that take its address, so the order of calls across different
    // screens can be checked. It is declared before them because they are built with that address.
    CallLog calls;
    FakeGameFlow flow{&calls};
    FakeGameScreens screens{&calls};
    FakeViewStack views{&calls};
    FakeMapScreen map{&calls};
    FakeAchievementManager achievements{&calls};
    FakeAnalytics analytics{&calls};
    FakeShop shop{&calls};
    FakeTutorialManager tutorial;
    std::unique_ptr<World> world;
    HotelDataConfig* hotel = nullptr;
    UpgradeManager* manager = nullptr;

private:
    KeyValueStore* previousStore_ = nullptr;
    std::shared_ptr<HotelDataConfig> asset_;
};

TEST_F(UpgradeManagerTest, GemPriceIsOneGemPerStartedQuarterHourAndAtLeastTwo) {
    struct Case {
        double seconds;
        int gems;
    };
    // The cases sit on both sides of the steps. 901 s is two started quarter hours and costs 2;
    // 1801 s is three and costs 3; 7200 s is exactly eight, and one second more makes nine. 0 s
    // and 900 s would give 0 and 1 and are lifted to the minimum of 2.
    for (const Case& c : {Case{0, 2}, Case{15 * 60, 2}, Case{15 * 60 + 1, 2}, Case{30 * 60, 2}, Case{30 * 60 + 1, 3},
                          Case{45 * 60, 3}, Case{2 * 3600, 8}, Case{2 * 3600 + 1, 9}}) {
        EXPECT_EQ(UpgradeManager::GetGemsValue(TimeSpan::FromSeconds(c.seconds)), c.gems) << c.seconds << " s";
    }
}

TEST_F(UpgradeManagerTest, BuyingTakesTheCurrenciesOrdersTheLevelAndSavesTheOrder) {
    ASSERT_EQ(manager->Buy(Next("Room")), Result::Completed);
    EXPECT_EQ(coins.Value(), 900);
    EXPECT_EQ(gems.Value(), 20);
    EXPECT_TRUE(manager->IsItemOrdered("Room"));
    EXPECT_DOUBLE_EQ(SecondsLeft("Room"), 3600.0);
    EXPECT_EQ(LevelOf("Room"), 0);  // not before it is delivered
    EXPECT_TRUE(manager->IsTimerRunning("Room"));
    // The whole log is compared, so order counts. Room costs no gems, and accordingly no Jeweler
    // report appears.
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"ReportAchievement:CostOfSuccess:100",
                                        "LogEvent_UpgradeButtonClick:Hotel-U:Room:1", "AddUpgradeItem:Room"}));
    // What is saved is the moment the level is due, 13:00 for an order at 12:00, not the seconds
    // left. That lets a delivery go on while the game is closed.
    EXPECT_EQ(Saved()->upgradeConfig.upgradeTime.at("Room"), clock->Now().AddSeconds(3600));

    // An ordered line, a line at its top and a level that is not the next one cannot be bought.
    calls.Clear();
    EXPECT_EQ(manager->Buy(Next("Room")), Result::Refused);
    EXPECT_EQ(manager->Buy(hotel->upgradeConfig.upgrades.at("Room")[2]), Result::Refused);
    // Burger has levels 0 and 1 only, so this puts it at its top. Its level is then passed
    // straight from the list, because Next() expects a further level to exist.
    hotel->upgradeConfig.currentUpgrade["Burger"] = 1;
    EXPECT_EQ(manager->Buy(hotel->upgradeConfig.upgrades.at("Burger")[1]), Result::Refused);
    EXPECT_EQ(coins.Value(), 900);
    EXPECT_TRUE(calls.calls.empty());
}

TEST_F(UpgradeManagerTest, TooFewCoinsAsksForTheConversionWhichCompletesThePurchase) {
    PlayerPrefsHelper::SetInt("Coins", 60);
    const UpgradeConfig burger = Next("Burger");  // 300 coins and 2 gems
    EXPECT_EQ(manager->Buy(burger), Result::NeedsConversion);
    // A purchase that needs conversion changes nothing: no balance moves, not even the currency
    // that would suffice, and no order is made.
    EXPECT_EQ(coins.Value(), 60);
    EXPECT_EQ(gems.Value(), 20);
    EXPECT_FALSE(manager->IsItemOrdered("Burger"));
    // 240 coins missing at 50 a gem: 5 gems, on top of the level's 2.
    EXPECT_EQ(manager->GetConversionGems(burger), 7);

    // Too few gems alone asks the same.
    PlayerPrefsHelper::SetInt("Coins", 1000);
    // With enough coins the conversion is just the level's own 2 gems. The result is the full
    // price in gems, not the one gem that is missing.
    PlayerPrefsHelper::SetInt("Gems", 1);
    EXPECT_EQ(manager->Buy(burger), Result::NeedsConversion);
    EXPECT_EQ(manager->GetConversionGems(burger), 2);

    // The conversion screen takes the currencies, then completes.
    manager->CompletePurchase(burger);
    EXPECT_TRUE(manager->IsItemOrdered("Burger"));
    // Unlike Room, Burger has a gem price, so its 2 gems are reported under Jeweler before the
    // coins are reported.
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{"ReportAchievement:Jeweler:2", "ReportAchievement:CostOfSuccess:300",
                                        "LogEvent_UpgradeButtonClick:Hotel-U:Burger:1", "AddUpgradeItem:Burger"}));
}

TEST_F(UpgradeManagerTest, ALevelWithoutDeliveryTimeIsDeliveredAtOnce) {
    // Setting the level directly skips the two timed deliveries and makes level 3, at 300 coins,
    // the next one.
    hotel->upgradeConfig.currentUpgrade["Room"] = 2;  // level 3 takes no time
    ASSERT_EQ(manager->Buy(Next("Room")), Result::Completed);
    EXPECT_FALSE(manager->IsItemOrdered("Room"));
    EXPECT_EQ(calls.Matching("ShowExpressDelivery"), (std::vector<std::string>{"ShowExpressDelivery:Room"}));
    // Nothing has to wait, so no item is put on the map.
    EXPECT_TRUE(calls.Matching("AddUpgradeItem").empty());
    EXPECT_EQ(coins.Value(), 700);
}

TEST_F(UpgradeManagerTest, TheTimerTicksEachSecondAndHandsOverTheLevelWhenDue) {
    std::vector<int> ticks;
    int finished = 0;
    manager->onUpgradeTimerTick.RegisterEvent(Action<const UpgradeConfig&, TimeSpan>(
        this, "tick", [&ticks](const UpgradeConfig&, TimeSpan left) { ticks.push_back(left.TotalSeconds()); }));
    manager->onUpgradeTimerFinish.RegisterEvent(
        Action<const UpgradeConfig&>(this, "finish", [&finished](const UpgradeConfig&) { ++finished; }));
    // Shortens the hour in the loaded data so the wait can be played second by second. This must
    // come before the order, which fixes the due time.
    hotel->upgradeConfig.upgrades["Room"][1].upgradeTimeInSeconds = 3;
    manager->OrderUpgrade(Next("Room"));
    Wait(2);
    // The first tick comes with the order itself, showing the full 3 s; the two seconds waited add
    // 2 and 1.
    EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(manager->IsUpgradeDeliveryAvailable());
    EXPECT_TRUE(calls.Matching("ShowExpressDelivery").empty());
    Wait(1);
    EXPECT_EQ(ticks, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(finished, 1);
    // Running out of time only opens the delivery screen. The level stays ordered until
    // UpgradeItem is called.
    EXPECT_EQ(calls.Matching("ShowExpressDelivery"), (std::vector<std::string>{"ShowExpressDelivery:Room"}));
    ASSERT_NE(manager->GetRemainUpgradeConfig(), nullptr);
    EXPECT_EQ(manager->GetRemainUpgradeConfig()->label, "Room 1");

    // The screen delivers it: the order goes, the line and its connected line rise.
    std::vector<std::string> upgraded;
    manager->onUpgrade.RegisterEvent(
        Action<const UpgradeConfig&>(this, "up", [&upgraded](const UpgradeConfig& c) { upgraded.push_back(c.label); }));
    manager->UpgradeItem(*manager->GetRemainUpgradeConfig());
    EXPECT_EQ(upgraded, (std::vector<std::string>{"Room 1"}));
    EXPECT_EQ(LevelOf("Room"), 1);
    EXPECT_EQ(LevelOf("Door"), 1);
    EXPECT_FALSE(manager->IsItemOrdered("Room"));
    EXPECT_FALSE(manager->IsUpgradeDeliveryAvailable());
    // Only the delivered line is marked as new; Door rose with it but gets no mark.
    EXPECT_EQ(hotel->upgradeConfig.newUpgrade, (std::vector<std::string>{"Room"}));
    auto saved = Saved();
    EXPECT_EQ(saved->upgradeConfig.currentUpgrade.at("Room"), 1);
    EXPECT_FALSE(saved->upgradeConfig.upgradeTime.contains("Room"));
    Wait(3);
    EXPECT_EQ(ticks.size(), 4u);  // the timer is gone
}

TEST_F(UpgradeManagerTest, ConnectedLinesTakeTheSameLevelEvenWhenHigher) {
    // Door starts above Room, so the test shows the connected line being set to Room's level, down
    // from 3 to 1, and not raised by one.
    hotel->upgradeConfig.currentUpgrade["Door"] = 3;
    manager->UpgradeItem(Next("Room"));
    EXPECT_EQ(LevelOf("Room"), 1);
    EXPECT_EQ(LevelOf("Door"), 1);
}

TEST_F(UpgradeManagerTest, ARestartMidDeliveryResumesTheTimerFromTheSavedTime) {
    manager->OrderUpgrade(Next("Room"));
    Wait(10);
    clock->Advance(TimeSpan::FromSeconds(990));  // the game is closed meanwhile
    Open();
    // Opening the game reads the order back but starts no timer; that takes the call to
    // ResumeUpgradeTimer.
    EXPECT_FALSE(manager->IsTimerRunning("Room"));
    std::vector<int> ticks;
    manager->onUpgradeTimerTick.RegisterEvent(Action<const UpgradeConfig&, TimeSpan>(
        this, "tick", [&ticks](const UpgradeConfig&, TimeSpan left) { ticks.push_back(left.TotalSeconds()); }));
    manager->ResumeUpgradeTimer();
    EXPECT_TRUE(manager->IsTimerRunning("Room"));
    // 10 s played and 990 s closed make 1000, leaving 2600 of 3600. Resuming ticks at once,
    // without waiting for a second to pass.
    EXPECT_EQ(ticks, (std::vector<int>{2600}));
    // Resuming puts the item back on the map but does not report the purchase again.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"AddUpgradeItem:Room"}));
}

TEST_F(UpgradeManagerTest, ADeliveryDueWhileClosedWaitsForTheMapAlone) {
    manager->OrderUpgrade(Next("Room"));
    // Two hours pass on a one-hour delivery, so it is well overdue when the game opens.
    clock->Advance(TimeSpan::FromHours(2));
    Open();
    manager->ResumeUpgradeTimer();  // due already: no timer, no map item
    EXPECT_FALSE(manager->IsTimerRunning("Room"));
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_TRUE(manager->IsUpgradeDeliveryAvailable());

    // Whatever stands in the way keeps it back.
    views.otherViewOpen = true;
    // Each obstacle is set alone and lifted before the next, so each one has to hold the delivery
    // back by itself.
    manager->GivePendingUpgrade();
    views.otherViewOpen = false;
    views.expressDeliveryOpen = true;
    manager->GivePendingUpgrade();
    views.expressDeliveryOpen = false;
    tutorial.running = true;
    manager->GivePendingUpgrade();
    // While the tutorial still counts as running, even its own end event hands nothing over.
    manager->OnTutorialEnd();
    EXPECT_TRUE(calls.Matching("ShowExpressDelivery").empty());

    // The tutorial ends over the map; then the game returns from the background.
    tutorial.running = false;
    manager->OnTutorialEnd();
    // The two triggers each show the screen once. The second one still finds the delivery because
    // showing it does not remove the order; only UpgradeItem does.
    world->WorldLocal<TimeEvents>().onTimePause.Invoke(TimeSpan::FromMinutes(5));
    EXPECT_EQ(calls.Matching("ShowExpressDelivery"),
              (std::vector<std::string>{"ShowExpressDelivery:Room", "ShowExpressDelivery:Room"}));
}

TEST_F(UpgradeManagerTest, AnAdvertHalvesALongWaitAndDeliversAShortOne) {
    struct Case {
        int left;
        double leftAfter;  // -1: delivered
    };
    // Half of 1001 s is 500.5 and is rounded up to 501. At 900 s the advert finishes the delivery
    // instead of halving it.
    for (const Case& c : {Case{1000, 500}, Case{1001, 501}, Case{900, -1}}) {
        SCOPED_TRACE(c.left);
        hotel->upgradeConfig.upgrades["Room"][1].upgradeTimeInSeconds = c.left;
        manager->OrderUpgrade(Next("Room"));
        int finished = 0;
        manager->onUpgradeTimerFinish.RegisterEvent(
            Action<const UpgradeConfig&>(this, "finish", [&finished](const UpgradeConfig&) { ++finished; }));
        // Cleared after the order, so the log holds only what the speed-up did.
        calls.Clear();
        manager->SpeedUpUpgrade(Next("Room"));
        // The handler holds a reference to this round's counter, so it has to go before the
        // counter leaves scope.
        manager->onUpgradeTimerFinish.ClearEvents();
        EXPECT_EQ(calls.Matching("LogEvent_UpgradeSpeedupSuccess"),
                  (std::vector<std::string>{"LogEvent_UpgradeSpeedupSuccess:Hotel-U:Room:1"}));
        if (c.leftAfter < 0) {
            EXPECT_EQ(calls.Matching("ShowExpressDelivery"), (std::vector<std::string>{"ShowExpressDelivery:Room"}));
            EXPECT_EQ(finished, 1);
            EXPECT_FALSE(manager->IsTimerRunning("Room"));
        } else {
            EXPECT_DOUBLE_EQ(SecondsLeft("Room"), c.leftAfter);
            // The shorter due time is saved as well, so a restart cannot bring the old wait back.
            EXPECT_DOUBLE_EQ((Saved()->upgradeConfig.upgradeTime.at("Room") - clock->Now()).TotalSeconds(),
                             c.leftAfter);
            EXPECT_TRUE(manager->IsTimerRunning("Room"));
            EXPECT_TRUE(calls.Matching("ShowExpressDelivery").empty());
            EXPECT_EQ(finished, 0);
        }
        // In the delivered case too the order stands until the screen delivers it, and a line on
        // order would get in the way of the next round.
        hotel->upgradeConfig.upgradeTime.clear();
    }

    // A line that is not ordered is left as it is.
    calls.Clear();
    manager->SpeedUpUpgrade(Next("Burger"));
    EXPECT_FALSE(manager->IsItemOrdered("Burger"));
    EXPECT_TRUE(calls.Matching("ShowExpressDelivery").empty());
}

TEST_F(UpgradeManagerTest, SixFreeAdvertsAWindowAndTheSeventhWaitsSixHoursAfterTheSixth) {
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(manager->CanClaimFreeAdSpeedUp()) << i;
        manager->UpdateFreeSpeedUp();
        clock->Advance(TimeSpan::FromMinutes(10));
    }
    // The loop also moves the clock after the last claim, so the sixth one lies ten minutes back.
    const DateTime sixth = clock->Now() - TimeSpan::FromMinutes(10);
    EXPECT_FALSE(manager->CanClaimFreeAdSpeedUp());

    // The window is read back on the next start.
    Open();
    EXPECT_EQ(manager->FreeSpeedCount(), 6);
    EXPECT_EQ(manager->FreeSpeedNextTime(), sixth.AddHours(6));
    // Checks one second on either side of the end of the window; the exact moment itself is not
    // tested.
    clock->Set(sixth.AddHours(6) - TimeSpan::FromSeconds(1));
    EXPECT_FALSE(manager->CanClaimFreeAdSpeedUp());
    clock->Set(sixth.AddHours(6) + TimeSpan::FromSeconds(1));
    EXPECT_TRUE(manager->CanClaimFreeAdSpeedUp());
    manager->UpdateFreeSpeedUp();
    // The first claim after the window opens a new one, so the stored count is 1 and not 7.
    EXPECT_EQ(PlayerPrefsHelper::GetInt(UpgradeManager::FreeSpeedCountKey, 0), 1);

    // A window that ran out while closed starts empty.
    clock->Advance(TimeSpan::FromHours(7));
    Open();
    EXPECT_EQ(manager->FreeSpeedCount(), 0);
}

TEST_F(UpgradeManagerTest, GemsFinishADeliveryOrOpenTheShop) {
    manager->OrderUpgrade(Next("Room"));  // an hour: 4 gems
    calls.Clear();
    // The full hour is four quarter hours and costs 4 gems, so 3 is one short.
    PlayerPrefsHelper::SetInt("Gems", 3);
    EXPECT_FALSE(manager->SpeedUpWithGems(Next("Room")));
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"OpenShop:UpgradeSpeedUp"}));
    EXPECT_EQ(gems.Value(), 3);

    calls.Clear();
    PlayerPrefsHelper::SetInt("Gems", 10);
    // The order survived the failed attempt, so the same delivery can be bought out now. 10 gems
    // less 4 leave 6.
    EXPECT_TRUE(manager->SpeedUpWithGems(Next("Room")));
    EXPECT_EQ(gems.Value(), 6);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"ReportAchievement:Jeweler:4", "ShowExpressDelivery:Room"}));

    // Nothing ordered, nothing to buy out.
    calls.Clear();
    EXPECT_FALSE(manager->SpeedUpWithGems(Next("Burger")));
    EXPECT_EQ(gems.Value(), 6);
    EXPECT_TRUE(calls.calls.empty());
}

TEST_F(UpgradeManagerTest, TheRecommendationFollowsThePurchasePlan) {
    struct Case {
        int room;
        bool roomOrdered;
        int burger;
        std::string expected;
    };
    hotel->levelIndex = 1;
    // Room's current level is measured against its two places in the plan. An order counts as if
    // delivered, so Room at 1 with level 2 on its way already gives Burger. With Room at 2 and
    // Burger at 1 the plan is used up and the result is empty.
    for (const Case& c : {Case{0, false, 0, "Room"}, Case{1, false, 0, "Room"}, Case{2, false, 0, "Burger"},
                          Case{1, true, 0, "Burger"}, Case{2, false, 1, ""}}) {
        hotel->upgradeConfig.currentUpgrade["Room"] = c.room;
        hotel->upgradeConfig.currentUpgrade["Burger"] = c.burger;
        hotel->upgradeConfig.upgradeTime.clear();
        if (c.roomOrdered) hotel->upgradeConfig.upgradeTime["Room"] = clock->Now().AddHours(1);
        EXPECT_EQ(manager->GetRecommendation(), c.expected) << "Room " << c.room << ", Burger " << c.burger;
    }
    // A line is recommended only once it is available a level ahead.
    hotel->upgradeConfig.recommendationData.recommendationList = {"Stove"};
    hotel->levelIndex = 3;
    EXPECT_EQ(manager->GetRecommendation(), "");
    // Stove's unlock level is 3, yet index 3 still gives nothing; index 4 is where the
    // recommendation appears.
    hotel->levelIndex = 4;
    EXPECT_EQ(manager->GetRecommendation(), "Stove");
}

TEST_F(UpgradeManagerTest, AutomaticLinesRiseAtLevelLoadWithoutAScreen) {
    hotel->levelIndex = 1;
    manager->CheckForUpgrade();
    EXPECT_EQ(LevelOf("Soap"), 0);
    hotel->levelIndex = 2;
    manager->CheckForUpgrade();
    // The repeated call must not raise Soap again or add a second new mark.
    manager->CheckForUpgrade();
    EXPECT_EQ(LevelOf("Soap"), 1);
    EXPECT_EQ(LevelOf("Stove"), 0);  // available, but bought
    EXPECT_EQ(hotel->upgradeConfig.newUpgrade, (std::vector<std::string>{"Soap"}));
    EXPECT_EQ(Saved()->upgradeConfig.currentUpgrade.at("Soap"), 1);
    EXPECT_TRUE(calls.calls.empty());
}

TEST_F(UpgradeManagerTest, TheNewMarksGoASecondAfterTheLevelStarts) {
    manager->AddToNewUpgrade("Room");
    // Adding the same line twice leaves a single mark.
    manager->AddToNewUpgrade("Room");
    EXPECT_EQ(hotel->upgradeConfig.newUpgrade, (std::vector<std::string>{"Room"}));
    manager->ClearNewUpgrade();
    // 0.75 s falls short of the one-second delay, and the further 0.5 s passes it, so the marks
    // are seen both before and after.
    Run(0.75);
    EXPECT_EQ(hotel->upgradeConfig.newUpgrade.size(), 1u);
    Run(0.5);
    EXPECT_TRUE(hotel->upgradeConfig.newUpgrade.empty());
    EXPECT_TRUE(Saved()->upgradeConfig.newUpgrade.empty());
}

}  // namespace
}  // namespace bellhop::test
