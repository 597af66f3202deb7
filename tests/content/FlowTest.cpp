#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "levelrun/GameplayManager.h"
#include "platform/Clock.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "support/LevelRunServices.h"
#include "support/MissingServices.h"
#include "support/TempFolder.h"
#include "support/TestCurrencies.h"

namespace bellhop {
namespace {

// Eight frames make one second, so 16 frames are 2 s and 24 frames are 3 s in the step counts
// below.
constexpr double kFrame = 0.125;  // exact in binary: waits end on a known frame

// Hears the map loads of its scene from its enable on.
class FlowListener : public Component {
public:
    std::vector<int> maps;

protected:
    void OnEnable() override {
        GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.RegisterEvent(Action<int>::Of(this, &FlowListener::OnMap));
    }
    void OnDisable() override {
        // The Action is built from the same object and method as in OnEnable, so the two lines
        // have to change together.
        GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(Action<int>::Of(this, &FlowListener::OnMap));
    }

private:
    void OnMap(int levelIndex) { maps.push_back(levelIndex); }
};

// Three hotels of one world: Hotel-1 (3 levels, then Hotel-2), Hotel-2 (the
// last hotel) and Hotel-3 (its next hotel is not one the world knows).
class FlowTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The folder is shared by the tests, so a test that wrote into
    // it would change what the later ones load; progress goes into the per-test store instead.
    static void SetUpTestSuite() {
        RegisterAllComponents();
        folder = new test::TempFolder();
        test::WriteCurrencies(*folder, R"([["Hotel-1", 3], ["Hotel-2", 2], ["Hotel-3", 1]])");
        folder->Write("World/WorldData", R"({"worldMapping": {"World-1": [
            {"hotelId": "Hotel-1", "hotelName": "Sunny Inn", "freeCoinSize": 100, "totalLevelSize": 3},
            {"hotelId": "Hotel-2", "hotelName": "Seaside Lodge", "freeCoinSize": 150, "totalLevelSize": 2},
            {"hotelId": "Hotel-3", "hotelName": "Hill Hut", "freeCoinSize": 50, "totalLevelSize": 1}]}})");
        // One authored level, pasted into the hotel files as often as the hotel has levels: three,
        // two and one. The counts have to agree with totalLevelSize in the world data above.
        const std::string level = R"({"levelType": "Coin", "targetValue": 100, "levelTimeInSeconds": 90})";
        // The single gift sits at key 0, so it falls due after the first win. Shop level 2 is the
        // third level, which leaves levels 0 and 1 free of the shop popup for the other popup
        // cases.
        folder->Write("Hotel-1/Data/Hotel-1-DataConfig", R"({"hotelName": "Hotel-1", "mapName": "Map-1",
            "upgradeShopShowLevels": [2],
            "nextHotelData": {"description": "On to the beach!", "nextHotelId": "Hotel-2", "sceneName": "Hotel-2"},
            "levelProgressionRewardConfigs": [{"startLevel": 0, "endLevel": 3, "giftEndLevel": 3,
                "progressionRewards": {"0": {"rewards": [{"rewardType": "Gems", "size": 5}]}}}],
            "levels": [)" + level + "," + level + "," + level +
                                                             "]}");
        folder->Write("Hotel-2/Data/Hotel-2-DataConfig",
                      R"({"hotelName": "Hotel-2", "mapName": "Map-2", "levels": [)" + level + "," + level + "]}");
        folder->Write("Hotel-3/Data/Hotel-3-DataConfig", R"({"hotelName": "Hotel-3", "mapName": "Map-3",
            "nextHotelData": {"description": "Far away", "nextHotelId": "Hotel-9", "sceneName": "Hotel-9"},
            "levels": [)" + level + "]}");
        // A listener authored before the flow's manager: it is enabled before the manager wakes.
        if (!ComponentRegistry::Has("FlowTest.Listener"))
            ComponentRegistry::Register<FlowListener>("FlowTest.Listener");
        folder->Write("scenes/Listening", R"({"objects": [
            {"name": "Listener", "components": [{"type": "FlowTest.Listener"}]},
            {"name": "DataManager", "components": [{"type": "DataManager", "isLogEnable": true}]},
            {"name": "GameplayManager", "components": [{"type": "GameplayManager", "hotelName": "Hotel-1",
                "worldName": "World-1"}]}]})");
        // Hotel-9 gets a scene file although the world data does not list it. The refusal tested
        // for Hotel-3's next hotel therefore cannot come from a missing scene file.
        for (const char* hotel : {"Hotel-1", "Hotel-2", "Hotel-3", "Hotel-9"}) {
            folder->Write(std::string("scenes/") + hotel, std::string(R"({"objects": [
                {"name": "DataManager", "components": [{"type": "DataManager", "isLogEnable": true}]},
                {"name": "GameplayManager", "components": [{"type": "GameplayManager", "hotelName": ")") +
                                                              hotel + R"(", "worldName": "World-1"}]}]})");
        }
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    void SetUp() override {
        // The store, clock and log filter are process-wide, so what was there before is remembered
        // or reset again in TearDown.
        previousStore_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store);
        // A fixed offset of one hour keeps local times independent of the time zone of the machine
        // that runs the test.
        DateTime::SetLocalOffsetProvider([](int64_t) { return TimeSpan(0, 1, 0, 0); });
        Clock::SetSource(std::make_shared<FakeClock>(DateTime(2024, 6, 1, 9, 30, 0, DateTimeKind::Local)));
        previousFilter_ = Log::Filter();
        world = std::make_unique<World>(folder->Root());
        fakes.Register(*world);
        // Reads the balance at the moment the gift screen is asked for. Comparing balances after
        // the frame could not tell paying before the screen from paying after it.
        fakes.screens.onShowLevelGift = [this] { gemsWhenGiftShown = Gems(); };
    }

    void TearDown() override {
        // The world goes first, while the store, the clock and the vectors its event handlers
        // write to are still in place for anything its components do on the way out.
        world.reset();
        Log::SetFilter(previousFilter_);
        Clock::ResetSource();
        DateTime::SetLocalOffsetProvider(nullptr);
        PlayerPrefsHelper::SetStore(previousStore_);
    }

    // Saved progress of a hotel from an earlier session.
    void Progress(const std::string& hotel, const std::string& record) {
        store.SetString(hotel, record);
        // Setting the same store again makes the next scene read the record just written instead
        // of progress still held in memory. Tests that change the progress of a hotel they have
        // already opened depend on this.
        PlayerPrefsHelper::SetStore(&store);
    }

    // Loads the hotel's scene and runs its first frame (scene start).
    GameplayManager* Open(const std::string& hotel) {
        // The order matters: the events belong to the loaded scene, so listening earlier would
        // register with the scene being left, and listening after the step would miss the map load
        // of the scene start.
        EXPECT_TRUE(world->LoadScene(hotel));
        Listen();
        Step(1);
        GameplayManager* gameplay = Flow();
        EXPECT_NE(gameplay, nullptr);
        return gameplay;
    }

    // The scene's flow events, heard from its start.
    void Listen() {
        GameFlowEvents& events = world->SceneLocal<GameFlowEvents>();
        events.onMapLoad.RegisterEvent(Action<int>(this, "map", [this](int i) { mapLoads.push_back(i); }));
        events.onLevelStart.RegisterEvent(Action<int>(this, "start", [this](int i) { levelStarts.push_back(i); }));
        // Goes into the same log as the manager calls, so a test can check where the event falls
        // between them, for example after StartTimer and before UpdateOffer.
        events.onGameStart.RegisterEvent(Action<>(this, "game", [this] { fakes.calls.Add("OnGameStart"); }));
        events.onGameStateChange.RegisterEvent(
            Action<GameState>(this, "state", [this](GameState s) { states.push_back(s); }));
    }

    GameplayManager* Flow() const { return world->Services().Require<GameplayManager>("FlowTest"); }
    DataManager* Data() const { return world->Services().Require<DataManager>("FlowTest"); }

    void Step(int frames) {
        // Frames are stepped one by one rather than as one long step, so that waits and scene
        // changes are handled on the frame where they fall due.
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }

    int Gems() const { return Data()->Gems()->Value(); }
    int Lives() const { return Data()->Lives()->Value(); }

    static inline test::TempFolder* folder = nullptr;
    MemoryStore store;
    // Every manager the flow may call, recording each call by name (its arguments after colons).
    test::LevelRunServices fakes;
    // Stays at -1 until a gift screen is shown, a value no real balance in these tests has.
    int gemsWhenGiftShown = -1;
    std::unique_ptr<World> world;
    std::vector<int> mapLoads;
    std::vector<int> levelStarts;
    std::vector<GameState> states;

