/*
 * Runs an App to its end on temporary data and save folders, then checks what it left behind: the
 * frames counted, the scene loaded, the store handed out, the text drawn and the code returned.
 * The scene's probe component is built by the app from its registered name, so it reports through
 * static fields that the fixture clears before each test. Options, scripted input, replays and
 * callbacks are set before Run, and the results are read while the App still lives. Where a test
 * needs the save file itself, or the app's closing, it ends the App's scope first.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/App.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/DrawList.h"
#include "platform/InputReplay.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SqliteStore.h"
#include "platform/World.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/services/ServiceSettings.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// Notes what the app did to the world, frame by frame.
class AppProbe : public Component {
public:
    // Static because the app creates the component from the scene and the test holds no pointer to
    // it. SetUp has to clear all three, or a test would see what the one before it left.
    static inline std::vector<uint64_t> downFrames;
    static inline std::vector<double> deltas;
    static inline int quits = 0;

    void OnApplicationQuit() override { ++quits; }

protected:
    void Update() override {
        // Adds an entry for each frame that reports a press, so a single click seen on two frames
        // would show up as two entries.
        if (GetWorld().GetInput().PointerDownThisFrame()) downFrames.push_back(GetWorld().Time().frameCount);
        deltas.push_back(GetWorld().Time().unscaledDeltaTime);
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Probe.json names the component by this string, so it has to be registered before an App
        // loads the scene. SetUp repeats this for each test, so registering the name again must be
        // tolerated.
        ComponentRegistry::Register<AppProbe>("AppProbe");
        AppProbe::downFrames.clear();
        AppProbe::deltas.clear();
        AppProbe::quits = 0;
        data_.WriteFile("scenes/Probe.json",
                        R"({"objects": [{"name": "Probe", "components": [{"type": "AppProbe"}]}]})");
        data_.WriteFile("scenes/Flat.json", R"({"objects": []})");
        data_.WriteFile("settings.json", R"({"firstScene": "Probe", "window": [640, 360]})");
    }

    // The save folder is a subfolder that is not there yet, so a plain run also covers making it.
    // Tests that want an earlier save put it under save_ first.
    AppOptions Headless(int frames) const {
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataFolder = data_.Root();
        options.saveFolder = save_.Root() / "save";
        return options;
    }

    // Members of the fixture, so both folders outlive the App objects, which are locals of the
    // tests.
    test::TempFolder data_;
    test::TempFolder save_;
};

TEST_F(AppTest, HeadlessRunsTheFramesOfTheFirstSceneAtFixedSteps) {
    App app(Headless(12));
    // Scripted before Run, because Run plays all twelve frames before it returns.
    app.Script().Click(5, {100, 100});
    ASSERT_EQ(app.Run(), 0);
    ASSERT_NE(app.GetWorld(), nullptr);
    EXPECT_EQ(app.GetWorld()->SceneName(), "Probe");  // from settings.json
    EXPECT_EQ(app.GetWorld()->Time().frameCount, 12u);
    // Frame 5 of the script is frame 5 of the world's own count, with no shift between the two.
    EXPECT_EQ(AppProbe::downFrames, std::vector<uint64_t>{5});
    ASSERT_FALSE(AppProbe::deltas.empty());
    for (double delta : AppProbe::deltas) EXPECT_DOUBLE_EQ(delta, App::HeadlessFrameSeconds);
    // The app still exists here, so the quit was sent by Run and not by the destructor.
    EXPECT_EQ(AppProbe::quits, 1);
    auto* device = dynamic_cast<RecordingRenderDevice*>(app.Device());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->RenderCount(), 12);
    EXPECT_EQ(app.GetWorld()->Device(), device);
}

TEST_F(AppTest, HandsTheStoreToTheGameAndTakesItBack) {
    // Lives outside the inner scope because the callback fires again while the app is torn down,
    // and writes here then.
    std::vector<KeyValueStore*> seen;
    {
        App app(Headless(2));
        app.onStoreReady = [&](KeyValueStore* store) { seen.push_back(store); };
        ASSERT_EQ(app.Run(), 0);
        ASSERT_EQ(seen.size(), 1u);
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], app.Store());
        // Writing is still possible after Run has returned: the store closes with the app, not
        // with the last frame.
        EXPECT_TRUE(seen[0]->SetInt("runs", 1));
    }
    ASSERT_EQ(seen.size(), 2u);
    // The null tells the game to drop the pointer it was given.
    EXPECT_EQ(seen[1], nullptr);

    // The save file outlives the app.
    App again(Headless(1));
    ASSERT_EQ(again.Run(), 0);
    // The fallback is 0, so a 1 can only come from the file.
    EXPECT_EQ(again.Store()->GetInt("runs", 0), 1);
}

// Whether the last frame drew the notice that progress cannot be saved.
bool ShowsSaveNotice(const App& app) {
    const auto* device = dynamic_cast<const RecordingRenderDevice*>(app.Device());
    if (device == nullptr) return false;
    for (const DrawCommand& command : device->LastList().commands) {
        // The text is compared whole, so rewording the notice in the app means changing it here
        // too.
        if (command.kind == DrawKind::Text && command.text == "Progress can't be saved right now") return true;
    }
    return false;
}

// A save folder that cannot be made (a file stands in its place): the player is told once, the
// session keeps what it writes, and it is saved when the folder can be made after all.
TEST_F(AppTest, AnUnwritableSaveFolderIsSaidOnScreenOnceAndTriedAgainLater) {
    // A plain file named profile makes profile/bellhop impossible to create. Taking away
    // permissions would not do, since an administrator's process can ignore them.
    const std::filesystem::path blocker = save_.WriteFile("profile", "a file where the folder goes");
    AppOptions options = Headless(2);
    options.saveFolder = blocker / "bellhop";
    {
        LogCapture capture;
        App app(options);
        ASSERT_EQ(app.Run(), 0);
        EXPECT_TRUE(capture.Contains("Progress cannot be saved in")) << capture.Text();
        EXPECT_TRUE(ShowsSaveNotice(app));
        // False says the value did not reach the disk, while the read that follows still finds it.
        EXPECT_FALSE(app.Store()->SetInt("coins", 251));
        EXPECT_EQ(app.Store()->GetInt("coins", 0), 251);

        // With the file gone the same path can be made, so Checkpoint has to try the folder again
        // and write out the coins that had nowhere to go.
        std::filesystem::remove(blocker);
        app.Store()->Checkpoint();  // as when the game pauses or quits
    }
    // Opened after the app's scope has ended, so the test does not share the file with a running
    // app and reads what was really written.
    auto saved = SqliteStore::Open(options.saveFolder);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetInt("coins", 0), 251);

    // Shown for a few seconds, not for the rest of the session.
    save_.WriteFile("other", "x");
    // The first obstacle is gone and its folder now exists, so a second file brings the same
    // failure about.
    options.saveFolder = save_.Root() / "other" / "bellhop";
    // Headless steps have a fixed length, so 600 frames pass quickly and still carry the notice
    // beyond its time.
    options.frames = 10 * 60;
    LogCapture quiet;
    App later(options);
    ASSERT_EQ(later.Run(), 0);
    EXPECT_FALSE(ShowsSaveNotice(later));
}

// The words of the notices the last frame drew.
std::string NoticeText(const App& app) {
    std::string words;
    const auto* device = dynamic_cast<const RecordingRenderDevice*>(app.Device());
    if (device == nullptr) return words;
    for (const DrawCommand& command : device->LastList().commands) {
        // The line break keeps a search from matching a phrase that runs from one text into the
        // next.
        if (command.kind == DrawKind::Text) words += command.text + "\n";
    }
    return words;
}

// A damaged save is put aside, and the player is told it was kept and under which name.
TEST_F(AppTest, ADamagedSaveMovedAsideIsAnnouncedWithWhereItWasKept) {
    // Placed where Headless points the save folder, so the app takes it for an existing save. The
    // text lacks the header an SQLite file begins with, so it cannot be read as a database.
    save_.WriteFile("save/save.db", "not a database at all, just a damaged file of some length");
    LogCapture capture;
    {
        App app(Headless(2));
        ASSERT_EQ(app.Run(), 0);
        std::string kept;
        // The app picks the end of the new name, so the test looks it up by its prefix and then
        // expects the same name in the notice.
        for (const auto& entry : std::filesystem::directory_iterator(save_.Root() / "save")) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("save.db.corrupt-")) kept = name;
        }
        ASSERT_FALSE(kept.empty());
        const std::string words = NoticeText(app);
        EXPECT_NE(words.find("Your old save couldn't be read"), std::string::npos) << words;
        EXPECT_NE(words.find(kept), std::string::npos) << words;
    }  // the game closes, letting go of the save folder

    // Once: the next start finds a sound save and says nothing.
    App again(Headless(2));
    ASSERT_EQ(again.Run(), 0);
    EXPECT_EQ(NoticeText(again).find("old save"), std::string::npos);
}

// A replay given a save folder plays on the real save, started from the recording's own.
TEST_F(AppTest, AReplayWithASaveFolderStartsItFromTheRecordingsSave) {
    ReplayScript script;
    // 27 differs from the fallback 0 and from the 251 written later, so each read shows which
    // source it came from.
    script.setup.store = {{"coins", {{"int", 27}}}};
    {
        App app(Headless(2));
        app.SetReplay(script);
        app.ReplayOnSaveFolder();
        ASSERT_EQ(app.Run(), 0);
        // The cast gives null for a store of another type, so null here means the replay is not on
        // the copy in memory.
        EXPECT_EQ(dynamic_cast<MemoryStore*>(app.Store()), nullptr);
        app.Store()->SetInt("coins", 251);
    }
    {
        auto saved = SqliteStore::Open(save_.Root() / "save");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->GetInt("coins", 0), 251);
    }
    // A save already there is played on as it is.
    App again(Headless(2));
    again.SetReplay(script);
    again.ReplayOnSaveFolder();
    ASSERT_EQ(again.Run(), 0);
    // 251 and not 27: the recording's values fill a save folder that has no save yet and do not
    // replace one that is there.
    EXPECT_EQ(again.Store()->GetInt("coins", 0), 251);

    // Otherwise the replay keeps to a copy in memory.
    App copy(Headless(2));
    copy.SetReplay(script);
    ASSERT_EQ(copy.Run(), 0);
    EXPECT_NE(dynamic_cast<MemoryStore*>(copy.Store()), nullptr);
    // The save folder still holds 251, so 27 shows that the copy was filled from the recording and
    // not from the file.
    EXPECT_EQ(copy.Store()->GetInt("coins", 0), 27);
}

// A replay on a copy of the save must not leave the stand-ins' files beside the player's save either.
TEST_F(AppTest, TheServicesKeepTheirFilesInTheSaveFolderButNotForAReplayOnACopy) {
    // Replaces the settings written by SetUp, which is why firstScene is given again.
    data_.WriteFile("settings.json", R"({"firstScene": "Probe",
        "services": {"cloud": {"delaySeconds": 0.4, "outcome": "Offline", "titleId": "AB12C"}}})");
    App app(Headless(1));
    ASSERT_EQ(app.Run(), 0);
    const ServiceSettings& settings = ServiceSettingsOf(*app.GetWorld());
    EXPECT_EQ(settings.folder, save_.Root() / "save");
    EXPECT_EQ(settings.cloud.delaySeconds, 0.4);
    EXPECT_EQ(settings.cloud.outcome, ServiceOutcome::Offline);
    // In the JSON titleId sits beside the other cloud values, but it lands in a member of its own
    // outside settings.cloud.
    EXPECT_EQ(settings.cloudTitleId, "AB12C");

    App copy(Headless(1));
    // An empty script is enough: what counts is that a replay was set, not what it contains.
    copy.SetReplay(ReplayScript{});
    ASSERT_EQ(copy.Run(), 0);
    EXPECT_TRUE(ServiceSettingsOf(*copy.GetWorld()).folder.empty());
    EXPECT_EQ(ServiceSettingsOf(*copy.GetWorld()).cloudTitleId, "AB12C");
}

TEST_F(AppTest, AMissingSceneFailsWithOneLine) {
    AppOptions options = Headless(3);
    // The scene in the options goes before firstScene, which still names Probe and would have
    // loaded.
    options.scene = "NoSuchScene";
    LogCapture capture;
    App app(options);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(capture.Contains("No Scene Found : NoSuchScene"));
}

TEST_F(AppTest, SeedsTheRandomSource) {
    AppOptions options = Headless(1);
    options.scene = "Flat";
    options.seed = 42;
    // Another seed first, so a match with 42 below cannot be left over from earlier.
    Random::SeedGlobal(7);
    App app(options);
    ASSERT_EQ(app.Run(), 0);
    Random expected(42);
    // The two sequences agree only if the run drew nothing from the global source, hence the scene
    // without objects.
    EXPECT_EQ(Random::Global().NextU64(), expected.NextU64());
}

TEST_F(AppTest, ScreenshotDrawsTheLastFrameOffscreen) {
    // A count of -1 leaves the number of frames open, and the app then uses
    // ScreenshotFramesByDefault.
    AppOptions options = Headless(-1);
    options.headless = false;  // a screenshot never opens a window
    options.screenshot = save_.Root() / "shot.png";
    // Differs from the 640 by 360 in settings.json, so the checks show that the options win.
    options.width = 320;
    options.height = 200;
    App app(options);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetWorld()->Time().frameCount, static_cast<uint64_t>(App::ScreenshotFramesByDefault));
    EXPECT_EQ(app.GetWorld()->ScreenSize(), (Vec2{320, 200}));
    // Frees the surface even if a check ends the test early. If loading fails the pointer is null,
    // and unique_ptr does not call its deleter then.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(options.screenshot->c_str()),
                                                                   SDL_FreeSurface);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 320);
    EXPECT_EQ(image->h, 200);
}

TEST_F(AppTest, ScreenshotThatCannotBeWrittenFails) {
    AppOptions options = Headless(1);
    // The app does not make the parent folder of a screenshot, unlike the save folder; if it did,
    // this run would succeed.
    options.screenshot = save_.Root() / "missing-folder" / "shot.png";
    LogCapture capture;
    App app(options);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(capture.Contains("Cannot write the screenshot"));
}

TEST(AppSettingsTest, ReadsFirstSceneAndWindowSize) {
    test::TempFolder data;
    // Without a settings file the scene falls back to Title, while the window size comes back as
    // an empty optional and leaves the choice to the caller.
    EXPECT_EQ(App::FirstSceneFromSettings(data.Root()), "Title");
    EXPECT_FALSE(App::WindowSizeFromSettings(data.Root()));
    data.WriteFile("settings.json", R"({"firstScene": "Lobby", "window": [800, 600]})");
    EXPECT_EQ(App::FirstSceneFromSettings(data.Root()), "Lobby");
    EXPECT_EQ(App::WindowSizeFromSettings(data.Root()), std::make_pair(800, 600));
    // Sound JSON with wrong contents: a number for the scene and one length in place of two are
    // each treated as if absent.
    data.WriteFile("settings.json", R"({"firstScene": 3, "window": [800]})");
    EXPECT_EQ(App::FirstSceneFromSettings(data.Root()), "Title");
    EXPECT_FALSE(App::WindowSizeFromSettings(data.Root()));
    LogCapture capture;
    data.WriteFile("settings.json", "{ not json");
    EXPECT_EQ(App::FirstSceneFromSettings(data.Root()), "Title");
    EXPECT_TRUE(capture.Contains("malformed settings"));
}

}  // namespace
}  // namespace bellhop
