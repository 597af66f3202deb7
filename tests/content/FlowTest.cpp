#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "core/OptionalManagers.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "levelrun/GameplayManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

constexpr double kFrame = 0.125;  // exact in binary: waits end on a known frame

// Every manager the flow may call, recording each call by name (with its
// argument after a colon). Answers are set per test.
class FakeManagers final : public IMapManager,
                           public ISoundManager,
                           public IUpgradeManager,
                           public ITutorialManager,
                           public IOfferManager,
                           public IDailyRewardManager,
                           public IAchievementManager,
                           public ILevelManager,
                           public IBoosterManager,
                           public ICustomerManager,
                           public IStationEffects,
                           public IAnalytics,
                           public IGameScreens {
public:
    // Answers.
    bool tutorialStarts = false;
    bool tutorialRunning = false;
    bool offerShows = false;
    bool deliveryAvailable = false;
    bool dailyAvailable = false;
    bool lastLevelFailed = false;
    std::string recommendedKey;
    bool effectPlaying = false;
    bool superBoot = false;
    bool superMachine = false;
    bool doubleCoin = false;

    // Asking counts as a call, also through the const questions.
    mutable std::vector<std::string> calls;
    std::function<void()> pendingLoading;
    std::function<void()> hotelCompleteClose;
    std::vector<Reward> giftShown;
    int gemsWhenGiftShown = -1;

    void Register() {
        ForEach([](auto* self, auto tag) { Presence<typename decltype(tag)::type>::Set(self); });
    }
    void Unregister() {
        ForEach([](auto* self, auto tag) { Presence<typename decltype(tag)::type>::Clear(self); });
    }

    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // The calls among `names`, in the order they were made.
    std::vector<std::string> Only(const std::vector<std::string>& names) const {
        std::vector<std::string> picked;
        for (const std::string& call : calls) {
            if (std::find(names.begin(), names.end(), call) != names.end()) picked.push_back(call);
        }
        return picked;
    }
    void FinishLoading() {
        auto done = std::move(pendingLoading);
        pendingLoading = nullptr;
        ASSERT_TRUE(done) << "no loading screen is open";
        done();
    }

    void LoadMap(const std::string& mapName) override { calls.push_back("LoadMap:" + mapName); }
    void ShowMapObject() override { calls.push_back("ShowMapObject"); }
    void HideMapObject() override { calls.push_back("HideMapObject"); }
    void PlayMapMusic() override { calls.push_back("PlayMapMusic"); }
    void PlayLevelMusic() override { calls.push_back("PlayLevelMusic"); }
    void ResumeUpgradeTimer() override { calls.push_back("ResumeUpgradeTimer"); }
    void GivePendingUpgrade() override { calls.push_back("GivePendingUpgrade"); }
    bool IsUpgradeDeliveryAvailable() override { return Answer("IsUpgradeDeliveryAvailable", deliveryAvailable); }
    void ClearNewUpgrade() override { calls.push_back("ClearNewUpgrade"); }
    void MarkNewUpgrade(const std::string& key) override { calls.push_back("MarkNewUpgrade:" + key); }
    std::string GetRecommendedUpgradeKey() override { return recommendedKey; }
    bool StartFirstTimeTutorial() override { return Answer("StartFirstTimeTutorial", tutorialStarts); }
    bool IsTutorialRunning() const override { return Answer("IsTutorialRunning", tutorialRunning); }
    bool ShowOffer() override { return Answer("ShowOffer", offerShows); }
    void UpdateOffer() override { calls.push_back("UpdateOffer"); }
    bool IsDailyRewardAvailable() override { return Answer("IsDailyRewardAvailable", dailyAvailable); }
    void ReportAchievement(const std::string& id, int amount) override {
        calls.push_back("ReportAchievement:" + id + ":" + std::to_string(amount));
    }
    void ShowCompletedAchievementNotice() override { calls.push_back("ShowCompletedAchievementNotice"); }
    void LoadLevel() override { calls.push_back("LoadLevel"); }
    void StartTimer() override { calls.push_back("StartTimer"); }
    void StartExtraTimer() override { calls.push_back("StartExtraTimer"); }
    bool IsLastLevelFailed() const override { return lastLevelFailed; }
    void ReduceUsedBooster() override { calls.push_back("ReduceUsedBooster"); }
    bool IsSuperBootActive() const override { return superBoot; }
    bool IsSuperMachineActive() const override { return superMachine; }
    bool IsDoubleCoinActive() const override { return doubleCoin; }
    void StartSendingCustomer() override { calls.push_back("StartSendingCustomer"); }
    void StartSendingExtraCustomer() override { calls.push_back("StartSendingExtraCustomer"); }
    void ResetAllCustomerTimer() override { calls.push_back("ResetAllCustomerTimer"); }
    bool IsUpgradeEffectPlaying() const override { return effectPlaying; }
    void LogFirstLevelEntry(const std::string& hotel, int level) override {
        calls.push_back("LogFirstLevelEntry:" + hotel + ":" + std::to_string(level));
    }
    void ShowMapView() override { calls.push_back("ShowMapView"); }
    void HideMapView() override { calls.push_back("HideMapView"); }
    void ShowLoading(std::function<void()> onComplete) override {
        calls.push_back("ShowLoading");
        pendingLoading = std::move(onComplete);
    }
    void ShowGoalInfo() override { calls.push_back("ShowGoalInfo"); }
    void ShowGamePlay() override { calls.push_back("ShowGamePlay"); }
    void ShowLevelGift(const std::vector<Reward>& rewards) override {
        calls.push_back("ShowLevelGift");
        giftShown = rewards;
        gemsWhenGiftShown = DataManager::Gems()->Value();
    }
    void ShowDailyReward() override { calls.push_back("ShowDailyReward"); }
    void ShowUpgradeView(const std::string& key) override { calls.push_back("ShowUpgradeView:" + key); }
    void ShowHotelComplete(const std::string& description, std::function<void()> onClose) override {
        calls.push_back("ShowHotelComplete:" + description);
        hotelCompleteClose = std::move(onClose);
    }
    void ShowComingSoon() override { calls.push_back("ShowComingSoon"); }

private:
    template <typename T>
    struct Tag {
        using type = T;
    };
    template <typename F>
    void ForEach(F f) {
        f(static_cast<IMapManager*>(this), Tag<IMapManager>{});
        f(static_cast<ISoundManager*>(this), Tag<ISoundManager>{});
        f(static_cast<IUpgradeManager*>(this), Tag<IUpgradeManager>{});
        f(static_cast<ITutorialManager*>(this), Tag<ITutorialManager>{});
        f(static_cast<IOfferManager*>(this), Tag<IOfferManager>{});
        f(static_cast<IDailyRewardManager*>(this), Tag<IDailyRewardManager>{});
        f(static_cast<IAchievementManager*>(this), Tag<IAchievementManager>{});
        f(static_cast<ILevelManager*>(this), Tag<ILevelManager>{});
        f(static_cast<IBoosterManager*>(this), Tag<IBoosterManager>{});
        f(static_cast<ICustomerManager*>(this), Tag<ICustomerManager>{});
        f(static_cast<IStationEffects*>(this), Tag<IStationEffects>{});
        f(static_cast<IAnalytics*>(this), Tag<IAnalytics>{});
        f(static_cast<IGameScreens*>(this), Tag<IGameScreens>{});
    }
    bool Answer(const char* name, bool answer) const {
        calls.push_back(name);
        return answer;
    }
};