private:
    KeyValueStore* previousStore_ = nullptr;
    LogLevel previousFilter_ = LogLevel::Debug;
};

TEST_F(FlowTest, SceneStartLoadsTheHotelOpensItAndShowsTheMap) {
    Progress("Hotel-1", R"({"levelIndex": 1, "extraLevelIndex": 1})");
    GameplayManager* gameplay = Open("Hotel-1");
    ASSERT_NE(gameplay->GetHotelDataConfig(), nullptr);
    EXPECT_EQ(gameplay->LevelIndex(), 1);
    // Compares addresses: the current level must be the entry inside the loaded config, not a copy
    // of it.
    EXPECT_EQ(gameplay->CurrentLevel(), &gameplay->GetHotelDataConfig()->levels[1]);
    // The same list serves as filter and as expectation. Calls outside it are ignored, while a
    // missing, repeated or reordered call from it fails the test.
    EXPECT_EQ(fakes.calls.Only({"LoadMap:Map-1", "ResumeUpgradeTimer", "StartFirstTimeTutorial", "SetMapMusic",
                                "ShowMapView", "ShowMap:true", "GivePendingUpgrade"}),
              (std::vector<std::string>{"LoadMap:Map-1", "ResumeUpgradeTimer", "StartFirstTimeTutorial", "SetMapMusic",
                                        "ShowMapView", "ShowMap:true", "GivePendingUpgrade"}));
    EXPECT_EQ(mapLoads, std::vector<int>{1});
    EXPECT_TRUE(Data()->GetWorldData()->IsHotelOpen("Hotel-1"));
    EXPECT_EQ(Data()->GetLevelCurrency()->PlayedLevelMap().at("Hotel-1"), 1);
    EXPECT_FALSE(gameplay->IsGameStarted);
}

