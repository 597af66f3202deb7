// Whole levels played the way a person plays them: taps on the floor only.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameComponents.h"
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

}  // namespace
}  // namespace bellhop
