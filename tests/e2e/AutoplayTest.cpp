// Whole levels played the way a person plays them: taps on the floor only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameComponents.h"
#include "app/RunOutcome.h"
#include "app/RunWatcher.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/App.h"
#include "platform/InputReplay.h"
#include "platform/KeyValueStore.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

AutoplayOptions Options() {
    AutoplayOptions options;
    options.dataFolder = BELLHOP_TEST_DATA_DIR;
    options.seed = 1;
    return options;
}

// Every shipped level can be won by a reasonable player, and the margin over
// the target shrinks as a hotel goes on.
TEST(Autoplay, EveryShippedLevelIsWinnableAndGetsHarder) {
    RegisterAllComponents();
    Autoplayer player(Options());
    const std::vector<std::string> hotels = player.Hotels();
    ASSERT_GE(hotels.size(), 2u);
    for (const std::string& hotel : hotels) {
        const std::vector<AutoplayLevelResult> results = player.PlayHotel(hotel);
        ASSERT_EQ(static_cast<int>(results.size()), player.LevelCount(hotel)) << hotel;
        std::vector<double> margins;
        for (const AutoplayLevelResult& result : results) {
            EXPECT_TRUE(result.won) << result.ToJsonLine();
            EXPECT_FALSE(result.constraintBroken) << result.ToJsonLine();
            EXPECT_GT(result.taps, 0) << result.ToJsonLine();
            if (result.target > 0) margins.push_back(static_cast<double>(result.goal) / result.target);
        }
        ASSERT_GE(margins.size(), 6u);
        const size_t third = margins.size() / 3;
        double early = 0.0, late = 0.0;
        for (size_t i = 0; i < third; ++i) {
            early += margins[i];
            late += margins[margins.size() - 1 - i];
        }
        EXPECT_LT(late, early) << hotel << ": the last levels should leave less room than the first";
    }
}

// A level's recorded taps replayed by the game give the same outcome to the
// last coin, and the replay shows the guests' way from arrival to the taxi.
TEST(Autoplay, RecordedTapsReplayToTheSameCoinWithScreenshotsAlongTheWay) {
    RegisterAllComponents();
    test::TempFolder folder;
    AutoplayOptions options = Options();
    options.record = folder.Root() / "level1.jsonl";
    Autoplayer player(options);
    const std::vector<AutoplayLevelResult> results = player.PlayHotel("Hotel-1", 1, 1);
    ASSERT_EQ(results.size(), 1u);
    const AutoplayLevelResult& played = results.front();
    ASSERT_TRUE(played.won) << played.ToJsonLine();

    std::string error;
    std::optional<ReplayScript> script = LoadReplay(*options.record, error);
    ASSERT_TRUE(script) << error;
    ASSERT_FALSE(script->entries.empty());
    // Screenshots of the level-start screen, through the stay and of the level-complete screen.
    const std::vector<uint64_t> shots{20, played.frames / 4, played.frames / 2, played.frames * 3 / 4, played.frames};
    for (size_t i = 0; i < shots.size(); ++i) {
        ReplayEntry entry{shots[i], ReplayScreenshot{"shot-" + std::to_string(i) + ".png"}};
        auto at = std::upper_bound(script->entries.begin(), script->entries.end(), entry.frame,
                                   [](uint64_t frame, const ReplayEntry& e) { return frame < e.frame; });
        script->entries.insert(at, entry);
    }

    AppOptions app;
    app.headless = true;
    app.dataFolder = BELLHOP_TEST_DATA_DIR;
    app.saveFolder = folder.Root() / "save";
    app.shotsFolder = folder.Root();
    app.scene = script->setup.scene;
    app.seed = script->setup.seed;
    App game(app);
    game.SetReplay(*script);
    game.onStoreReady = [](KeyValueStore* store) { PlayerPrefsHelper::SetStore(store); };
    ASSERT_EQ(game.Run(), 0);
    EXPECT_EQ(game.GetWorld()->Time().frameCount, played.frames + 1);

    // Same coins, and the win moved the hotel on, in the replay's own save.
    EXPECT_EQ(game.Store()->GetInt("Coins", -1), played.balance);
    const std::string hotel = game.Store()->GetString("Hotel-1", "");
    ASSERT_FALSE(hotel.empty());
    EXPECT_EQ(nlohmann::json::parse(hotel).value("levelIndex", -1), 1);
    EXPECT_FALSE(std::filesystem::exists(app.saveFolder / "save.db")) << "a replay never touches the save";
    for (size_t i = 0; i < shots.size(); ++i) {
        auto size = ReadImageSize(folder.Root() / ("shot-" + std::to_string(i) + ".png"));
        ASSERT_TRUE(size) << i;
        EXPECT_EQ(size->x, 1280.0f);
    }
}