// Three hotels of one world: Hotel-1 (3 levels, then Hotel-2), Hotel-2 (the
// last hotel) and Hotel-3 (its next hotel is not one the world knows).
class FlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
        folder = new test::TempFolder();
        const char* currencies[][2] = {
            {"Coin", R"({"key": "Coins", "defaultValue": 500})"},
            {"Gems", R"({"key": "Gems", "defaultValue": 25})"},
            {"Lives", R"({"key": "Lives", "defaultValue": 5, "unitTimeUpdateInSeconds": 1800})"},
            {"SuperBoot", R"({"key": "SuperBoot", "defaultValue": 0})"},
            {"SuperMachine", R"({"key": "SuperMachine", "defaultValue": 0})"},
            {"DoubleCoin", R"({"key": "DoubleCoin", "defaultValue": 0})"},
            {"MagicWand", R"({"key": "MagicWand", "defaultValue": 0})"},
            {"Lollipop", R"({"key": "Lollipop", "defaultValue": 0})"},
            {"LevelCurrency",
             R"({"key": "UniqueLevel", "defaultValue": 0, "levelSize": [["Hotel-1", 3], ["Hotel-2", 2], ["Hotel-3", 1]]})"},
        };
        for (const auto& [name, json] : currencies) folder->Write(std::string("Currencies/") + name, json);
        folder->Write("World/WorldData", R"({"worldMapping": {"World-1": [
            {"hotelId": "Hotel-1", "hotelName": "Sunny Inn", "freeCoinSize": 100, "totalLevelSize": 3},
            {"hotelId": "Hotel-2", "hotelName": "Seaside Lodge", "freeCoinSize": 150, "totalLevelSize": 2},
            {"hotelId": "Hotel-3", "hotelName": "Hill Hut", "freeCoinSize": 50, "totalLevelSize": 1}]}})");
        const std::string level = R"({"levelType": "Coin", "targetValue": 100, "levelTimeInSeconds": 90})";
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
        previousStore_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store);
        DateTime::SetLocalOffsetProvider([](int64_t) { return TimeSpan(0, 1, 0, 0); });
        Clock::SetSource(std::make_shared<FakeClock>(DateTime(2024, 6, 1, 9, 30, 0, DateTimeKind::Local)));
        previousFilter_ = Log::Filter();
        fakes.Register();
        world = std::make_unique<World>(folder->Root());
        GameplayManager::OnMapLoad.RegisterEvent(Action<int>(this, "map", [this](int i) { mapLoads.push_back(i); }));
        GameplayManager::OnLevelStart.RegisterEvent(
            Action<int>(this, "start", [this](int i) { levelStarts.push_back(i); }));
        GameplayManager::OnGameStart.RegisterEvent(
            Action<>(this, "game", [this] { fakes.calls.push_back("OnGameStart"); }));
        GameplayManager::OnGameStateChange.RegisterEvent(
            Action<GameState>(this, "state", [this](GameState s) { states.push_back(s); }));
    }

    void TearDown() override {
        world.reset();
        fakes.Unregister();
        Log::SetFilter(previousFilter_);
        Clock::ResetSource();
        DateTime::SetLocalOffsetProvider(nullptr);
        PlayerPrefsHelper::SetStore(previousStore_);
    }

    // Saved progress of a hotel from an earlier session.
    void Progress(const std::string& hotel, const std::string& record) {
        store.SetString(hotel, record);
        PlayerPrefsHelper::SetStore(&store);
    }

    // Loads the hotel's scene and runs its first frame (scene start).
    GameplayManager* Open(const std::string& hotel) {
        EXPECT_TRUE(world->LoadScene(hotel));
        Step(1);
        GameplayManager* gameplay = GameplayManager::Instance();
        EXPECT_NE(gameplay, nullptr);
        return gameplay;
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }

    static int Gems() { return DataManager::Gems()->Value(); }
    static int Lives() { return DataManager::Lives()->Value(); }

    static inline test::TempFolder* folder = nullptr;
    MemoryStore store;
    FakeManagers fakes;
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
    EXPECT_EQ(gameplay->CurrentLevel(), &gameplay->GetHotelDataConfig()->levels[1]);
    EXPECT_EQ(fakes.Only({"LoadMap:Map-1", "ResumeUpgradeTimer", "StartFirstTimeTutorial", "PlayMapMusic",
                          "ShowMapView", "ShowMapObject", "GivePendingUpgrade"}),
              (std::vector<std::string>{"LoadMap:Map-1", "ResumeUpgradeTimer", "StartFirstTimeTutorial", "PlayMapMusic",
                                        "ShowMapView", "ShowMapObject", "GivePendingUpgrade"}));
    EXPECT_EQ(mapLoads, std::vector<int>{1});
    EXPECT_TRUE(DataManager::GetWorldData()->IsHotelOpen("Hotel-1"));
    EXPECT_EQ(DataManager::GetLevelCurrency()->PlayedLevelMap().at("Hotel-1"), 1);
    EXPECT_FALSE(gameplay->IsGameStarted);
}

