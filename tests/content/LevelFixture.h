#pragma once
// A small hotel for the level-run tests: a temporary data folder with the
// currencies, a three-level hotel and its scene (game flow, level manager,
// booster manager, empty floor managers), an in-memory store, and fakes for
// the guests, the HUD, the screens, sound, effects, analytics, achievements
// and the other features not built yet. No floor is built: the "guests" are the test's own calls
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
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "support/LevelRunServices.h"
#include "support/SavedGameEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestCurrencies.h"

namespace bellhop::test {

// Public throughout: table-driven tests hand the fixture to their cases.
class LevelFixture : public ::testing::Test {
public:
    static constexpr double kFrame = 0.125;  // exact in binary: waits end on a known frame
    static constexpr const char* kHotel = "Hotel-1";

    static void SetUpTestSuite() {
        RegisterAllComponents();
        folder = new TempFolder();
        WriteCurrencies(*folder, R"([["Hotel-1", 3]])",
                        {.superBoot = 2, .superMachine = 2, .doubleCoin = 2, .magicWand = 1, .lollipop = 2});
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
        NewWorld();
    }

    // A fresh world over the same data; the store is kept unless cleared.
    void NewWorld(bool clearStore = false) {
        world.reset();
        if (clearStore) PlayerPrefsHelper::DeleteAllKey();
        fakes.calls.Clear();
        fakes.hud.timerTexts.clear();
        fakes.hud.targetValues.clear();
        world = std::make_unique<World>(folder->Root());
        // The scene brings the level run itself and the floor's station registry.
        fakes.Register(*world, {typeid(ILevelManager), typeid(IBoosterManager), typeid(IStationEffects)});
    }

    void TearDown() override { world.reset(); }

    // Loads the hotel scene and runs its first frame.
    void Open() {
        ASSERT_TRUE(world->LoadScene(kHotel));
        GameFlowEvents& events = world->SceneLocal<GameFlowEvents>();
        events.onLevelWin.RegisterEvent(Action<>(this, "win", [this] { fakes.calls.Add("OnLevelWin"); }));
        events.onLevelLoss.RegisterEvent(Action<>(this, "loss", [this] { fakes.calls.Add("OnLevelLoss"); }));
        Step(1);
        gameplay = world->Services().Require<GameplayManager>("LevelFixture");
        levels = world->Services().Require<LevelManager>("LevelFixture");
        boosters = world->Services().Require<BoosterManager>("LevelFixture");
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
        fakes.screens.FinishLoading();
        for (int i = 0; i < 40 && !levels->IsTimerRunning(); ++i) Step(1);
        ASSERT_TRUE(levels->IsTimerRunning());
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }
    // Whole frames covering `seconds`, plus one.
    void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }

    // What the guests report.
    ILevelManager* LevelRun() const { return world->Services().Require<ILevelManager>("LevelFixture"); }
    void Pay(LevelType type, int amount) const { LevelRun()->OnConstraintValueChange(type, amount); }
    void GuestsOver() const { LevelRun()->OnCustomerFinish(); }

    DataManager* Data() const { return world->Services().Require<DataManager>("LevelFixture"); }
    int Coins() const { return Data()->Coin()->Value(); }
    int Gems() const { return Data()->Gems()->Value(); }
    int Lives() const { return Data()->Lives()->Value(); }
    // The hotel record in the store (nothing before the first save); the
    // game's first hotel, so the overall player level starts at 0.
    bool Saved() { return env.store.HasKey(kHotel); }

    static inline TempFolder* folder = nullptr;
    SavedGameEnvironment env;
    // Every outside manager the level run talks to; calls are recorded by name
    // (with their arguments after colons).
    LevelRunServices fakes;
    std::unique_ptr<World> world;
    GameplayManager* gameplay = nullptr;
    LevelManager* levels = nullptr;
    BoosterManager* boosters = nullptr;
};

}  // namespace bellhop::test