TEST_F(FlowTest, AGiftBeatsEveryOtherPopupAndIsPaidBeforeItIsShown) {
    Progress("Hotel-1", R"({"levelIndex": 1, "extraLevelIndex": 1})");  // level 0 won: gift key 0
    fakes.daily.available = true;
    fakes.offers.offerShows = true;
    // The starting balance. The gift for key 0 adds 5, so the hook in SetUp must have seen 30; a
    // reading of 25 would mean the screen came before the payment.
    const int gems = 25;
    Open("Hotel-1");
    EXPECT_EQ(fakes.calls.Count("ShowLevelGift"), 1);
    ASSERT_EQ(fakes.screens.giftShown.size(), 1u);
    EXPECT_EQ(fakes.screens.giftShown[0].rewardType, RewardType::Gems);
    EXPECT_EQ(gemsWhenGiftShown, gems + 5);
    EXPECT_EQ(fakes.calls.Count("ReportAchievement:ThrillSeeker:1"), 1) << "a gift counts towards its achievement";
    // Not even the questions may be asked: a due gift ends the popup chain before the first of
    // them.
    for (const char* never : {"IsTutorialRunning", "ShowOffer", "IsDailyRewardAvailable", "ShowDailyReward"}) {
        EXPECT_FALSE(fakes.calls.Has(never)) << never;
    }
    // Two seconds, twice the delay of the achievement notice, so a notice that was merely waiting
    // would have shown by now.
    Step(16);
    EXPECT_FALSE(fakes.calls.Has("ShowCompletedAchievementNotice"));

    fakes.calls.Clear();
    // The gift key is claimed now, so the same map visit falls through to the next popup that
    // applies, the offer that has been ready since the start.
    Flow()->ShowMap(true);
    EXPECT_FALSE(fakes.calls.Has("ShowLevelGift")) << "paid once";
    EXPECT_TRUE(fakes.calls.Has("ShowOffer"));
}