TEST_F(FlowTest, AGiftBeatsEveryOtherPopupAndIsPaidBeforeItIsShown) {
    Progress("Hotel-1", R"({"levelIndex": 1, "extraLevelIndex": 1})");  // level 0 won: gift key 0
    fakes.dailyAvailable = true;
    fakes.offerShows = true;
    const int gems = 25;
    Open("Hotel-1");
    EXPECT_EQ(fakes.Count("ShowLevelGift"), 1);
    ASSERT_EQ(fakes.giftShown.size(), 1u);
    EXPECT_EQ(fakes.giftShown[0].rewardType, RewardType::Gems);
    EXPECT_EQ(fakes.gemsWhenGiftShown, gems + 5);
    for (const char* never : {"IsTutorialRunning", "ShowOffer", "IsDailyRewardAvailable", "ShowDailyReward"}) {
        EXPECT_FALSE(fakes.Called(never)) << never;
    }
    Step(16);
    EXPECT_FALSE(fakes.Called("ShowCompletedAchievementNotice"));

    fakes.calls.clear();
    GameplayManager::Instance()->ShowMap(true);
    EXPECT_FALSE(fakes.Called("ShowLevelGift")) << "paid once";
    EXPECT_TRUE(fakes.Called("ShowOffer"));
}

TEST_F(FlowTest, MapPopupsFollowTheirPriority) {
    struct Case {
        const char* name;
        bool tutorialRunning, offerShows, deliveryAvailable, dailyAvailable, lastLevelFailed;
        int levelIndex;
        std::string recommendedKey;
        std::vector<std::string> expected;  // popup calls, in order
    };
    const std::vector<std::string> watched = {
        "IsTutorialRunning", "ShowOffer",        "IsUpgradeDeliveryAvailable", "IsDailyRewardAvailable",
        "ShowDailyReward",   "ShowUpgradeView:", "ShowUpgradeView:Desk",       "ShowCompletedAchievementNotice"};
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
        store.DeleteAll();
        // No gift is due: the only one was paid already.
        Progress("Hotel-1", "{\"levelIndex\": " + std::to_string(c.levelIndex) +
                                ", \"extraLevelIndex\": " + std::to_string(c.levelIndex) + ", \"claimRewardId\": [0]}");
        fakes.calls.clear();
        fakes.tutorialRunning = c.tutorialRunning;
        fakes.offerShows = c.offerShows;
        fakes.deliveryAvailable = c.deliveryAvailable;
        fakes.dailyAvailable = c.dailyAvailable;
        fakes.lastLevelFailed = c.lastLevelFailed;
        fakes.recommendedKey = c.recommendedKey;
        Open("Hotel-1");
        Step(7);  // 1 s of game time with the start frame
        EXPECT_FALSE(fakes.Called("ShowCompletedAchievementNotice")) << "not before 1 s";
        Step(1);
        EXPECT_EQ(fakes.Only(watched), c.expected);
    }
}

