// Runs the real program as a child process, the way a player or CI would.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SafeJson.h"
#include "platform/SqliteStore.h"
#include "support/TempFolder.h"

extern char** environ;

namespace bellhop {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Arguments go to the program as they are: no shell in between. `unset` names environment
// variables the child runs without; `set` adds "NAME=value" ones.
Outcome RunBinary(const std::string& binary, const std::vector<std::string>& arguments, const test::TempFolder& scratch,
                  const std::vector<std::string>& unset = {}, std::vector<std::string> set = {}) {
    std::vector<std::string> all{binary};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        bool dropped = false;
        for (const std::string& name : unset) dropped = dropped || text.starts_with(name + "=");
        for (const std::string& added : set)
            dropped = dropped || text.starts_with(added.substr(0, added.find('=') + 1));
        if (!dropped) env.push_back(*entry);
    }
    for (std::string& added : set) env.push_back(added.data());
    env.push_back(nullptr);

    const std::string outFile = (scratch.Root() / "stdout.txt").string();
    const std::string errFile = (scratch.Root() / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return outcome;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    outcome.out = ReadAll(outFile);
    outcome.err = ReadAll(errFile);
    return outcome;
}

Outcome RunProgram(const std::vector<std::string>& arguments, const test::TempFolder& scratch) {
    return RunBinary(BELLHOP_BINARY, arguments, scratch);
}

class ProgramTest : public ::testing::Test {
protected:
    std::string SaveFolder() const { return (scratch_.Root() / "save").string(); }
    test::TempFolder scratch_;
};

TEST_F(ProgramTest, HeadlessRunExitsCleanlyAndSaves) {
    Outcome run = RunProgram({"--headless", "--frames", "60", "--save", SaveFolder()}, scratch_);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(scratch_.Root() / "save" / "save.db"));
}