TEST_F(FlowTest, MapPopupsFollowTheirPriority) {
    struct Case {
        // One row of the table: the name for the trace, the conditions to set, the saved level and
        // the popup calls that must result.
        const char* name;
        bool tutorialRunning, offerShows, deliveryAvailable, dailyAvailable, lastLevelFailed;
        int levelIndex;
        std::string recommendedKey;
        std::vector<std::string> expected;  // popup calls, in order
    };
    // The questions are watched along with the popups, so a row also proves how far down the chain
    // the flow went. The key after the colon tells a plain shop from one opened at a recommended
    // upgrade.
    const std::vector<std::string> watched = {
        "IsTutorialRunning", "ShowOffer",        "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable",
        "ShowDailyReward",   "ShowUpgradeView:", "ShowUpgradeView:Desk",       "ShowCompletedAchievementNotice"};
    // Each step down the list switches off the condition that won before and leaves the weaker
    // ones on. In the offer row, for example, the delivery, the daily reward and the lost level
    // are all waiting and still lose. The rows for a lost level use level 0, which is no shop
    // level, so the shop there can come only from the loss.
    const Case cases[] = {
        {"tutorial running", true, true, true, true, true, 0, "", {"IsTutorialRunning"}},
        {"offer shown", false, true, true, true, true, 0, "", {"IsTutorialRunning", "ShowOffer"}},
        {"delivery waiting",
         false,
         false,
         true,
         true,
         true,
         0,
         "",
         {"IsTutorialRunning", "ShowOffer", "IsUpgradeDeliveryAvailable"}},
        {"daily reward",
         false,
         false,
         false,
         true,
         true,
         0,
         "",
         {"IsTutorialRunning", "ShowOffer", "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable", "ShowDailyReward"}},
        {"lost level, plain shop",
         false,
         false,
         false,
         false,
         true,
         0,
         "",
         {"IsTutorialRunning", "ShowOffer", "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable",
          "ShowUpgradeView:"}},
        {"lost level, recommended",
         false,
         false,
         false,
         false,
         true,
         0,
         "Desk",
         {"IsTutorialRunning", "ShowOffer", "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable",
          "ShowUpgradeView:Desk"}},
        {"shop level",
         false,
         false,
         false,
         false,
         false,
         2,
         "",
         {"IsTutorialRunning", "ShowOffer", "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable",
          "ShowUpgradeView:"}},
        {"nothing else: achievements",
         false,
         false,
         false,
         false,
         false,
         1,
         "",
         {"IsTutorialRunning", "ShowOffer", "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable",
          "ShowCompletedAchievementNotice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world and one store, so saved values from the row before have to go
        // before the new progress is written.
        store.DeleteAll();
        // No gift is due: the only one was paid already.
        Progress("Hotel-1", "{\"levelIndex\": " + std::to_string(c.levelIndex) +
                                ", \"extraLevelIndex\": " + std::to_string(c.levelIndex) + ", \"claimRewardId\": [0]}");
        fakes.calls.Clear();
        // The conditions are set before the scene opens, because the map and its popups come up in
        // the first frame.
        fakes.tutorial.running = c.tutorialRunning;
        fakes.offers.offerShows = c.offerShows;
        fakes.upgrades.deliveryAvailable = c.deliveryAvailable;
        fakes.daily.available = c.dailyAvailable;
        fakes.level.lastLevelFailed = c.lastLevelFailed;
        fakes.upgrades.recommendedKey = c.recommendedKey;
        Open("Hotel-1");
        Step(7);  // 1 s of game time with the start frame
        EXPECT_FALSE(fakes.calls.Has("ShowCompletedAchievementNotice")) << "not before 1 s";
        // The wait begins in the start frame: the seven frames above bring it to 0.875 s and this
        // one completes 8 x 0.125 = 1 s.
        Step(1);
        EXPECT_EQ(fakes.calls.Only(watched), c.expected);
    }
}

TEST_F(FlowTest, FirstStartWithADueTutorialShowsTheMapWithoutPopups) {
    Progress("Hotel-1", R"({"levelIndex": 1, "extraLevelIndex": 1})");  // a gift would be due
    // With the first tutorial starting, the map is still loaded and shown and the pending upgrade
    // is still given, but the popup chain is skipped as a whole, including its first question.
    fakes.tutorial.tutorialStarts = true;
    fakes.daily.available = true;
    Open("Hotel-1");
    Step(16);
    EXPECT_TRUE(fakes.calls.Has("ShowMapView"));
    EXPECT_EQ(mapLoads.size(), 1u);
    for (const char* never : {"ShowLevelGift", "IsTutorialRunning", "IsDailyRewardAvailable", "ShowDailyReward",
                              "ShowCompletedAchievementNotice"}) {
        EXPECT_FALSE(fakes.calls.Has(never)) << never;
    }
    EXPECT_TRUE(fakes.calls.Has("GivePendingUpgrade"));
}

TEST_F(FlowTest, StartLevelTakesALifeAndOpensPlayThreeSecondsLater) {
    GameplayManager* gameplay = Open("Hotel-1");
    // Eight frames complete the 1 s wait of the notice. Left pending, it would turn up in the
    // exact call lists below.
    Step(8);  // the map's achievement notice is out of the way
    fakes.boosters.superBoot = true;
    fakes.boosters.doubleCoin = true;
    fakes.calls.Clear();
    gameplay->StartLevel();
    // Compares the complete log, not a filtered one, so an additional call fails as well. The
    // entry event carries the hotel and the level index, here 0.
    EXPECT_EQ(fakes.calls.calls,
              (std::vector<std::string>{"LoadLevel", "SetInGameMusic", "HideMapView", "ShowMap:false",
                                        "ClearNewUpgrade", "LogEvent_UniqueLevelEntry:Hotel-1:0", "ShowLoading"}));
    EXPECT_EQ(Lives(), 5) << "not before the loading is over";
    EXPECT_TRUE(gameplay->GetHotelDataConfig()->IsLevelPlayed());

    fakes.calls.Clear();
    // Runs the completion that the flow handed to the loading screen. The life, the start event
    // and the booster reports hang on it, not on StartLevel itself.
    fakes.screens.FinishLoading();
    EXPECT_EQ(fakes.calls.calls,
              (std::vector<std::string>{"HideMapView", "ShowGoalInfo", "ShowGamePlay", "ReduceUsedBooster",
                                        "ReportAchievement:LikeTheWind:1", "ReportAchievement:DoubleIncome:1"}));
    EXPECT_EQ(levelStarts, std::vector<int>{0});
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_TRUE(gameplay->IsGameGoingOn());
    EXPECT_EQ(Lives(), 4);

    fakes.calls.Clear();
    // 23 frames are 2.875 s, one frame short of the countdown, and nothing at all may have been
    // called.
    Step(23);
    EXPECT_EQ(fakes.calls.calls, std::vector<std::string>{});
    Step(1);  // 3 s
    EXPECT_EQ(fakes.calls.calls,
              (std::vector<std::string>{"StartTimer", "OnGameStart", "UpdateOffer", "StartSendingCustomer"}));

    fakes.calls.Clear();
    // Level 0 was marked as played by the first start, so this entry is no longer a unique one.
    gameplay->StartLevel();
    EXPECT_FALSE(fakes.calls.Has("LogEvent_UniqueLevelEntry:Hotel-1:0")) << "only the first entry is reported";
}

TEST_F(FlowTest, WithoutScreensTheLevelStartsAtOnceUnlessAnUpgradeEffectIsPlaying) {
    GameplayManager* gameplay = Open("Hotel-1");
    // A hotel scene without screens is a wiring mistake: reported, and the flow still goes on.
    test::ExpectMissingServices expect;
    fakes.screens.Unregister();
    gameplay->StartLevel();
    EXPECT_TRUE(gameplay->IsGameStarted) << "headless: the loading completes at once";
    EXPECT_EQ(Lives(), 4);

    // A playing effect puts a 2 s wait in front of the start. StartLevel also clears the started
    // flag left from the level above, which is why the checks during the wait can expect false.
    fakes.stationEffects.effectPlaying = true;
    gameplay->StartLevel();
    EXPECT_FALSE(gameplay->IsGameStarted);
    Step(15);
    EXPECT_FALSE(gameplay->IsGameStarted);
    Step(1);  // 2 s
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_EQ(Lives(), 3);
    EXPECT_EQ(expect.reports.size(), 1u) << "once for the world, not once per call";
}

TEST_F(FlowTest, UnlimitedLivesAreNotTaken) {
    GameplayManager* gameplay = Open("Hotel-1");
    // StartGame is called directly, without loading. The count must stay at 5, where the same
    // start without unlimited lives leaves 4.
    Data()->Lives()->AddInfinite(600);
    gameplay->StartGame();
    EXPECT_EQ(Lives(), 5);
    EXPECT_TRUE(gameplay->IsGameStarted);
}

TEST_F(FlowTest, PauseAndResumeDriveTheTimeScaleAndTellListeners) {
    GameplayManager* gameplay = Open("Hotel-1");
    gameplay->StartGame();
    gameplay->PauseGame();
    EXPECT_EQ(Time::TimeScale(), 0.0);
    EXPECT_TRUE(gameplay->IsGamePause);
    EXPECT_FALSE(gameplay->IsGameGoingOn());
    fakes.calls.Clear();
    // Forty frames would be 5 s, well past the 3 s countdown, but at time scale 0 none of it
    // counts. After the resume the countdown still finishes within its 24 frames.
    Step(40);
    EXPECT_FALSE(fakes.calls.Has("StartTimer")) << "the countdown to play waits while paused";

    gameplay->ResumeGame();
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_TRUE(gameplay->IsGameGoingOn());
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Pause, GameState::Running}));
    Step(24);
    EXPECT_TRUE(fakes.calls.Has("StartTimer"));

    gameplay->PauseGame();
    // Resetting from a pause has to restore the time scale too, or the next level would stand
    // still. The third state is the pause just above; the reset adds none.
    gameplay->ResetGame();
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_FALSE(gameplay->IsGameStarted);
    EXPECT_FALSE(gameplay->IsGamePause);
    EXPECT_EQ(states.size(), 3u) << "a reset raises nothing";
}

