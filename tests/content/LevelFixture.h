#pragma once
// A small hotel for the level-run tests: a temporary data folder with the
// currencies, a three-level hotel and its scene (game flow, level manager,
// booster manager, empty floor managers), an in-memory store, and fakes for
// the guests, the HUD, the screens, sound, effects, analytics and
// achievements. No floor is built: the "guests" are the test's own calls
// reporting payments and the end of the guest list, as real guests do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "core/Extension.h"
#include "core/OptionalManagers.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "support/SavedGameEnvironment.h"
#include "support/TempFolder.h"

namespace bellhop::test {

// Every outside manager the level run talks to; calls are recorded by name
// (with their arguments after colons).
class LevelFakes final : public ICustomerManager,
                         public IGamePlayView,
                         public IGameScreens,
                         public IAchievementManager,
                         public ISoundManager,
                         public IEffects,
                         public IAnalytics {
public:
    std::vector<std::string> calls;
    std::vector<std::string> timerTexts;
    std::vector<std::pair<float, int>> targetValues;
    float timerFill = -1.0f;
    std::function<void()> pendingLoading;

    void Register() {
        Presence<ICustomerManager>::Set(this);
        Presence<IGamePlayView>::Set(this);
        Presence<IGameScreens>::Set(this);
        Presence<IAchievementManager>::Set(this);
        Presence<ISoundManager>::Set(this);
        Presence<IEffects>::Set(this);
        Presence<IAnalytics>::Set(this);
    }
    void Unregister() {
        Presence<ICustomerManager>::Clear(this);
        Presence<IGamePlayView>::Clear(this);
        Presence<IGameScreens>::Clear(this);
        Presence<IAchievementManager>::Clear(this);
        Presence<ISoundManager>::Clear(this);
        Presence<IEffects>::Clear(this);
        Presence<IAnalytics>::Clear(this);
    }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // The calls that start with one of `prefixes`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> picked;
        for (const std::string& call : calls) {
            for (const std::string& prefix : prefixes) {
                if (call.rfind(prefix, 0) == 0) {
                    picked.push_back(call);
                    break;
                }
            }
        }
        return picked;
    }
    void FinishLoading() {
        auto done = std::move(pendingLoading);
        pendingLoading = nullptr;
        ASSERT_TRUE(done) << "no loading screen is open";
        done();
    }

    // ICustomerManager
    void StartSendingCustomer() override { calls.push_back("StartSendingCustomer"); }
    void StartSendingExtraCustomer() override { calls.push_back("StartSendingExtraCustomer"); }
    void ResetAllCustomerTimer() override { calls.push_back("ResetAllCustomerTimer"); }
    void SpawnCustomer() override { calls.push_back("SpawnCustomer"); }
    void RemoveAllCustomer() override { calls.push_back("RemoveAllCustomer"); }
    void GiveLollipopToCustomer() override { calls.push_back("GiveLollipopToCustomer"); }
    // IGamePlayView
    void SetGamePlayDetail(const LevelConfig& level) override {
        calls.push_back("SetGamePlayDetail:" + std::to_string(level.targetValue));
    }
    void SetTimerText(const std::string& text) override { timerTexts.push_back(text); }
    void SetTimerFill(float fillAmount, Color) override { timerFill = fillAmount; }
    void SetTargetValues(float fillAmount, int archiveValue) override {
        targetValues.emplace_back(fillAmount, archiveValue);
    }
    // IGameScreens
    void ShowMapView() override {}
    void HideMapView() override {}
    void ShowLoading(std::function<void()> onComplete) override { pendingLoading = std::move(onComplete); }
    void ShowGoalInfo() override {}
    void ShowGamePlay() override { calls.push_back("ShowGamePlay"); }
    void ShowLevelGift(const std::vector<Reward>&) override {}
    void ShowDailyReward() override {}
    void ShowUpgradeView(const std::string&) override {}
    void ShowHotelComplete(const std::string&, std::function<void()>) override {}
    void ShowComingSoon() override {}
    void ShowObjectiveMessage(const std::string& message, const std::string& icon) override {
        calls.push_back("ShowObjectiveMessage:" + message + ":" + icon);
    }
    void HideObjectiveMessage() override { calls.push_back("HideObjectiveMessage"); }
    void ShowCustomerOverTimesUp(const std::string& title) override {
        calls.push_back("ShowCustomerOverTimesUp:" + title);
    }
    void ShowConstraintFail(const std::string& title) override { calls.push_back("ShowConstraintFail:" + title); }
    void ShowLevelComplete() override { calls.push_back("ShowLevelComplete"); }
    void ShowBoosterPurchase(RewardType type) override {
        calls.push_back("ShowBoosterPurchase:" + std::string(EnumName(type)));
    }
    // IAchievementManager
    void ReportAchievement(const std::string& id, int amount) override {
        calls.push_back("ReportAchievement:" + id + ":" + std::to_string(amount));
    }
    void ShowCompletedAchievementNotice() override {}
    // ISoundManager
    void PlayMapMusic() override {}
    void PlayLevelMusic() override {}
    void PlayOneShot(const std::string& eventName) override { calls.push_back("PlayOneShot:" + eventName); }
    // IEffects
    void ShowGreenIndicator(GameObject*, Vec2) override {}
    void ShowLikeMessage(GameObject* guest) override { calls.push_back("ShowLikeMessage:" + guest->Name()); }
    void ShowSmileMessage(GameObject* guest) override { calls.push_back("ShowSmileMessage:" + guest->Name()); }
    void PlayMagicWandEffect() override { calls.push_back("PlayMagicWandEffect"); }
    void StopMagicWandEffect() override { calls.push_back("StopMagicWandEffect"); }
    // IAnalytics
    void LogFirstLevelEntry(const std::string&, int) override {}
    void LogLevelFail() override { calls.push_back("LogLevelFail"); }
    void LogLevelSuccess() override { calls.push_back("LogLevelSuccess"); }
    void LogInGameBoosterUsed(const std::string& name) override { calls.push_back("LogInGameBoosterUsed:" + name); }
    void LogInGameBoosterClick(const std::string& name) override { calls.push_back("LogInGameBoosterClick:" + name); }
};

