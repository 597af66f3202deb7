/*
 * Checks input replays from end to end: parsing the line-based script, recording live input to a
 * file and reading it back, and running a script through a whole App. A script is a set-up
 * followed by entries in frame order, and those entries decide how many frames the run lasts. The
 * recording tests push events into an Input frame by frame, hand it to the recorder, close the
 * file and then load it, so the writer and the parser are held to the same format. The running
 * tests load a small scene whose probe component notes what reached the game, and compare that
 * with the script after the run has ended.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/InputReplay.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// The lines are out of order on purpose, with frame 9 first. Parsing must sort them by frame and
// keep file order within a frame.
TEST(ReplayParse, EntriesInFrameOrderWithTapsExpanded) {
    std::string error;
    auto script = ParseReplay(R"({"scene": "Hotel-1", "seed": 7, "size": [640, 360]}
// comments and blank lines are skipped

{"frame": 9, "key": "Back"}
{"frame": 4, "tap": [10, 20]}
{"frame": 5, "tapObject": "Floor/Desk"}
{"frame": 5, "screenshot": "desk.png"}
)",
                              error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->setup.scene, "Hotel-1");
    EXPECT_EQ(script->setup.seed, 7u);
    EXPECT_EQ(script->setup.size, std::make_pair(640, 360));
    // Four lines give five entries, because a tap becomes a press on its own frame and a release
    // on the next: the tap at 4 yields entries at 4 and 5. An object tap stays a single entry,
    // since its screen point depends on the running scene.
    ASSERT_EQ(script->entries.size(), 5u);
    std::vector<uint64_t> frames;
    for (const auto& e : script->entries) frames.push_back(e.frame);
    EXPECT_EQ(frames, (std::vector<uint64_t>{4, 5, 5, 5, 9}));
    EXPECT_EQ(std::get<PointerEvent>(script->entries[0].action).phase, PointerPhase::Down);
    // Same frame: the tap's release, then the object tap, then the shot, in file order.
    EXPECT_EQ(std::get<PointerEvent>(script->entries[1].action).phase, PointerPhase::Up);
    EXPECT_EQ(std::get<ReplayObjectTap>(script->entries[2].action).path, "Floor/Desk");
    EXPECT_TRUE(script->HasScreenshots());
    EXPECT_EQ(std::get<Key>(script->entries[4].action), Key::Back);
    EXPECT_EQ(script->LastFrame(), 9u);
}

TEST(ReplayParse, MalformedLinesAreNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"{\"frame\": 1, \"tap\": [1]}", "line 1: \"tap\" must be [x, y]"},
        {"\n{\"frame\": 0, \"key\": \"Back\"}", "line 2: \"frame\" must be a whole number from 1"},
        {"{\"frame\": 3}", "line 1: an entry needs one of"},
        {"{\"frame\": 3, \"key\": \"Space\"}", "line 1: \"key\" must be"},
        {"not json", "line 1: not a JSON object"},
        {"{\"frame\": 1, \"key\": \"Back\"}\n{\"seed\": 3}", "line 2: the set-up must come before"},
        {"{\"seed\": -3}", "line 1: \"seed\" must be a whole number"},
        {"{\"frame\": 1, \"wheel\": [1, 2]}", "line 1: \"wheel\" must be [x, y, amount]"},
        {"{\"frame\": 1, \"wheel\": [1, 2, 1e300]}", "line 1: \"wheel\" must be [x, y, amount]"},
        {"{\"frame\": 1, \"wheel\": [1, \"2\", 1]}", "line 1: \"wheel\" must be [x, y, amount]"},
        {"{\"frame\": 1, \"down\": [1, 2], \"id\": 10}", "line 1: \"id\" must be a whole number from 0 to 9"},
        {"{\"frame\": 1, \"down\": [1, 2], \"id\": -1}", "line 1: \"id\" must be"},
        {"{\"frame\": 1, \"key\": \"Back\", \"id\": 1}", "line 1: \"id\" goes with down, up, move or tap"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error)) << c.text;
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. The table can therefore leave out the tail of a long message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

// A size the renderer cannot draw and frames a run never gets to are refused,
// naming the line; the largest of each still reads.
TEST(ReplayParse, SizesAndFramesPastTheLimitsAreRefused) {
    // The expected texts are built from the program's own constants, so changing a limit moves the
    // cases at the edge along with it.
    const std::string side = std::to_string(App::MaxScreenSide);
    const std::string lastFrame = std::to_string(MaxReplayFrame);
    struct Case {
        std::string text;
        std::string error;  // empty: read
    };
    // 2147483648 is one more than a signed 32-bit integer holds, and 18446744073709551615 is the
    // largest unsigned 64-bit value. Both must be reported as given, which shows they were not
    // wrapped or cut on the way. 1e12 gets the other message, because JSON with an exponent reads
    // as a floating-point number and not as a whole one.
    const Case cases[] = {
        {R"({"size": [30000, 30000]})", "line 1: \"size\" must be [width, height], whole pixels from 1 to " + side},
        {"{\"size\": [1280, " + std::to_string(App::MaxScreenSide + 1) + "]}", "line 1: \"size\" must be"},
        {R"({"size": [1e30, 720]})", "line 1: \"size\" must be"},
        {R"({"size": [640.5, 360]})", "line 1: \"size\" must be"},
        {R"({"size": [0, 360]})", "line 1: \"size\" must be"},
        {R"({"size": [-640, 360]})", "line 1: \"size\" must be"},
        {"{\"size\": [" + side + ", " + side + "]}", ""},
        {"{\"frame\": 2, \"key\": \"Back\"}\n{\"frame\": 2147483648, \"tap\": [1, 1]}",
         "line 2: \"frame\" 2147483648 is past the longest replay (" + lastFrame + " frames, six hours)"},
        {R"({"frame": 18446744073709551615, "key": "Back"})", "line 1: \"frame\" 18446744073709551615 is past"},
        {"{\"frame\": " + std::to_string(MaxReplayFrame + 1) + ", \"end\": true}", "line 1: \"frame\" "},
        {R"({"frame": 1e12, "key": "Back"})", "line 1: \"frame\" must be a whole number from 1"},
        {R"({"frame": -1, "key": "Back"})", "line 1: \"frame\" must be a whole number from 1"},
        {"{\"frame\": " + lastFrame + ", \"end\": true}", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool read = ParseReplay(c.text, error).has_value();
        // Clearing the limit is as important as stopping past it: the rows with an empty error sit
        // exactly on the largest size and the largest frame.
        if (c.error.empty()) {
            EXPECT_TRUE(read) << c.text << " gave " << error;
        } else {
            EXPECT_FALSE(read) << c.text;
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
        }
    }
}

// A recording ends with the frame its run stopped at, so a replay lasts as
// long as the run even when the last taps came early; it never cuts taps short.
TEST(ReplayParse, AnEndLineLengthensTheRunButNeverShortensIt) {
    struct Case {
        const char* text;
        // A count of frames, not the number of the last one. Without an end line it is the last
        // entry's frame plus one, so a key at 5 needs 6 frames.
        uint64_t frames;
    };
    // An end line gives the count directly, so 900 stays 900. In the third case the tap at 5 is
    // released at 6 and needs 7 frames, which outweighs the end line's 3.
    const Case cases[] = {
        {R"({"frame": 5, "key": "Back"})", 6},
        {"{\"frame\": 5, \"key\": \"Back\"}\n{\"frame\": 900, \"end\": true}", 900},
        {"{\"frame\": 5, \"tap\": [1, 1]}\n{\"frame\": 3, \"end\": true}", 7},
        {R"({"frame": 40, "end": true})", 40},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = ParseReplay(c.text, error);
        ASSERT_TRUE(script) << c.text << " gave " << error;
        EXPECT_EQ(script->FramesToRun(), c.frames) << c.text;
    }
    std::string error;
    // The value false is refused rather than taken as a line without effect.
    EXPECT_FALSE(ParseReplay(R"({"frame": 4, "end": false})", error));
    EXPECT_EQ(error, "line 1: \"end\" must be true");
}

// Covers an int, a float, a string that itself holds JSON and an empty string, as each could lose
// its type or its content when written as text.
TEST(ReplayRecord, StoreSnapshotKeepsEachValueAndItsType) {
    MemoryStore original;
    original.SetInt("Coin", 500);
    original.SetFloat("Music", 0.25f);
    original.SetString("Hotel-1", R"({"levelIndex":3})");
    original.SetString("Empty", "");
    std::string error;
    ReplaySetup setup;
    setup.store = SnapshotStore(original);
    // Through the file format and back.
    test::TempFolder folder;
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(folder.Root() / "r.jsonl", setup));
    // The file is closed before it is loaded, so that everything written is on disk for the
    // reader.
    recorder.Close();
    auto script = LoadReplay(folder.Root() / "r.jsonl", error);
    ASSERT_TRUE(script) << error;
    MemoryStore copy;
    RestoreStore(script->setup.store, copy);
    // Comparing the key lists also catches keys that were added or dropped, which reading the
    // known values one by one would miss.
    EXPECT_EQ(copy.Keys(), original.Keys());
    EXPECT_EQ(copy.GetInt("Coin", 0), 500);
    EXPECT_EQ(copy.GetFloat("Music", 0.0f), 0.25f);
    EXPECT_EQ(copy.GetString("Hotel-1", ""), R"({"levelIndex":3})");
    EXPECT_TRUE(copy.HasKey("Empty"));
    // Reading a float key as an int gives the caller's default, so -1 here proves the stored type
    // came back and not merely the number.
    EXPECT_EQ(copy.GetInt("Music", -1), -1) << "a float stays a float";
}

TEST(ReplayRecord, ARecordingRunsAsLongAsItsRun) {
    test::TempFolder folder;
    const auto file = folder.Root() / "run.jsonl";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(file, ReplaySetup{"Hotel-1", 1, std::nullopt, "", nlohmann::json::object()}));
    Input input;
    // Each frame of input starts with this call, so that the events recorded for one frame are not
    // mixed with those of the frame before.
    input.BeginFrame();
    input.Push({PointerPhase::Down, {10, 10}, 0});
    recorder.Record(2, input);
    // The count passed here becomes the end line. The press at frame 2 alone would give a run of 3
    // frames.
    recorder.Close(480);
    std::string error;
    auto script = LoadReplay(file, error);
    ASSERT_TRUE(script) << error;
    // The end line changes how long the run lasts but is not an entry, so the last frame is still
    // that of the press.
    EXPECT_EQ(script->LastFrame(), 2u);
    EXPECT_EQ(script->FramesToRun(), 480u);
}

TEST(ReplayRecord, RecordedInputReadsBackAsTheSameEvents) {
    test::TempFolder folder;
    const auto file = folder.Root() / "run.jsonl";
    InputRecorder recorder;
    ASSERT_TRUE(
        recorder.Open(file, ReplaySetup{"Hotel-2", 42, std::make_pair(1280, 720), "", nlohmann::json::object()}));
    Input input;
    input.BeginFrame();
    // No finger is down yet, so this move leaves no line in the file. The move at frame 5 comes
    // during a press and is kept, because a drag needs its path.
    input.Push({PointerPhase::Move, {5, 5}, 0});  // hovering is not a tap
    recorder.Record(3, input);
    input.BeginFrame();
    input.Push({PointerPhase::Down, {100.5f, 200}, 0});
    recorder.Record(4, input);
    input.BeginFrame();
    input.Push({PointerPhase::Move, {110, 205}, 0});
    // Pushed after the move in the same frame. The checks below expect the pointer event ahead of
    // the key.
    input.PushKey(Key::Back);
    recorder.Record(5, input);
    input.BeginFrame();
    input.Push({PointerPhase::Up, {110, 205}, 0});
    recorder.Record(6, input);
    recorder.Close();

    std::string error;
    auto script = LoadReplay(file, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->setup.scene, "Hotel-2");
    EXPECT_EQ(script->setup.seed, 42u);
    // Five events were pushed and the hovering move is dropped, which leaves four.
    ASSERT_EQ(script->entries.size(), 4u);
    EXPECT_EQ(script->entries[0].frame, 4u);
    auto down = std::get<PointerEvent>(script->entries[0].action);
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_FLOAT_EQ(down.screenPosition.x, 100.5f);
    EXPECT_EQ(std::get<PointerEvent>(script->entries[1].action).phase, PointerPhase::Move);
    EXPECT_EQ(std::get<Key>(script->entries[2].action), Key::Back);
    EXPECT_EQ(script->entries[3].frame, 6u);
    EXPECT_EQ(std::get<PointerEvent>(script->entries[3].action).phase, PointerPhase::Up);
}

// Two fingers and the wheel, recorded and read back: the second finger keeps
// its id, the wheel its point and amount, and the first finger's lines stay
// as they always were written (no "id").
TEST(ReplayRecord, WheelLinesAndSecondFingersReadBackAsTheSameEvents) {
    test::TempFolder folder;
    const auto file = folder.Root() / "run.jsonl";
    InputRecorder recorder;
    ASSERT_TRUE(recorder.Open(file, ReplaySetup{"Hotel-1", 3, std::nullopt, "", nlohmann::json::object()}));
    Input input;
    input.BeginFrame();
    input.Push({PointerPhase::Down, {100, 100}, 0});
    // The second finger goes down while the first is still held, so the id is what tells their
    // later events apart.
    input.Push({PointerPhase::Down, {300, 100}, 1});
    recorder.Record(2, input);
    input.BeginFrame();
    input.Push({PointerPhase::Move, {350, 120}, 1});
    input.PushZoom({-0.25f, {640, 360}});
    recorder.Record(3, input);
    input.BeginFrame();
    input.Push({PointerPhase::Up, {350, 120}, 1});
    input.Push({PointerPhase::Up, {100, 100}, 0});
    recorder.Record(4, input);
    recorder.Close();

    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Looks at the raw text, since a reader that fills in a missing id would hide a change in the
    // format. The library sorts object keys by name and writes a whole float with a decimal, hence
    // "down" first and 100.0.
    EXPECT_NE(text.str().find(R"({"down":[100.0,100.0],"frame":2})"), std::string::npos) << text.str();

    std::string error;
    auto script = LoadReplay(file, error);
    ASSERT_TRUE(script) << error;
    // What one pointer event should look like after reading back.
    struct Seen {
        uint64_t frame;
        PointerPhase phase;
        int id;
        Vec2 at;
    };
    const Seen pointers[] = {{2, PointerPhase::Down, 0, {100, 100}},
                             {2, PointerPhase::Down, 1, {300, 100}},
                             {3, PointerPhase::Move, 1, {350, 120}},
                             {4, PointerPhase::Up, 1, {350, 120}},
                             {4, PointerPhase::Up, 0, {100, 100}}};
    // Wheel and pointer entries are checked apart, so the test does not depend on which of the two
    // comes first within frame 3.
    std::vector<ReplayEntry> events, zooms;
    for (const ReplayEntry& entry : script->entries) {
        (std::holds_alternative<ZoomEvent>(entry.action) ? zooms : events).push_back(entry);
    }
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(events.size(), std::size(pointers));
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& event = std::get<PointerEvent>(events[i].action);
        EXPECT_EQ(events[i].frame, pointers[i].frame) << i;
        EXPECT_EQ(event.phase, pointers[i].phase) << i;
        EXPECT_EQ(event.pointerId, pointers[i].id) << i;
        EXPECT_EQ(event.screenPosition, pointers[i].at) << i;
    }
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0].frame, 3u);
    EXPECT_FLOAT_EQ(std::get<ZoomEvent>(zooms[0].action).amount, -0.25f);
    EXPECT_EQ(std::get<ZoomEvent>(zooms[0].action).screenPosition, (Vec2{640, 360}));
}

// Notes each frame's wheel turns and the fingers held.
class ZoomProbe : public Component {
public:
    // Static, because the App creates the component itself from the scene and the test has no
    // pointer to it. The values outlive the App, so a test clears them before its run.
    static inline std::vector<std::pair<uint64_t, float>> zooms;
    static inline std::vector<std::pair<uint64_t, int>> fingers;

protected:
    void Update() override {
        const Input& input = GetWorld().GetInput();
        const uint64_t frame = GetWorld().Time().frameCount;
        for (const ZoomEvent& zoom : input.ZoomEvents()) zooms.emplace_back(frame, zoom.amount);
        for (const PressedPointer& p : input.PressedPointers()) {
            // A held finger is listed on later frames as well. Taking just the frame of the press
            // gives one note per finger.
            if (p.pressedThisFrame) fingers.emplace_back(frame, p.pointerId);
        }
    }
};

TEST(ReplayRun, WheelLinesAndSecondFingersReachTheGameOnTheirFrames) {
    // Registered before the App loads the scene, because the scene file names the component by
    // this string.
    ComponentRegistry::Register<ZoomProbe>("ZoomProbe");
    ZoomProbe::zooms.clear();
    ZoomProbe::fingers.clear();
    test::TempFolder data, save;
    data.WriteFile("scenes/Zoom.json", R"({"objects": [{"name": "Probe", "components": [{"type": "ZoomProbe"}]}]})");
    std::string error;
    auto script = ParseReplay(R"({"scene": "Zoom"}
{"frame": 2, "wheel": [10, 20, 1.5]}
{"frame": 3, "down": [5, 5]}
{"frame": 3, "tap": [50, 50], "id": 2}
{"frame": 5, "wheel": [10, 20, -3]})",
                              error);
    ASSERT_TRUE(script) << error;
    AppOptions options;
    options.headless = true;
    options.dataFolder = data.Root();
    options.saveFolder = save.Root();
    options.scene = script->setup.scene;
    App app(options);
    // Set before Run, which then plays the script and returns by itself once the frames are used
    // up.
    app.SetReplay(*script);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(ZoomProbe::zooms, (std::vector<std::pair<uint64_t, float>>{{2, 1.5f}, {5, -3.0f}}));
    // A press without an id belongs to finger 0. That finger is never lifted in the script, and
    // the tap with id 2 on the same frame must still arrive as a separate press.
    EXPECT_EQ(ZoomProbe::fingers, (std::vector<std::pair<uint64_t, int>>{{3, 0}, {3, 2}}));
}

// Notes each press with its frame and where it landed.
class TapProbe : public Component {
public:
    // Static for the same reason as in the other probe: the test reads them after the run, without
    // access to the component.
    static inline std::vector<std::pair<uint64_t, Vec2>> presses;
    static inline std::optional<DateTime> firstNow;

protected:
    void Update() override {
        // Kept from the first update alone, so it shows where the clock started and not where it
        // ended.
        if (!firstNow) firstNow = Clock::Now();
        const Input& input = GetWorld().GetInput();
        if (input.PointerDownThisFrame()) presses.emplace_back(GetWorld().Time().frameCount, input.PointerPosition());
    }
};

// The script holds one object tap that can be resolved, one that can't, and a screenshot. It also
// brings its own clock and store, so one run shows that none of these come from the machine it
// runs on.
TEST(ReplayRun, ObjectTapsLandOnTheObjectAndScreenshotsAreWritten) {
    ComponentRegistry::Register<TapProbe>("TapProbe");
    TapProbe::presses.clear();
    TapProbe::firstNow.reset();
    test::TempFolder data, save, shots;
    // No camera: the world origin is the screen centre; y grows upward in the world.
    data.WriteFile("scenes/Taps.json", R"({"objects": [
        {"name": "Probe", "components": [{"type": "TapProbe"}]},
        {"name": "Floor", "children": [{"name": "Desk", "position": [100, 50]}]}]})");
    std::string error;
    auto script = ParseReplay(
        R"({"scene": "Taps", "size": [640, 360], "clock": "2026-03-01T08:00:00", "store": {"Coin": {"int": 77}}}
{"frame": 3, "tapObject": "Floor/Desk"}
{"frame": 6, "tapObject": "Floor/Nowhere"}
{"frame": 8, "screenshot": "after.png"})",
        error);
    ASSERT_TRUE(script) << error;
    AppOptions options;
    options.headless = true;
    options.dataFolder = data.Root();
    options.saveFolder = save.Root();
    options.scene = script->setup.scene;
    // The same size as in the script, so the centre used in the checks below is at 320, 180.
    options.width = 640;
    options.height = 360;
    options.shotsFolder = shots.Root();
    App app(options);
    app.SetReplay(*script);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetWorld()->Time().frameCount, 9u);  // one frame past the last entry
    ASSERT_EQ(TapProbe::presses.size(), 1u);           // the missing object is skipped
    EXPECT_EQ(TapProbe::presses[0].first, 3u);
    // Worked out after the run, which is valid because nothing in the scene moves the desk or adds
    // a camera.
    auto expected = ScreenPointOfObject(*app.GetWorld(), "Floor/Desk");
    ASSERT_TRUE(expected);
    EXPECT_FLOAT_EQ(TapProbe::presses[0].second.x, expected->x);
    EXPECT_FLOAT_EQ(TapProbe::presses[0].second.y, expected->y);
    EXPECT_GT(expected->x, 320.0f);  // right of the centre
    // World y grows upward and screen y grows downward, so the desk's +50 must come out below 180.
    // A missed flip would put it above that number.
    EXPECT_LT(expected->y, 180.0f);  // above it on screen
    // The replay ran on its own copy of the save and on its own clock.
    EXPECT_EQ(app.Store()->GetInt("Coin", 0), 77);
    // With the script's store in use, no save file may appear in the save folder.
    EXPECT_FALSE(std::filesystem::exists(save.Root() / "save.db"));
    ASSERT_TRUE(TapProbe::firstNow);
    // The first 16 characters run up to the minutes, which leaves the seconds out of the
    // comparison.
    EXPECT_EQ(TapProbe::firstNow->ToRoundTripString().substr(0, 16), "2026-03-01T08:00");
    auto size = ReadImageSize(shots.Root() / "after.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 640.0f);
}

// A replay file is anyone's: its screenshot names may not write outside the
// shots folder. Each bad name is refused with a line naming where it came
// from, and the run goes on with the shots that are fine.
TEST(ReplayRun, ScreenshotNamesStayInsideTheShotsFolder) {
    test::TempFolder root;
    root.WriteFile("data/scenes/Shots.json", R"({"objects": [{"name": "Floor"}]})");
    // Two levels below the root, so that both "../" and "../../" would still land inside the
    // temporary folder, where the scan at the end finds them.
    const std::filesystem::path shots = root.Root() / "shots" / "deep";
    std::filesystem::create_directories(shots);
    const std::vector<std::string> refused{
        "../escaped.png",
        "../../escaped.png",
        (root.Root() / "absolute.png").string(),
        "sub/inner.png",
        "..",
        ".",
        ".hidden.png",
        "..\\\\back.png",
        "nul\\u0000name.png",
        "spaced name.png",
        std::string(200, 'a') + ".png",
    };
    std::string text = R"({"scene": "Shots", "size": [64, 48]})"
                       "\n";
    for (const std::string& name : refused) text += R"({"frame": 2, "screenshot": ")" + name + "\"}\n";
    text += R"({"frame": 3, "screenshot": "kept-1.png"})";
    const std::filesystem::path file = root.WriteFile("run.jsonl", text);

    // Created before loading, so it catches refusals made while reading the file as well as those
    // made during the run.
    LogCapture log;
    std::string error;
    std::optional<ReplayScript> script = LoadReplay(file, error);
    // Bad screenshot names do not make the whole script fail; loading succeeds and the refusals
    // appear in the log.
    ASSERT_TRUE(script) << error;
    // A script built in code goes through the same check when its shot is due.
    const ReplayEntry fromCode{3, ReplayScreenshot{"../from-code.png"}};
    // Appending keeps the entries in frame order, since the last one read from the file is also at
    // frame 3.
    script->entries.insert(script->entries.end(), fromCode);
    AppOptions options;
    options.dataFolder = root.Root() / "data";
    options.saveFolder = root.Root() / "save";
    options.scene = script->setup.scene;
    options.width = 64;
    options.height = 48;
    options.shotsFolder = shots;
    App app(options);
    app.SetReplay(*script);
    ASSERT_EQ(app.Run(), 0);

    std::set<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Root())) {
        if (entry.is_regular_file()) written.insert(entry.path().lexically_relative(root.Root()));
    }
    // Comparing the complete set of files catches a picture written under any name anywhere below
    // the root, not just at the places the bad names point to.
    EXPECT_EQ(written,
              (std::set<std::filesystem::path>{"data/scenes/Shots.json", "run.jsonl", "shots/deep/kept-1.png"}));
    for (size_t i = 0; i < refused.size(); ++i) {
        // The set-up is line 1, so the refused names are on lines 2 on.
        EXPECT_TRUE(log.Contains("Replay line " + std::to_string(i + 2) + ": screenshot")) << refused[i];
    }
    // An entry made in code has no line to name, so the message gives its frame instead.
    EXPECT_TRUE(log.Contains("Replay frame 3: screenshot \"../from-code.png\" refused")) << log.Text();
}

}  // namespace
}  // namespace bellhop