TEST_F(FlowTest, SecondChancesAndRetry) {
    GameplayManager* gameplay = Open("Hotel-1");
    gameplay->PauseGame();
    // Sets up by hand the state both second chances start from: paused and not started. Each must
    // lift the pause and set the game going on its own.
    gameplay->IsGameStarted = false;
    fakes.calls.Clear();
    gameplay->ResumeGameWithBooster();
    EXPECT_EQ(fakes.calls.calls, (std::vector<std::string>{"ShowGamePlay", "ResetAllCustomerTimer"}));
    EXPECT_TRUE(gameplay->IsGameGoingOn());
    EXPECT_EQ(Time::TimeScale(), 1.0);

    gameplay->PauseGame();
    gameplay->IsGameStarted = false;
    fakes.calls.Clear();
    gameplay->StartWithExtraTimeAndCustomer();
    EXPECT_EQ(fakes.calls.calls, (std::vector<std::string>{"ShowGamePlay", "StartExtraTimer", "OnGameStart",
                                                           "StartSendingExtraCustomer"}));
    EXPECT_TRUE(gameplay->IsGameGoingOn());

    fakes.calls.Clear();
    gameplay->LoadSameLevel();
    // ShowGamePlay is in the filter but not in the expectation, which proves that play has not
    // begun yet when LoadSameLevel returns.
    EXPECT_EQ(fakes.calls.Only({"ShowLoading", "LoadLevel", "ShowGamePlay"}),
              (std::vector<std::string>{"ShowLoading", "LoadLevel"}));
    EXPECT_FALSE(gameplay->IsGameStarted);
    // One frame is 0.125 s and so covers the 0.1 s wait. The retry starts without FinishLoading
    // being called.
    Step(1);  // 0.1 s
    EXPECT_TRUE(gameplay->IsGameStarted);
    // Down from 5 by one: the retry took a life, the two second chances before it took none.
    EXPECT_EQ(Lives(), 4);
}