// Public throughout: table-driven tests hand the fixture to their cases.
class LevelFixture : public ::testing::Test {
public:
    static constexpr double kFrame = 0.125;  // exact in binary: waits end on a known frame
    static constexpr const char* kHotel = "Hotel-1";

    static void SetUpTestSuite() {
        RegisterAllComponents();
        folder = new TempFolder();
        const char* currencies[][2] = {
            {"Coin", R"({"key": "Coins", "defaultValue": 500})"},
            {"Gems", R"({"key": "Gems", "defaultValue": 25})"},
            {"Lives", R"({"key": "Lives", "defaultValue": 5, "unitTimeUpdateInSeconds": 1800})"},
            {"SuperBoot", R"({"key": "SuperBoot", "defaultValue": 2})"},
            {"SuperMachine", R"({"key": "SuperMachine", "defaultValue": 2})"},
            {"DoubleCoin", R"({"key": "DoubleCoin", "defaultValue": 2})"},
            {"MagicWand", R"({"key": "MagicWand", "defaultValue": 1})"},
            {"Lollipop", R"({"key": "Lollipop", "defaultValue": 2})"},
            {"LevelCurrency", R"({"key": "UniqueLevel", "defaultValue": 0, "levelSize": [["Hotel-1", 3]]})"},
        };
        for (const auto& [name, json] : currencies) folder->Write(std::string("Currencies/") + name, json);
        folder->Write("World/WorldData", R"({"worldMapping": {"World-1": [
            {"hotelId": "Hotel-1", "hotelName": "Test Inn", "freeCoinSize": 100, "totalLevelSize": 3}]}})");
        folder->Write("Boosters/BoosterPurchaseConfig", R"({"details": {
            "Lollipop": {"title": "Lollipop", "detail": "Patience for all", "priceInGems": 15}}})");
        // Two guests per level, told apart by their check-in wait.
        const std::string level = R"({"levelType": "Coin", "targetValue": 100, "levelTimeInSeconds": 90,
            "customers": [{"checkinWaitInSeconds": 1, "roomType": "RoomA"},
                          {"checkinWaitInSeconds": 2, "roomType": "RoomA"}]})";
        folder->Write(HotelDataConfig::ResourcePath(kHotel), R"({"hotelName": "Hotel-1", "mapName": "Map-1",
            "levels": [)" + level + "," + level + "," + level + "]}");
        folder->Write("scenes/Hotel-1", R"({"objects": [
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "DataManager", "components": [{"type": "DataManager", "isLogEnable": true}]},
            {"name": "GameplayManager", "components": [{"type": "GameplayManager", "hotelName": "Hotel-1",
                "worldName": "World-1"}]},
            {"name": "LevelManager", "components": [{"type": "LevelManager",
                "levelConstrains": {"Coin": {"rewardMultiplier": 0.5}, "Like": {"rewardMultiplier": 5},
                                    "Smile": {"rewardMultiplier": 4}, "Room": {"rewardMultiplier": 8},
                                    "RoomType": {"rewardMultiplier": 10}},
                "constrainUnlockMapping": {"Coin": 0, "Like": 0, "Smile": 0, "Room": 0, "RoomType": 0},
                "levelCompleteSFX": "Win", "levelFailedSFX": "Lose",
                "levelSpriteConfig": {"sprites": {"Coin": "coin.svg", "Like": "like.svg"},
                    "noTrash": "no_trash.svg", "noOrder": "no_order.svg", "noRoom": "no_room.svg"}}]},
            {"name": "BoosterManager", "components": [{"type": "BoosterManager",
                "boosterUnlock": {"DoubleCoin": 0, "SuperBoot": 0, "SuperMachine": 3, "MagicWand": 0, "Lollipop": 0},
                "magicWandSFX": "Wand", "lollipopSFX": "Pop"}]},
            {"name": "PathManager", "components": [{"type": "PathManager"}]},
            {"name": "RoomManager", "components": [{"type": "RoomManager"}]},
            {"name": "CharacterManager", "components": [{"type": "CharacterManager"}]}]})");
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    void SetUp() override {
        Random::SeedGlobal(7);
        fakes.Register();
        NewWorld();
    }

    // A fresh world over the same data; the store is kept unless cleared.
    void NewWorld(bool clearStore = false) {
        world.reset();
        if (clearStore) PlayerPrefsHelper::DeleteAllKey();
        fakes.calls.clear();
        fakes.timerTexts.clear();
        fakes.targetValues.clear();
        world = std::make_unique<World>(folder->Root());
        GameplayManager::OnLevelWin.RegisterEvent(
            Action<>(this, "win", [this] { fakes.calls.push_back("OnLevelWin"); }));
        GameplayManager::OnLevelLoss.RegisterEvent(
            Action<>(this, "loss", [this] { fakes.calls.push_back("OnLevelLoss"); }));
    }

    void TearDown() override {
        world.reset();
        fakes.Unregister();
        Extension::SetSuperMachineQuery({});
    }

    // Loads the hotel scene and runs its first frame.
    void Open() {
        ASSERT_TRUE(world->LoadScene(kHotel));
        Step(1);
        gameplay = GameplayManager::Instance();
        levels = LevelManager::Instance();
        boosters = BoosterManager::Instance();
        ASSERT_NE(gameplay, nullptr);
        ASSERT_NE(levels, nullptr);
        ASSERT_NE(boosters, nullptr);
        ASSERT_NE(gameplay->GetHotelDataConfig(), nullptr);
    }

    // The level about to be played, to shape before Play().
    LevelConfig& Level() {
        HotelDataConfig* hotel = gameplay->GetHotelDataConfig();
        return hotel->levels[static_cast<size_t>(hotel->levelIndex)];
    }

    // The level-start screen's play: loading, then play, then the 3 s until the timer starts.
    // Returns in the frame the level timer starts.
    void Play() {
        gameplay->StartLevel();
        fakes.FinishLoading();
        for (int i = 0; i < 40 && !levels->IsTimerRunning(); ++i) Step(1);
        ASSERT_TRUE(levels->IsTimerRunning());
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    // Whole frames covering `seconds`, plus one.
    void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

    // What the guests report.
    static void Pay(LevelType type, int amount) {
        Presence<ILevelManager>::Get()->OnConstraintValueChange(type, amount);
    }
    static void GuestsOver() { Presence<ILevelManager>::Get()->OnCustomerFinish(); }

    static int Coins() { return DataManager::Coin()->Value(); }
    static int Gems() { return DataManager::Gems()->Value(); }
    static int Lives() { return DataManager::Lives()->Value(); }
    // The hotel record in the store (nothing before the first save); the
    // game's first hotel, so the overall player level starts at 0.
    bool Saved() { return env.store.HasKey(kHotel); }

    static inline TempFolder* folder = nullptr;
    SavedGameEnvironment env;
    LevelFakes fakes;
    std::unique_ptr<World> world;
    GameplayManager* gameplay = nullptr;
    LevelManager* levels = nullptr;
    BoosterManager* boosters = nullptr;
};

}  // namespace bellhop::test