TEST_F(FlowTest, FirstStartWithADueTutorialShowsTheMapWithoutPopups) {
    Progress("Hotel-1", R"({"levelIndex": 1, "extraLevelIndex": 1})");  // a gift would be due
    fakes.tutorialStarts = true;
    fakes.dailyAvailable = true;
    Open("Hotel-1");
    Step(16);
    EXPECT_TRUE(fakes.Called("ShowMapView"));
    EXPECT_EQ(mapLoads.size(), 1u);
    for (const char* never : {"ShowLevelGift", "IsTutorialRunning", "IsDailyRewardAvailable", "ShowDailyReward",
                              "ShowCompletedAchievementNotice"}) {
        EXPECT_FALSE(fakes.Called(never)) << never;
    }
    EXPECT_TRUE(fakes.Called("GivePendingUpgrade"));
}

TEST_F(FlowTest, StartLevelTakesALifeAndOpensPlayThreeSecondsLater) {
    GameplayManager* gameplay = Open("Hotel-1");
    Step(8);  // the map's achievement notice is out of the way
    fakes.superBoot = true;
    fakes.doubleCoin = true;
    fakes.calls.clear();
    gameplay->StartLevel();
    EXPECT_EQ(fakes.calls,
              (std::vector<std::string>{"LoadLevel", "PlayLevelMusic", "HideMapView", "HideMapObject",
                                        "ClearNewUpgrade", "LogFirstLevelEntry:Hotel-1:0", "ShowLoading"}));
    EXPECT_EQ(Lives(), 5) << "not before the loading is over";
    EXPECT_TRUE(gameplay->GetHotelDataConfig()->IsLevelPlayed());

    fakes.calls.clear();
    fakes.FinishLoading();
    EXPECT_EQ(fakes.calls,
              (std::vector<std::string>{"HideMapView", "ShowGoalInfo", "ShowGamePlay", "ReduceUsedBooster",
                                        "ReportAchievement:LikeTheWind:1", "ReportAchievement:DoubleIncome:1"}));
    EXPECT_EQ(levelStarts, std::vector<int>{0});
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_TRUE(gameplay->IsGameGoingOn());
    EXPECT_EQ(Lives(), 4);

    fakes.calls.clear();
    Step(23);
    EXPECT_EQ(fakes.calls, std::vector<std::string>{});
    Step(1);  // 3 s
    EXPECT_EQ(fakes.calls,
              (std::vector<std::string>{"StartTimer", "OnGameStart", "UpdateOffer", "StartSendingCustomer"}));

    fakes.calls.clear();
    gameplay->StartLevel();
    EXPECT_FALSE(fakes.Called("LogFirstLevelEntry:Hotel-1:0")) << "only the first entry is reported";
}