TEST_F(FlowTest, LastHotelShowsComingSoonOnceAndPaysTenGemsOnce) {
    // Hotel-2 has two levels, so an extraLevelIndex of 2 means that its last level is won, while
    // levelIndex stays at 1, the last valid index.
    Progress("Hotel-2", R"({"levelIndex": 1, "extraLevelIndex": 2})");
    GameplayManager* gameplay = Open("Hotel-2");
    EXPECT_EQ(fakes.calls.Count("ShowComingSoon"), 1);
    EXPECT_EQ(Gems(), 25 + 10);
    EXPECT_TRUE(gameplay->GetHotelDataConfig()->isHotelCompleteRewardClaimed);

    gameplay->ShowMap(true);
    EXPECT_EQ(fakes.calls.Count("ShowComingSoon"), 1);
    EXPECT_EQ(Gems(), 35);

    PlayerPrefsHelper::SetStore(&store);  // the saved record, not the memory, decides
    Open("Hotel-2");
    EXPECT_EQ(fakes.calls.Count("ShowComingSoon"), 1);
    EXPECT_FALSE(fakes.calls.Has("ShowHotelComplete:"));
    EXPECT_EQ(Gems(), 35);
}

TEST_F(FlowTest, HotelCompleteReturnsUntilTheNextHotelHasBeenOpened) {
    const std::string screen = "ShowHotelComplete:On to the beach!";
    // With three levels, a count of 2 leaves the last one open; the record written further down
    // has a count of 3 and the same levelIndex, so the count alone decides.
    Progress("Hotel-1", R"({"levelIndex": 2, "extraLevelIndex": 2})");  // the last level still to win
    Open("Hotel-1");
    EXPECT_FALSE(fakes.calls.Has(screen));
    EXPECT_EQ(Gems(), 25);

    Progress("Hotel-1", R"({"levelIndex": 2, "extraLevelIndex": 3})");
    GameplayManager* gameplay = Open("Hotel-1");
    EXPECT_EQ(fakes.calls.Count(screen), 1);
    EXPECT_EQ(Gems(), 35);

    gameplay->ShowMap(true);
    // The argument makes no difference here: opening the scene and these two calls give three
    // screens, yet the 10 gems were added once, 25 to 35.
    gameplay->ShowMap(false);
    EXPECT_EQ(fakes.calls.Count(screen), 3) << "every return to the map";
    EXPECT_EQ(Gems(), 35) << "paid once";

    ASSERT_TRUE(fakes.screens.hotelCompleteClose);
    // Closing the screen records the next hotel at once, but the scene itself changes only with
    // the next frame, hence the step before the scene name is checked.
    fakes.screens.hotelCompleteClose();
    EXPECT_EQ(Data()->LastPlayedHotel(), "Hotel-2");
    Step(1);
    EXPECT_EQ(world->SceneName(), "Hotel-2");
    EXPECT_TRUE(Data()->GetWorldData()->IsHotelOpen("Hotel-2"));

    Open("Hotel-1");
    // The log was not cleared, so an unchanged 3 means that this visit showed no further screen.
    EXPECT_EQ(fakes.calls.Count(screen), 3) << "the next hotel is open now";
}