// The outcome line is the check anyone can make on a recording: the
// autoplayer's line for a level it recorded and the line of that recording
// replayed through the game are the same, for a level won and one lost, and
// agree with what the autoplayer saw of the level itself.
TEST(Autoplay, ARecordedLevelReplaysToTheSameOutcomeLine) {
    RegisterAllComponents();
    struct Case {
        const char* hotel;
        int level;
        uint64_t seed;
        double tapInterval;
        bool won;
    };
    const Case cases[] = {
        {"Hotel-2", 2, 7301, 0.25, true}, {"Hotel-1", 3, 7302, 15.0, false},  // a player this slow runs out of time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hotel) + " level " + std::to_string(c.level));
        test::TempFolder folder;
        AutoplayOptions options = Options();
        options.seed = c.seed;
        options.tapInterval = c.tapInterval;
        options.record = folder.Root() / "level.jsonl";
        Autoplayer player(options);
        const std::vector<AutoplayLevelResult> results = player.PlayHotel(c.hotel, c.level, c.level);
        ASSERT_EQ(results.size(), 1u);
        const AutoplayLevelResult& played = results.front();
        ASSERT_EQ(played.won, c.won) << played.ToJsonLine();
        ASSERT_TRUE(player.RecordedOutcome());
        const RunOutcome& recorded = *player.RecordedOutcome();
        ASSERT_EQ(recorded.levels.size(), 1u);
        const LevelOutcome& level = recorded.levels.front();
        EXPECT_EQ(level.hotel, c.hotel);
        EXPECT_EQ(level.level, c.level);
        EXPECT_EQ(level.won, played.won);
        EXPECT_EQ(level.goal, played.goal);
        EXPECT_EQ(level.coins, played.coins);
        ASSERT_FALSE(recorded.balances.empty());
        EXPECT_EQ(recorded.balances.front(), std::make_pair(std::string("coins"), played.balance));
        const auto index = std::find_if(recorded.levelIndex.begin(), recorded.levelIndex.end(),
                                        [&](const auto& entry) { return entry.first == c.hotel; });
        ASSERT_NE(index, recorded.levelIndex.end());
        EXPECT_EQ(index->second, c.won ? c.level : c.level - 1);

        std::string error;
        std::optional<ReplayScript> script = LoadReplay(*options.record, error);
        ASSERT_TRUE(script) << error;
        AppOptions app;
        app.headless = true;
        app.dataFolder = BELLHOP_TEST_DATA_DIR;
        app.saveFolder = folder.Root() / "save";
        app.scene = script->setup.scene;
        app.seed = script->setup.seed;
        const ReplayResult replayed = PlayReplay(app, *script);
        ASSERT_EQ(replayed.exitCode, 0);
        ASSERT_TRUE(replayed.outcome);
        EXPECT_EQ(replayed.outcome->ToJsonLine(), recorded.ToJsonLine());
    }
}

// Between levels the coins go on the map's upgrade screen: the fourth level's save holds the lines
// bought after the first three, every delivery taken, and nothing the screen still showed locked
// (the coffee machine opens there a level after its unlock level).
TEST(Autoplay, UpgradesAreBoughtOnTheMapAndDeliveredBeforeTheNextLevel) {
    RegisterAllComponents();
    test::TempFolder folder;
    AutoplayOptions options = Options();
    options.record = folder.Root() / "level4.jsonl";
    Autoplayer player(options);
    ASSERT_EQ(player.PlayHotel("Hotel-1", 4, 4).size(), 1u);
    std::string error;
    std::optional<ReplayScript> script = LoadReplay(*options.record, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->setup.clock.substr(0, 19), "2026-01-04T12:00:00") << "a day passes between two levels";
    const nlohmann::json& stored = script->setup.store;
    ASSERT_TRUE(stored.contains("Hotel-1"));
    const nlohmann::json hotel = nlohmann::json::parse(stored["Hotel-1"]["string"].get<std::string>());
    const nlohmann::json& upgrades = hotel["upgradeConfig"];
    EXPECT_TRUE(upgrades["upgradeTime"].empty()) << "an order still on its way: " << upgrades["upgradeTime"];
    const nlohmann::json& levels = upgrades["currentUpgrade"];
    const struct {
        const char* line;
        int level;
    } expected[] = {{"Shelf", 2}, {"Reception", 1}, {"Soap", 1}, {"Towel", 1}, {"Room", 1}, {"CoffeeMachine", 0}};
    for (const auto& line : expected) EXPECT_EQ(levels.value(line.line, -1), line.level) << line.line;
}

// Each level's sitting starts at the title, like a player's: the title's start-up brings the
// outside services up, so the analytics file beside the save holds every level played.
TEST(Autoplay, EveryLevelPlayedIsInTheAnalyticsFile) {
    RegisterAllComponents();
    test::TempFolder folder;
    AutoplayOptions options = Options();
    options.serviceFolder = folder.Root();
    Autoplayer player(options);
    const std::vector<AutoplayLevelResult> results = player.PlayHotel("Hotel-1", 1, 3);
    ASSERT_EQ(results.size(), 3u);
    std::ifstream in(folder.Root() / "analytics.jsonl");
    std::vector<std::string> entries, wins;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event.value("kind", "") != "event") continue;
        const std::string name = event.value("name", "");
        const nlohmann::json& parameters = event["parameters"];
        if (name == "LevelEntry") entries.push_back(parameters.value("LevelNo", ""));
        if (name == "LevelSuccess") wins.push_back(parameters.value("LevelNo", ""));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(wins, (std::vector<std::string>{"1", "2", "3"}));
}

}  // namespace
}  // namespace bellhop