TEST_F(FlowTest, WithoutScreensTheLevelStartsAtOnceUnlessAnUpgradeEffectIsPlaying) {
    GameplayManager* gameplay = Open("Hotel-1");
    Presence<IGameScreens>::Clear(&fakes);
    gameplay->StartLevel();
    EXPECT_TRUE(gameplay->IsGameStarted) << "headless: the loading completes at once";
    EXPECT_EQ(Lives(), 4);

    fakes.effectPlaying = true;
    gameplay->StartLevel();
    EXPECT_FALSE(gameplay->IsGameStarted);
    Step(15);
    EXPECT_FALSE(gameplay->IsGameStarted);
    Step(1);  // 2 s
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_EQ(Lives(), 3);
}

TEST_F(FlowTest, UnlimitedLivesAreNotTaken) {
    GameplayManager* gameplay = Open("Hotel-1");
    DataManager::Lives()->AddInfinite(600);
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
    fakes.calls.clear();
    Step(40);
    EXPECT_FALSE(fakes.Called("StartTimer")) << "the countdown to play waits while paused";

    gameplay->ResumeGame();
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_TRUE(gameplay->IsGameGoingOn());
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Pause, GameState::Running}));
    Step(24);
    EXPECT_TRUE(fakes.Called("StartTimer"));

    gameplay->PauseGame();
    gameplay->ResetGame();
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_FALSE(gameplay->IsGameStarted);
    EXPECT_FALSE(gameplay->IsGamePause);
    EXPECT_EQ(states.size(), 3u) << "a reset raises nothing";
}

TEST_F(FlowTest, SecondChancesAndRetry) {
    GameplayManager* gameplay = Open("Hotel-1");
    gameplay->PauseGame();
    gameplay->IsGameStarted = false;
    fakes.calls.clear();
    gameplay->ResumeGameWithBooster();
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"ShowGamePlay", "ResetAllCustomerTimer"}));
    EXPECT_TRUE(gameplay->IsGameGoingOn());
    EXPECT_EQ(Time::TimeScale(), 1.0);

    gameplay->PauseGame();
    gameplay->IsGameStarted = false;
    fakes.calls.clear();
    gameplay->StartWithExtraTimeAndCustomer();
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"ShowGamePlay", "StartExtraTimer", "OnGameStart",
                                                     "StartSendingExtraCustomer"}));
    EXPECT_TRUE(gameplay->IsGameGoingOn());

    fakes.calls.clear();
    gameplay->LoadSameLevel();
    EXPECT_EQ(fakes.Only({"ShowLoading", "LoadLevel", "ShowGamePlay"}),
              (std::vector<std::string>{"ShowLoading", "LoadLevel"}));
    EXPECT_FALSE(gameplay->IsGameStarted);
    Step(1);  // 0.1 s
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(FlowTest, LastHotelShowsComingSoonOnceAndPaysTenGemsOnce) {
    Progress("Hotel-2", R"({"levelIndex": 1, "extraLevelIndex": 2})");
    GameplayManager* gameplay = Open("Hotel-2");
    EXPECT_EQ(fakes.Count("ShowComingSoon"), 1);
    EXPECT_EQ(Gems(), 25 + 10);
    EXPECT_TRUE(gameplay->GetHotelDataConfig()->isHotelCompleteRewardClaimed);

    gameplay->ShowMap(true);
    EXPECT_EQ(fakes.Count("ShowComingSoon"), 1);
    EXPECT_EQ(Gems(), 35);

    PlayerPrefsHelper::SetStore(&store);  // the saved record, not the memory, decides
    Open("Hotel-2");
    EXPECT_EQ(fakes.Count("ShowComingSoon"), 1);
    EXPECT_FALSE(fakes.Called("ShowHotelComplete:"));
    EXPECT_EQ(Gems(), 35);
}