TEST_F(FlowTest, LoadNextHotelWithAnUnknownSceneLogsAndStays) {
    GameplayManager* gameplay = Open("Hotel-3");
    // Captures from here on, so the message found can only stem from the call below and not from
    // opening the scene.
    LogCapture log;
    gameplay->LoadNextHotel();
    Step(1);
    EXPECT_TRUE(log.Contains("No Scene Found : Hotel-9")) << log.Text();
    EXPECT_EQ(world->SceneName(), "Hotel-3");
    EXPECT_EQ(Flow(), gameplay);
    // The refusal comes before anything is saved; a stored Hotel-9 would otherwise be taken for
    // the last hotel played.
    EXPECT_FALSE(store.HasKey("LastPlayedHotel"));
}

TEST_F(FlowTest, ChangeLevelDebugNeedsTheDebugSwitchAndSavesNothing) {
    GameplayManager* gameplay = Open("Hotel-1");
    gameplay->ChangeLevelDebug(2);
    EXPECT_EQ(gameplay->LevelIndex(), 0);

    Data()->IsDebugEnable = true;
    // Taken before the jumps and compared after them, so a save by either jump that changed the
    // record would show.
    const std::string saved = store.GetString("Hotel-1", "");
    gameplay->ChangeLevelDebug(2);
    EXPECT_EQ(gameplay->LevelIndex(), 2);
    EXPECT_EQ(gameplay->CurrentLevel(), &gameplay->GetHotelDataConfig()->levels[2]);
    // Hotel-1 has indices 0 to 2. An index of 3 is ignored, not cut down; the level would be 2 in
    // both cases, as it is already there.
    gameplay->ChangeLevelDebug(3);
    EXPECT_EQ(gameplay->LevelIndex(), 2) << "past the last level";
    EXPECT_EQ(store.GetString("Hotel-1", ""), saved);
}