TEST_F(ProgramTest, ScreenshotIsAPictureOfTheGame) {
    const std::string shot = (scratch_.Root() / "title.png").string();
    Outcome run = RunProgram({"--screenshot", shot, "--frames", "10", "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(shot.c_str()), SDL_FreeSurface);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 1280);
    EXPECT_EQ(image->h, 720);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels(
        SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_NE(pixels, nullptr);
    std::set<Uint32> colours;
    for (int y = 0; y < pixels->h; y += 2) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; x += 2) colours.insert(row[x]);
    }
    // A flat fill or a lone rectangle has a handful; drawn art and text have thousands.
    EXPECT_GT(colours.size(), 500u);
}

TEST_F(ProgramTest, ABadFlagSaysSoInOneLine) {
    Outcome run = RunProgram({"--headless", "--frobnicate"}, scratch_);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.err, "bellhop: unknown option --frobnicate (try --help)\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(ProgramTest, AMissingValueSaysSoInOneLine) {
    Outcome run = RunProgram({"--frames"}, scratch_);
    EXPECT_NE(run.exitCode, 0);
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST_F(ProgramTest, AMissingSceneFails) {
    Outcome run =
        RunProgram({"--scene", "NoSuchScene", "--headless", "--frames", "1", "--save", SaveFolder()}, scratch_);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("No Scene Found : NoSuchScene"), std::string::npos) << run.err;
}

TEST_F(ProgramTest, HelpListsTheFlags) {
    Outcome run = RunProgram({"--help"}, scratch_);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--scene", "--data", "--save", "--seed",
                             "--size", "--fullscreen"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
    EXPECT_EQ(run.err, "");
}

// A window run with nowhere to show it would spin unseen at full speed.
TEST_F(ProgramTest, NoDisplayWithoutHeadlessSaysHowToRunAndFails) {
    Outcome run = RunBinary(BELLHOP_BINARY, {"--frames", "5", "--save", SaveFolder()}, scratch_,
                            {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("No display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// A window on SDL's offscreen video driver and its disk audio driver: what the title plays lands in the file.
// A window on SDL's offscreen driver loads the system's GL libraries and unloads them at exit,
// before a sanitizer build's leak check runs: their caches then show as leaks of no known
// library and no suppression can name them. The leak check of our own code runs in every
// other program test.
const char* const kNoLeakCheckForSystemLibraries = "LSAN_OPTIONS=detect_leaks=0";

TEST_F(ProgramTest, AWindowPlaysTheTitleMusicAndLogsWhatItPlays) {
    const std::filesystem::path raw = scratch_.Root() / "out.raw";
    const std::filesystem::path log = scratch_.Root() / "sound.txt";
    Outcome run = RunBinary(BELLHOP_BINARY, {"--frames", "240", "--save", SaveFolder(), "--sound-log", log.string()},
                            scratch_, {},
                            {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string(),
                             kNoLeakCheckForSystemLibraries});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string samples = ReadAll(raw);
    ASSERT_GT(samples.size(), 44100u) << "a second of 16-bit stereo at least";
    size_t loud = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(samples[i]) | (samples[i + 1] << 8));
        loud += sample > 256 || sample < -256 ? 1 : 0;
    }
    EXPECT_GT(loud, samples.size() / 20) << "music, not silence";
    const std::string lines = ReadAll(log);
    EXPECT_NE(lines.find("1 Fade Music 0\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("1 Play Music\n"), std::string::npos) << lines;
}

// No sound card (here: a driver that does not exist): one line, and the game runs as ever.
TEST_F(ProgramTest, AWindowWithoutASoundDeviceRunsSilentlyWithOneLine) {
    Outcome run =
        RunBinary(BELLHOP_BINARY, {"--frames", "30", "--save", SaveFolder()}, scratch_, {},
                  {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=no-such-driver", kNoLeakCheckForSystemLibraries});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const size_t first = run.err.find("No sound device");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("No sound device", first + 1), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(scratch_.Root() / "save" / "save.db"));
}

// The sound of an autoplayed level, in the order it was played, each world under its heading.
TEST_F(ProgramTest, TheAutoplayersSoundLogFollowsItsPlayInOrder) {
    const std::filesystem::path log = scratch_.Root() / "sound.txt";
    Outcome run = RunBinary(BELLHOP_AUTOPLAY_BINARY,
                            {"--hotel", "Hotel-1", "--level", "1", "--sound-log", log.string()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream in(log);
    std::vector<std::string> level;  // the actions of the level's world
    std::string line, heading;
    uint64_t previous = 0;
    while (std::getline(in, line)) {
        if (line.starts_with("# ")) {
            heading = line.substr(2);
            previous = 0;
            continue;
        }
        const size_t space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        const uint64_t frame = std::stoull(line.substr(0, space));
        EXPECT_GE(frame, previous) << line;
        previous = frame;
        if (heading == "Hotel-1 level 1") level.push_back(line.substr(space + 1));
    }
    auto at = [&level](const std::string& action) {
        return std::find(level.begin(), level.end(), action) - level.begin();
    };
    ASSERT_FALSE(level.empty()) << ReadAll(log);
    EXPECT_EQ(std::count(level.begin(), level.end(), "Play Music"), 1);
    EXPECT_LT(at("Play Music"), at("Fade Music 1")) << "the level's theme once the level shows";
    EXPECT_LT(at("Play Click"), at("Fade Music 1")) << "the level was started by a button";
    EXPECT_LT(at("Fade Music 1"), at("Play LevelComplete"));
    EXPECT_LT(at("Play LevelComplete"), static_cast<long>(level.size()));
}

// The shipped tour from the title: the hotel map, the world map, both hotels' free coins, a
// trip to the Seaside Lodge and back, each step through the buttons a player presses.
TEST_F(ProgramTest, TheMapTourTravelsToTheSecondHotelAndBackPayingEachHotelsFreeCoinsOnce) {
    const std::filesystem::path shots = scratch_.Root() / "shots";
    std::filesystem::create_directories(shots);
    const std::string tour = std::string(BELLHOP_SOURCE_DIR) + "/replays/map-tour.jsonl";
    Outcome run = RunProgram({"--replay", tour, "--shots", shots.string(), "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"coins\":750"), std::string::npos) << "500 + 100 + 150, each paid once: " << run.out;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 10);

    std::unique_ptr<SqliteStore> save = SqliteStore::Open(SaveFolder());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetString("UniqueLevel_HotelName", ""), "Hotel-2") << "the Seaside Lodge was played";
    EXPECT_EQ(save->GetString("LastPlayedHotel", ""), "Hotel-1") << "and the tour came back";
}

// A newcomer's first launch: loading, privacy, intro, then the first hotel's map; the choice is
// kept and the intro's Play is the first thing the analytics beside the save hear of.
TEST_F(ProgramTest, AFirstLaunchGoesThroughPrivacyAndTheIntroToTheFirstHotelsMap) {
    const std::filesystem::path shots = scratch_.Root() / "shots";
    std::filesystem::create_directories(shots);
    const std::string launch = std::string(BELLHOP_SOURCE_DIR) + "/replays/first-launch.jsonl";
    Outcome run = RunProgram({"--replay", launch, "--shots", shots.string(), "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* shot : {"01-loading.png", "02-privacy.png", "03-intro.png", "04-map.png"}) {
        EXPECT_TRUE(std::filesystem::exists(shots / shot)) << shot;
    }
    std::unique_ptr<SqliteStore> save = SqliteStore::Open(SaveFolder());
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetInt("PrivacyPolicy", 0), 1) << "agreed once, asked no more";
    EXPECT_EQ(save->GetString("LastPlayedHotel", "Hotel-1"), "Hotel-1");
    EXPECT_NE(ReadAll(std::filesystem::path(SaveFolder()) / "analytics.jsonl").find(R"("name":"PlayClicked")"),
              std::string::npos);
}

// The shipped upgrade tour: the map's Upgrade button, a purchase, its gem speed-up and express delivery,
// then the next level played on the floor with the delivered rooms.
TEST_F(ProgramTest, TheUpgradeTourBuysComfortRoomsAndSpeedsItsDeliveryUpWithGems) {
    const std::filesystem::path shots = scratch_.Root() / "shots";
    std::filesystem::create_directories(shots);
    const std::string tour = std::string(BELLHOP_SOURCE_DIR) + "/replays/upgrade-screen.jsonl";
    Outcome run = RunProgram({"--replay", tour, "--shots", shots.string(), "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"coins\":750"), std::string::npos) << "1200 less the 450 of Comfort Rooms: " << run.out;
    EXPECT_NE(run.out.find("\"gems\":23"), std::string::npos) << "25 less a 2-gem speed-up: " << run.out;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 11);

    std::unique_ptr<SqliteStore> save = SqliteStore::Open(SaveFolder());
    ASSERT_NE(save, nullptr);
    EXPECT_NE(save->GetString("Hotel-1", "").find("\"Room\":2"), std::string::npos) << "delivered";
    EXPECT_NE(run.out.find("{\"hotel\":\"Hotel-1\",\"level\":7"), std::string::npos)
        << "the next level started: " << run.out;
}

// The shipped deliveries from the title: two upgrades due while the game was closed and one
// falling due on the map are handed over in turn; the fourth is still on its way.
TEST_F(ProgramTest, TheDeliveriesReplayHandsOverEachDueUpgradeAndLeavesTheRunningOne) {
    const std::filesystem::path shots = scratch_.Root() / "shots";
    std::filesystem::create_directories(shots);
    const std::string replay = std::string(BELLHOP_SOURCE_DIR) + "/replays/deliveries.jsonl";
    Outcome run = RunProgram({"--replay", replay, "--shots", shots.string(), "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 4);

    std::unique_ptr<SqliteStore> save = SqliteStore::Open(SaveFolder());
    ASSERT_NE(save, nullptr);
    const nlohmann::json hotel = ParseJson(save->GetString("Hotel-1", "{}"), "the saved hotel");
    const nlohmann::json& upgrades = hotel["upgradeConfig"];
    EXPECT_EQ(upgrades["currentUpgrade"]["Room"], 2);
    EXPECT_EQ(upgrades["currentUpgrade"]["Shelf"], 2);
    EXPECT_EQ(upgrades["currentUpgrade"]["Towel"], 1);
    EXPECT_EQ(upgrades["currentUpgrade"]["CoffeeMachine"], 1);
    ASSERT_EQ(upgrades["upgradeTime"].size(), 1u) << upgrades.dump();
    EXPECT_TRUE(upgrades["upgradeTime"].contains("CoffeeMachine"));
}

// The shipped daily reward replay: the map opens on the unpaid gift of level 6 (a box that fans
// out two rewards), and after a level left from the pause screen on yesterday's daily reward, day 3.
TEST_F(ProgramTest, TheDailyRewardReplayOpensTheLevelGiftThenPaysTodaysDailyReward) {
    const std::filesystem::path shots = scratch_.Root() / "shots";
    std::filesystem::create_directories(shots);
    const std::string replay = std::string(BELLHOP_SOURCE_DIR) + "/replays/daily-reward.jsonl";
    Outcome run = RunProgram({"--replay", replay, "--shots", shots.string(), "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"coins\":950"), std::string::npos) << "500 + the gift's 200 + day 3's 250: " << run.out;
    EXPECT_NE(run.out.find("\"superBoot\":2"), std::string::npos) << "and the gift's boots: " << run.out;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 10);

    std::unique_ptr<SqliteStore> save = SqliteStore::Open(SaveFolder());
    ASSERT_NE(save, nullptr);
    const nlohmann::json daily = ParseJson(save->GetString("DailyReward", "{}"), "the daily record");
    EXPECT_EQ(daily["dailyRewardDay"], 4);
    EXPECT_EQ(daily["lastClaimDay"].get<std::string>().substr(0, 10), "2026-12-25");
    const nlohmann::json hotel = ParseJson(save->GetString("Hotel-1", "{}"), "the saved hotel");
    EXPECT_EQ(hotel["claimRewardId"], nlohmann::json::array({2, 5}));
}

// The shipped achievements replay: a won level reaches two tiers, both are announced on the
// map, and the first is claimed on the achievement screen; the other still waits.
TEST_F(ProgramTest, TheAchievementsReplayWinsALevelAndClaimsTheFirstTier) {
    const std::filesystem::path shots = scratch_.Root() / "shots";
    std::filesystem::create_directories(shots);
    const std::string replay = std::string(BELLHOP_SOURCE_DIR) + "/replays/achievements.jsonl";
    Outcome run = RunProgram({"--replay", replay, "--shots", shots.string(), "--save", SaveFolder()}, scratch_);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"won\":true"), std::string::npos) << run.out;
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shots)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 6);

    std::unique_ptr<SqliteStore> save = SqliteStore::Open(SaveFolder());
    ASSERT_NE(save, nullptr);
    const nlohmann::json achievements = ParseJson(save->GetString("AchievementData", "{}"), "the saved achievements");
    EXPECT_EQ(achievements["1"]["unclaimRewards"].dump(), R"({"0":true})") << "Warm Welcome claimed";
    EXPECT_EQ(achievements["7"]["unclaimRewards"].dump(), R"({"0":false})") << "Big Earner still waits";
    EXPECT_EQ(save->GetInt("Gems", 0), 27);
}

// Each program words a missing data folder the same way and fails.
TEST_F(ProgramTest, AMissingDataFolderFailsInEveryProgram) {
    const std::string missing = (scratch_.Root() / "nothing-here").string();
    struct Case {
        std::string binary;
        std::vector<std::string> arguments;
        std::string name;
    };
    for (const Case& c : {Case{BELLHOP_BINARY, {"--data", missing, "--headless", "--frames", "1"}, "bellhop"},
                          Case{BELLHOP_AUTOPLAY_BINARY, {"--data", missing, "--all"}, "bellhop-autoplay"},
                          Case{BELLHOP_CONTENT_BINARY, {"--data", missing, "check"}, "bellhop_content"}}) {
        Outcome run = RunBinary(c.binary, c.arguments, scratch_);
        EXPECT_EQ(run.exitCode, 2) << c.name;
        EXPECT_NE((run.out + run.err).find(c.name + ": data folder not found: " + missing), std::string::npos)
            << c.name << ": " << run.out << run.err;
    }
}

TEST_F(ProgramTest, TheContentToolAnswersHelp) {
    Outcome run = RunBinary(BELLHOP_CONTENT_BINARY, {"--help"}, scratch_);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: bellhop_content"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace bellhop