TEST_F(FlowTest, HotelCompleteReturnsUntilTheNextHotelHasBeenOpened) {
    const std::string screen = "ShowHotelComplete:On to the beach!";
    Progress("Hotel-1", R"({"levelIndex": 2, "extraLevelIndex": 2})");  // the last level still to win
    Open("Hotel-1");
    EXPECT_FALSE(fakes.Called(screen));
    EXPECT_EQ(Gems(), 25);

    Progress("Hotel-1", R"({"levelIndex": 2, "extraLevelIndex": 3})");
    GameplayManager* gameplay = Open("Hotel-1");
    EXPECT_EQ(fakes.Count(screen), 1);
    EXPECT_EQ(Gems(), 35);

    gameplay->ShowMap(true);
    gameplay->ShowMap(false);
    EXPECT_EQ(fakes.Count(screen), 3) << "every return to the map";
    EXPECT_EQ(Gems(), 35) << "paid once";

    ASSERT_TRUE(fakes.hotelCompleteClose);
    fakes.hotelCompleteClose();
    EXPECT_EQ(DataManager::LastPlayedHotel(), "Hotel-2");
    Step(1);
    EXPECT_EQ(world->SceneName(), "Hotel-2");
    EXPECT_TRUE(DataManager::GetWorldData()->IsHotelOpen("Hotel-2"));

    Open("Hotel-1");
    EXPECT_EQ(fakes.Count(screen), 3) << "the next hotel is open now";
}

TEST_F(FlowTest, LoadNextHotelWithAnUnknownSceneLogsAndStays) {
    GameplayManager* gameplay = Open("Hotel-3");
    LogCapture log;
    gameplay->LoadNextHotel();
    Step(1);
    EXPECT_TRUE(log.Contains("No Scene Found : Hotel-9")) << log.Text();
    EXPECT_EQ(world->SceneName(), "Hotel-3");
    EXPECT_EQ(GameplayManager::Instance(), gameplay);
    EXPECT_FALSE(store.HasKey("LastPlayedHotel"));
}

TEST_F(FlowTest, ChangeLevelDebugNeedsTheDebugSwitchAndSavesNothing) {
    GameplayManager* gameplay = Open("Hotel-1");
    gameplay->ChangeLevelDebug(2);
    EXPECT_EQ(gameplay->LevelIndex(), 0);

    DataManager::Instance()->IsDebugEnable = true;
    const std::string saved = store.GetString("Hotel-1", "");
    gameplay->ChangeLevelDebug(2);
    EXPECT_EQ(gameplay->LevelIndex(), 2);
    EXPECT_EQ(gameplay->CurrentLevel(), &gameplay->GetHotelDataConfig()->levels[2]);
    gameplay->ChangeLevelDebug(3);
    EXPECT_EQ(gameplay->LevelIndex(), 2) << "past the last level";
    EXPECT_EQ(store.GetString("Hotel-1", ""), saved);
}

TEST_F(FlowTest, LeavingTheSceneClearsTheFlowEvents) {
    Open("Hotel-1");
    ASSERT_GT(GameplayManager::OnMapLoad.Count(), 0u);
    world->LoadScene("Hotel-2");
    EXPECT_EQ(GameplayManager::OnMapLoad.Count(), 0u);
    EXPECT_EQ(GameplayManager::OnLevelStart.Count(), 0u);
    EXPECT_EQ(GameplayManager::OnGameStateChange.Count(), 0u);
    EXPECT_EQ(GameplayManager::OnGameStart.Count(), 0u);
    EXPECT_EQ(GameplayManager::OnLevelWin.Count(), 0u);
    EXPECT_EQ(GameplayManager::OnLevelLoss.Count(), 0u);
}

}  // namespace
}  // namespace bellhop