TEST_F(FlowTest, AListenerEnabledBeforeTheFlowWakesStillHearsIt) {
    ASSERT_TRUE(world->LoadScene("Listening"));
    Step(1);
    // The listener registers itself in OnEnable and the fixture's Listen is not used here, so what
    // it heard does not depend on the test adding handlers in time.
    FlowListener* listener = world->FindObject("Listener")->GetComponent<FlowListener>();
    EXPECT_EQ(listener->maps, std::vector<int>{0}) << "the map shown at scene start";
    Flow()->ShowMap(false);
    EXPECT_EQ(listener->maps, (std::vector<int>{0, 0}));
}

TEST_F(FlowTest, LeavingTheSceneClearsTheFlowEvents) {
    Open("Hotel-1");
    // Without handlers before the change, the zero counts below would prove nothing.
    ASSERT_GT(world->SceneLocal<GameFlowEvents>().onMapLoad.Count(), 0u);
    // No frame is stepped and Listen is not called, so the counts show the new scene's events as
    // the load leaves them. SceneLocal has to be asked again after the load, since it answers for
    // the current scene.
    world->LoadScene("Hotel-2");
    EXPECT_EQ(world->SceneLocal<GameFlowEvents>().onMapLoad.Count(), 0u);
    EXPECT_EQ(world->SceneLocal<GameFlowEvents>().onLevelStart.Count(), 0u);
    EXPECT_EQ(world->SceneLocal<GameFlowEvents>().onGameStateChange.Count(), 0u);
    EXPECT_EQ(world->SceneLocal<GameFlowEvents>().onGameStart.Count(), 0u);
    EXPECT_EQ(world->SceneLocal<GameFlowEvents>().onLevelWin.Count(), 0u);
    EXPECT_EQ(world->SceneLocal<GameFlowEvents>().onLevelLoss.Count(), 0u);
}

}  // namespace
}  // namespace bellhop
