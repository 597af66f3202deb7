/*
 * Plays the shipped scenes through simulated taps and key presses, then checks what a player would
 * see: the current scene, label texts, visible objects and the commands drawn. Each test gets a
 * new world over an empty save, and Run moves the stopped clock and that world forward together.
 * The start-up helpers tap only after BaseView reports no view in progress. Warnings and errors
 * gather in one string, which many tests expect to be empty. A test loads a scene and normally
 * runs a frame before it looks anything up, because pointers into a scene are good only until the
 * next load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameComponents.h"
#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Screens.h"
#include "levelrun/GameplayManager.h"
#include "meta/MapView.h"
#include "platform/Clock.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/RenderFakeDevice.h"
#include "platform/World.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BaseView.h"
#include "support/MissingServices.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// A quarter second is exact in binary, so Run adds frames up without rounding: Run(1) is exactly
// four steps.
constexpr double kFrame = 0.25;

// The shipped scenes over an empty in-memory save and a stopped clock.
class ScreensTest : public ::testing::Test {
protected:
    // The sink goes in before the world is built, so warnings from its construction are collected
    // too.
    void SetUp() override {
        RegisterAllComponents();
        // Only what would worry a player: warnings and errors.
        previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) problems.append(line).push_back('\n');
        });
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
    }

    // The world goes first, while the sink that writes into problems is still installed. Putting
    // the earlier sink back then keeps a later log line from reaching a fixture that no longer
    // exists.
    void TearDown() override {
        world.reset();
        Log::SetSink(std::move(previousSink_));
    }

    // The string tells the registry who is asking, the same kind of name that appears in a
    // missing-service report.
    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("ScreensTest");
    }

    // The clock moves before the step, so a component that reads the time during the step sees the
    // time at the end of that frame. A span that is not a multiple of kFrame is rounded up: 0.3
    // seconds takes two frames.
    void Run(double seconds) {
        for (double done = 0; done < seconds; done += kFrame) {
            clock->Advance(TimeSpan::FromSeconds(kFrame));
            world->Step(kFrame);
        }
    }

    // The path starts below GameplayUI. A missing object or Text gives a marker with the path in
    // it, so a comparison fails with a message that names the label instead of crashing.
    std::string TextOf(const char* path) const {
        GameObject* object = world->FindObject("GameplayUI");
        object = object != nullptr ? object->Find(path) : nullptr;
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text : "<missing " + std::string(path) + ">";
    }

    // A missing object counts as not shown, which lets the waiting loops ask for a button before
    // its scene or screen exists.
    bool Shown(const char* name) const {
        const GameObject* object = world->FindObject(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Taps are ignored while a view animates, so a press made before this is true would be lost.
    bool Settled() const { return BaseView::ViewsInProgress(*world).empty(); }
    // The ASSERT leaves only this helper, not the test that called it. The lambda is how
    // test::Press lets frames pass, so the clock moves during a press as well.
    void Press(const char* name) {
        GameObject* object = world->FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        test::Press(*world, test::ScreenCentre(*object), [&] { Run(kFrame); });
    }

    // The title as a player meets it: the loading screen, the privacy screen (Agree, the
    // first time), then the intro and its Play button.
    void ThroughStartUp() {
        // Stops as soon as either button can be tapped, or after 40 frames, which is ten seconds
        // of game time. The limit turns a stuck start-up into a failed assertion below instead of
        // an endless loop.
        for (int i = 0; i < 40 && !(Settled() && (Shown("Agree") || Shown("PlayButton"))); ++i) Run(kFrame);
        if (Shown("Agree")) {
            Press("Agree");
            for (int i = 0; i < 40 && !(Settled() && Shown("PlayButton")); ++i) Run(kFrame);
        }
        // Repeats the loop's own condition, because the loop also ends when its frames run out.
        ASSERT_TRUE(Shown("PlayButton") && Settled()) << "start-up did not reach the intro";
    }

    // Works from whatever scene is loaded, so one test can call it twice on the same save. It
    // waits up to ten seconds for the scene to change and then one more, so the new scene has
    // settled before the caller looks.
    void PressPlay() {
        ASSERT_TRUE(world->LoadScene("Title"));
        ThroughStartUp();
        Press("PlayButton");
        for (int i = 0; i < 40 && world->SceneName() == "Title"; ++i) Run(kFrame);
        Run(1.0);
    }

    // Member order matters: store and clock are references into env and need it built first, and
    // world, declared later, is destroyed before the environment it runs on.
    test::SavedGameEnvironment env;
    MemoryStore& store = env.store;
    std::shared_ptr<FakeClock>& clock = env.clock;
    std::unique_ptr<World> world;
    std::string problems;

private:
    Log::Sink previousSink_;
};

TEST_F(ScreensTest, PlayOpensTheLastPlayedHotel) {
    PressPlay();
    EXPECT_EQ(world->SceneName(), "Hotel-1") << "a fresh install starts in the first hotel";

    // Written between two runs over the same save, so the second Play has to read the stored name
    // again rather than repeat its first choice.
    DataManager::SetLastPlayedHotel("Hotel-2");
    PressPlay();
    EXPECT_EQ(world->SceneName(), "Hotel-2");
    EXPECT_EQ(problems, "");
}

TEST_F(ScreensTest, PlayFallsBackToTheFirstHotelForAnUnknownName) {
    // No shipped scene has this name. The fallback is expected to log a problem, so this test
    // searches the log instead of requiring it to be empty.
    DataManager::SetLastPlayedHotel("Hotel-7");
    PressPlay();
    EXPECT_NE(problems.find("No Scene Found : Hotel-7"), std::string::npos) << problems;
    EXPECT_EQ(world->SceneName(), "Hotel-1");
}

TEST_F(ScreensTest, EscapeOnTheTitleAsksBeforeQuittingAndOnTheMapGoesBackToTheTitle) {
    // One call must count as one key press. The second BeginFrame starts new input before the
    // extra frame; if the key were still seen there, the quit prompt would open and close within
    // the same call.
    auto back = [&] {
        world->GetInput().BeginFrame();
        world->GetInput().PushKey(Key::Back);
        Run(kFrame);
        world->GetInput().BeginFrame();
        Run(kFrame);
    };
    auto promptShown = [&] {
        GameObject* prompt = world->FindObject("QuitPrompt");
        return prompt != nullptr && prompt->ActiveInHierarchy();
    };
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    back();
    EXPECT_EQ(world->SceneName(), "Title");
    // The prompt is tested only after start-up has finished, so the key meets the intro and not
    // the loading or privacy screen.
    ThroughStartUp();

    EXPECT_FALSE(promptShown());
    back();
    EXPECT_TRUE(promptShown()) << "Escape asks first";
    EXPECT_FALSE(world->QuitRequested());
    back();
    EXPECT_FALSE(promptShown()) << "and Escape again stays";
    EXPECT_FALSE(world->QuitRequested());

    // The corner button asks too, and Quit there ends the game.
    Press("QuitButton");
    ASSERT_TRUE(promptShown());
    Press("LeaveButton");
    EXPECT_TRUE(world->QuitRequested());
    EXPECT_EQ(problems, "");
}

TEST_F(ScreensTest, TheLevelButtonStepsAsideWhileTheHotelCompleteNoticeIsUp) {
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    // The pointer is kept across the whole test, because the notice is expected to switch the
    // button off and on again, not to destroy and rebuild it.
    GameObject* card = world->FindObject("GameplayUI")->Find("MapView/LevelButton/Play");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ActiveInHierarchy());

    Service<IGameScreens>()->ShowHotelComplete("Every guest went home smiling.", nullptr);
    Run(1);
    EXPECT_FALSE(card->ActiveInHierarchy()) << "no button offering the level just won under the notice";

    GameObject* ok = world->FindObject("GameplayUI")->Find("HotelCompleteView/Panel/Ok");
    ASSERT_NE(ok, nullptr);
    // Uses the full path to the notice's own button, since Press searches the whole world by bare
    // name and another screen may have an Ok too.
    test::Press(*world, test::ScreenCentre(*ok), [&] { Run(kFrame); });
    Run(1);
    EXPECT_TRUE(card->ActiveInHierarchy()) << "back on the map once the notice has gone";
    EXPECT_EQ(problems, "");
}

TEST_F(ScreensTest, TheMapShowsTheHotelAndFollowsTheBalances) {
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    EXPECT_EQ(problems, "") << "the shipped hotel scene loads cleanly";
    EXPECT_EQ(TextOf("MapView/Status/HotelCard/HotelName"), "Sunny Inn");
    EXPECT_EQ(TextOf("MapView/LevelButton/Play/Label"), "Level 1");
    // Read from the service before anything changes, so the test holds whatever the starting
    // balance is and the later check can compare with coins + 20.
    const int coins = Service<DataManager>()->Coin()->Value();
    EXPECT_EQ(TextOf("MapView/Status/Coins/Count"), std::to_string(coins));
    EXPECT_EQ(TextOf("MapView/Status/Gems/Count"), std::to_string(Service<DataManager>()->Gems()->Value()));
    CurrencyTimeBase* lives = Service<DataManager>()->Lives();
    EXPECT_EQ(TextOf("MapView/Status/Lives/Count"), std::to_string(lives->Cap()));
    EXPECT_EQ(TextOf("MapView/Status/Lives/Timer/Label"), "Full");

    Service<DataManager>()->Coin()->Add(20);
    Service<DataManager>()->Gems()->Add(-5);
    // No frame runs between the change and this check, so the label has to be updated by the
    // balance's own change event and not by a per-frame refresh.
    EXPECT_EQ(TextOf("MapView/Status/Coins/Count"), std::to_string(coins + 20));
    EXPECT_EQ(TextOf("MapView/Status/Gems/Count"), std::to_string(Service<DataManager>()->Gems()->Value()));

    Service<GameplayManager>()->StartGame();  // a level costs a life
    EXPECT_EQ(TextOf("MapView/Status/Lives/Count"), std::to_string(lives->Cap() - 1));
    // The clock stands still between StartGame and these lines, so the label and the freshly
    // formatted remaining time must match to the second.
    const std::string first = TextOf("MapView/Status/Lives/Timer/Label");
    EXPECT_EQ(first, Extension::TimespanFormatInMinutes(lives->GetRemainTime()));
    EXPECT_EQ(first.substr(0, 3), "29:") << first;
    // Eight frames of 0.25 move the clock by two seconds, enough to change a label that shows
    // minutes and seconds.
    Run(2);
    EXPECT_EQ(TextOf("MapView/Status/Lives/Timer/Label"), Extension::TimespanFormatInMinutes(lives->GetRemainTime()));
    EXPECT_NE(TextOf("MapView/Status/Lives/Timer/Label"), first) << "the countdown ticks";

    // The level took one life, so adding one reaches the cap again and the countdown must give way
    // to "Full" at once, without a frame.
    lives->Add(1);
    EXPECT_EQ(TextOf("MapView/Status/Lives/Timer/Label"), "Full");
}

TEST_F(ScreensTest, TheMapLetsGoOfTheBalancesWithItsScene) {
    ASSERT_TRUE(world->LoadScene("Hotel-2"));
    Run(kFrame);
    EXPECT_EQ(TextOf("MapView/Status/HotelCard/HotelName"), "Seaside Lodge");
    ASSERT_TRUE(world->LoadScene("Title"));
    Run(kFrame);
    // The balances outlive the scene; a listener left behind would write into a
    // freed panel here (the sanitizer build reports it).
    DataManager::SetLastPlayedHotel("Hotel-2");
    // Shows that the balances' owner really survived the scene change; without it the calls below
    // would prove nothing about leftover listeners.
    ASSERT_NE(world->FindObject("DataManager"), nullptr);
    Service<DataManager>()->Coin()->Add(1);
    Service<DataManager>()->Lives()->Add(-1);
    // Lives are now one lower, so these two seconds also give any countdown left behind by the map
    // a chance to tick.
    Run(2);
    EXPECT_EQ(world->FindObject("MapView"), nullptr);
}

}  // namespace
}  // namespace bellhop

namespace bellhop {
namespace {

// Every shipped scene loads without a warning and draws only pictures that exist.
TEST_F(ScreensTest, EveryShippedSceneLoadsQuietly) {
    testing::FakeRenderDevice device;
    world->SetDevice(&device);
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string scene = entry.path().stem().string();
        // Cleared for each scene, so a warning is blamed on the scene that caused it and does not
        // fail the ones after it.
        problems.clear();
        ASSERT_TRUE(world->LoadScene(scene)) << scene;
        Run(kFrame);
        DrawList list;
        CollectDrawList(*world, list);
        EXPECT_EQ(problems, "") << scene;
        EXPECT_FALSE(list.commands.empty()) << scene;
        for (const DrawCommand& command : list.commands) {
            // Only image commands name a file on disk; the path in them is relative to the data
            // folder.
            if (command.kind != DrawKind::Image) continue;
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / command.image))
                << scene << ": " << command.image;
        }
    }
    // The device is a local that ends with this test, while the world lives on until TearDown, so
    // the world must let go of it here.
    world->SetDevice(nullptr);
}

// The same check catches a shipped scene that lost a service it must have:
// one report naming the scene, the service and who asked, however often it is asked.
TEST_F(ScreensTest, AShippedSceneWithoutAServiceItMustHaveIsReported) {
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    // Created after the scene has loaded and before the service is removed, so it holds only the
    // reports this test provokes.
    test::ExpectMissingServices expect;
    world->DestroyImmediate(world->FindObject("LevelManager"));
    // Asked twice on purpose: the second call must not add a second report.
    Service<GameplayManager>()->StartLevel();
    Service<GameplayManager>()->StartLevel();
    ASSERT_EQ(expect.reports.size(), 1u);
    EXPECT_EQ(expect.reports[0],
              "Scene 'Hotel-1' has no ILevelManager (asked by GameplayManager on 'GameplayManager')");
    EXPECT_NE(problems.find(expect.reports[0]), std::string::npos) << "and the log says so";
}

TEST_F(ScreensTest, TitleShowsTheNameAndPlayOverAFullScreenBackdrop) {
    testing::FakeRenderDevice device;
    world->SetDevice(&device);
    world->SetScreenSize({1920, 1080});
    ASSERT_TRUE(world->LoadScene("Title"));
    ThroughStartUp();
    DrawList list;
    CollectDrawList(*world, list);
    bool name = false, play = false;
    for (const DrawCommand& command : list.commands) {
        name = name || (command.kind == DrawKind::Text && command.text == "Bellhop" && command.font == "title");
        play = play || (command.kind == DrawKind::Text && command.text == "Play");
        // The game has no stars to earn: the title must not promise any.
        std::string lower = command.text;
        // The cast matters because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII text.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        // A plain substring search, so a label such as "Start" would fail it as well.
        EXPECT_EQ(lower.find("star"), std::string::npos) << command.text;
    }
    EXPECT_TRUE(name);
    EXPECT_TRUE(play);
    // The first command is drawn first and so lies behind the rest. Its rectangle may reach past
    // the 1920x1080 screen but must not fall short: x = -10 with width 1940 ends at 1930 and
    // passes.
    const DrawCommand& backdrop = list.commands.front();
    EXPECT_EQ(backdrop.image, "art/title/hotel.svg");
    EXPECT_LE(backdrop.destination.x, 0.0f);
    EXPECT_LE(backdrop.destination.y, 0.0f);
    EXPECT_GE(backdrop.destination.x + backdrop.destination.width, 1920.0f);
    EXPECT_GE(backdrop.destination.y + backdrop.destination.height, 1080.0f);
    world->SetDevice(nullptr);
}

}  // namespace
}  // namespace bellhop

namespace bellhop {
namespace {

// The map's level button is how a player gets into a level: it opens the
// level-start screen, whose closing leaves the map as it was.
TEST_F(ScreensTest, TheLevelButtonOpensTheLevelStartScreenAndItsPlayStartsTheLevel) {
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    EXPECT_EQ(TextOf("MapView/LevelButton/Play/Label"), "Level 1");
    GameObject* map = world->FindObject("GameplayUI")->Find("MapView");
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->ActiveInHierarchy());
    // Taken once while the map is shown and used again for the second press, which also relies on
    // the button returning to the same place.
    const Vec2 play = test::ScreenCentre(*map->Find("LevelButton/Play"));
    const int lives = Service<DataManager>()->Lives()->Value();
    GameObject* info = world->FindObject("GameplayUI")->Find("LevelInfoView");
    ASSERT_NE(info, nullptr);

    auto frame = [this] { Run(kFrame); };
    test::Press(*world, play, frame);
    Run(0.5);
    ASSERT_TRUE(info->ActiveInHierarchy());
    test::Press(*world, test::ScreenCentre(*info->Find("Panel/Close")), frame);
    Run(0.5);
    EXPECT_FALSE(info->ActiveInHierarchy());
    EXPECT_TRUE(map->ActiveInHierarchy()) << "closing the level-start screen shows the map again";
    // Checks the view bookkeeping as well as the object, since the two could disagree if closing
    // one screen only switched the other's object back on.
    EXPECT_TRUE(BaseView::IsViewOpen<MapView>(*world));

    test::Press(*world, play, frame);
    Run(0.5);
    GameObject* start = info->Find("Panel/Play");
    ASSERT_TRUE(start->ActiveInHierarchy());
    test::Press(*world, test::ScreenCentre(*start), frame);
    // Twenty frames, to let the start screen close and the level finish loading before the game is
    // expected to be running.
    Run(5);
    EXPECT_TRUE(Service<GameplayManager>()->IsGameStarted);
    EXPECT_FALSE(map->ActiveInHierarchy()) << "the map screen goes while the level runs";
    EXPECT_EQ(Service<DataManager>()->Lives()->Value(), lives - 1) << "one level, one life";

    // Back on the map its button offers the level again.
    Service<GameplayManager>()->ShowMap(false);
    EXPECT_TRUE(map->ActiveInHierarchy());
}

}  // namespace
}  // namespace bellhop
