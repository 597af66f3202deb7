#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/DateTime.h"
#include "platform/GameObject.h"
#include "platform/InputReplay.h"
#include "platform/MemoryStore.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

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
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseReplay(c.text, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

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
    recorder.Close();
    auto script = LoadReplay(folder.Root() / "r.jsonl", error);
    ASSERT_TRUE(script) << error;
    MemoryStore copy;
    RestoreStore(script->setup.store, copy);
    EXPECT_EQ(copy.Keys(), original.Keys());
    EXPECT_EQ(copy.GetInt("Coin", 0), 500);
    EXPECT_EQ(copy.GetFloat("Music", 0.0f), 0.25f);
    EXPECT_EQ(copy.GetString("Hotel-1", ""), R"({"levelIndex":3})");
    EXPECT_TRUE(copy.HasKey("Empty"));
    EXPECT_EQ(copy.GetInt("Music", -1), -1) << "a float stays a float";
}

TEST(ReplayRecord, RecordedInputReadsBackAsTheSameEvents) {
    test::TempFolder folder;
    const auto file = folder.Root() / "run.jsonl";
    InputRecorder recorder;
    ASSERT_TRUE(
        recorder.Open(file, ReplaySetup{"Hotel-2", 42, std::make_pair(1280, 720), "", nlohmann::json::object()}));
    Input input;
    input.BeginFrame();
    input.Push({PointerPhase::Move, {5, 5}, 0});  // hovering is not a tap
    recorder.Record(3, input);
    input.BeginFrame();
    input.Push({PointerPhase::Down, {100.5f, 200}, 0});
    recorder.Record(4, input);
    input.BeginFrame();
    input.Push({PointerPhase::Move, {110, 205}, 0});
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

// Notes each press with its frame and where it landed.
class TapProbe : public Component {
public:
    static inline std::vector<std::pair<uint64_t, Vec2>> presses;
    static inline std::optional<DateTime> firstNow;

protected:
    void Update() override {
        if (!firstNow) firstNow = Clock::Now();
        const Input& input = GetWorld().GetInput();
        if (input.PointerDownThisFrame()) presses.emplace_back(GetWorld().Time().frameCount, input.PointerPosition());
    }
};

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
    options.width = 640;
    options.height = 360;
    options.shotsFolder = shots.Root();
    App app(options);
    app.SetReplay(*script);
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(app.GetWorld()->Time().frameCount, 9u);  // one frame past the last entry
    ASSERT_EQ(TapProbe::presses.size(), 1u);           // the missing object is skipped
    EXPECT_EQ(TapProbe::presses[0].first, 3u);
    auto expected = ScreenPointOfObject(*app.GetWorld(), "Floor/Desk");
    ASSERT_TRUE(expected);
    EXPECT_FLOAT_EQ(TapProbe::presses[0].second.x, expected->x);
    EXPECT_FLOAT_EQ(TapProbe::presses[0].second.y, expected->y);
    EXPECT_GT(expected->x, 320.0f);  // right of the centre
    EXPECT_LT(expected->y, 180.0f);  // above it on screen
    // The replay ran on its own copy of the save and on its own clock.
    EXPECT_EQ(app.Store()->GetInt("Coin", 0), 77);
    EXPECT_FALSE(std::filesystem::exists(save.Root() / "save.db"));
    ASSERT_TRUE(TapProbe::firstNow);
    EXPECT_EQ(TapProbe::firstNow->ToRoundTripString().substr(0, 16), "2026-03-01T08:00");
    auto size = ReadImageSize(shots.Root() / "after.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 640.0f);
}

}  // namespace
}  // namespace bellhop
