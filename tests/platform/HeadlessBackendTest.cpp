/*
 * Tests input and drawing without a window. ScriptedInput holds events by frame number and pushes
 * the due ones into Input, which keeps them until its next BeginFrame. RecordingRenderDevice keeps
 * the last draw list and answers questions about picture and text sizes. A frame must run as
 * BeginFrame, PushDue, then World::Step, because beginning the frame clears the old events and
 * components read the new ones during the step.
 */
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/headless/ScriptedInput.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

TEST(ScriptedInputTest, PushesEachEntryOnItsFrameInOrder) {
    ScriptedInput script;
    script.Add(3, Key::Back);
    // A click is two entries, Down on the given frame and Up on the next. With the two Add calls
    // that makes the four pending, and the release falls on frame 3.
    script.Click(2, {10, 20});
    script.Add(3, PointerEvent{PointerPhase::Move, {30, 40}, 0});
    EXPECT_EQ(script.Pending(), 4u);

    Input input;
    auto frame = [&](uint64_t number) {
        input.BeginFrame();
        script.PushDue(number, input);
    };
    frame(1);
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_FALSE(input.PointerKnown());

    frame(2);
    EXPECT_TRUE(input.PointerDownThisFrame());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{10, 20}));

    frame(3);
    // Three entries are due on this frame, but Back is a key and does not show among the pointer
    // events.
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    // Same frame: the order of adding, whatever the order of the calls' frames.
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Up);
    EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::Move);
    EXPECT_TRUE(input.BackPressed());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(script.Finished());

    frame(4);
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_FALSE(input.BackPressed());
}

TEST(ScriptedInputTest, EntriesForPastFramesArriveLateNotNever) {
    ScriptedInput script;
    script.Add(5, Key::Confirm);
    Input input;
    input.BeginFrame();
    // The entry was meant for frame 5 and the first push is for frame 9. Whatever is due by then
    // is delivered, so skipped frames lose no input.
    script.PushDue(9, input);
    EXPECT_TRUE(input.KeyPressed(Key::Confirm));
    EXPECT_TRUE(script.Finished());
}

// What a pinch needs of each finger: where it is, how far it went since the
// last frame (over several moves too), and whether it just went down or up.
// A hovering mouse is no pressed pointer; a let-go one is seen once more.
TEST(InputTest, PressedPointersKeepTheirMovementSinceTheLastFrame) {
    Input input;
    input.BeginFrame();
    input.Push({PointerPhase::Move, {5, 5}, 0});
    EXPECT_TRUE(input.PressedPointers().empty());
    // Pointer 1 goes down before pointer 0 on purpose, to show that the list is sorted by id.
    input.Push({PointerPhase::Down, {100, 100}, 1});
    input.Push({PointerPhase::Down, {10, 10}, 0});
    ASSERT_EQ(input.PressedPointers().size(), 2u);
    EXPECT_EQ(input.PressedPointers()[0].pointerId, 0);  // by id, not by arrival
    EXPECT_TRUE(input.PressedPointers()[0].pressedThisFrame);
    EXPECT_EQ(input.PressedPointers()[0].delta, Vec2{});

    input.BeginFrame();
    input.Push({PointerPhase::Move, {14, 10}, 0});
    input.Push({PointerPhase::Move, {20, 13}, 0});
    ASSERT_EQ(input.PressedPointers().size(), 2u);
    const PressedPointer& first = input.PressedPointers()[0];
    EXPECT_FALSE(first.pressedThisFrame);
    EXPECT_EQ(first.screenPosition, (Vec2{20, 13}));
    // Both moves add up: from (10, 10) by way of (14, 10) to (20, 13) is (10, 3).
    EXPECT_EQ(first.delta, (Vec2{10, 3}));
    EXPECT_EQ(input.PressedPointers()[1].delta, Vec2{});  // the still finger

    input.BeginFrame();
    input.Push({PointerPhase::Up, {22, 13}, 1});
    input.Push({PointerPhase::Move, {99, 99}, 1});  // after its up: not its press any more
    ASSERT_EQ(input.PressedPointers().size(), 2u);
    EXPECT_TRUE(input.PressedPointers()[1].releasedThisFrame);
    // Measured from the press at (100, 100) to the release at (22, 13). Had the later move to (99,
    // 99) counted, the delta would be (-1, -1).
    EXPECT_EQ(input.PressedPointers()[1].delta, (Vec2{-78, -87}));
    EXPECT_TRUE(input.PointerHeld());  // the primary pointer is still down

    input.BeginFrame();
    // A released pointer stays listed for the frame of its release and is dropped by the next
    // BeginFrame.
    ASSERT_EQ(input.PressedPointers().size(), 1u);
    EXPECT_EQ(input.PressedPointers()[0].pointerId, 0);
    input.PushZoom({1.5f, {3, 4}});
    ASSERT_EQ(input.ZoomEvents().size(), 1u);
    // Zoom events last for one frame, like the other events.
    input.BeginFrame();
    EXPECT_TRUE(input.ZoomEvents().empty());
}

// Records the frames on which the world's input saw a press.
class InputProbe : public Component {
public:
    // Static, so the test can read the frames without holding the component. The lists outlive a
    // single test and must be cleared before use.
    static inline std::vector<uint64_t> downFrames;
    static inline std::vector<uint64_t> backFrames;

protected:
    void Update() override {
        const Input& input = GetWorld().GetInput();
        if (input.PointerDownThisFrame()) downFrames.push_back(GetWorld().Time().frameCount);
        if (input.BackPressed()) backFrames.push_back(GetWorld().Time().frameCount);
    }
};

TEST(ScriptedInputTest, ReachesComponentsOnTheScriptedFrame) {
    InputProbe::downFrames.clear();
    InputProbe::backFrames.clear();
    World world;
    world.CreateObject("Probe")->AddComponent<InputProbe>();
    ScriptedInput script;
    script.Click(4, {1, 1});
    script.Add(7, Key::Back);
    for (int i = 0; i < 10; ++i) {
        world.GetInput().BeginFrame();
        // Step raises the frame count before Update sees it, so the events for the coming frame
        // are those of the current count plus one. Without the + 1 the press would be recorded on
        // frame 5, not 4.
        script.PushDue(world.Time().frameCount + 1, world.GetInput());
        world.Step(1.0 / 60.0);
    }
    EXPECT_EQ(InputProbe::downFrames, std::vector<uint64_t>{4});
    EXPECT_EQ(InputProbe::backFrames, std::vector<uint64_t>{7});
}

class RecordingDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture has a size but no content, which is enough because only its header is read.
        data_.WriteFile("art/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"/>)");
    }
    test::TempFolder data_;
};

TEST_F(RecordingDeviceTest, PictureSizesComeFromHeadersAndMissingOnesLogOnce) {
    RecordingRenderDevice device(data_.Root(), false);
    EXPECT_EQ(device.ImageSize("art/wide.svg"), (Vec2{200, 50}));
    // The name without its extension finds the same file.
    EXPECT_EQ(device.ImageSize("art/wide"), (Vec2{200, 50}));
    LogCapture capture;
    EXPECT_EQ(device.ImageSize("art/gone.svg"), Vec2{});
    EXPECT_EQ(device.ImageSize("art/gone.svg"), Vec2{});
    EXPECT_TRUE(capture.Contains("art/gone.svg"));
    // The first and the last place found are the same, so the path was logged once although it was
    // asked for twice.
    EXPECT_EQ(capture.Text().find("art/gone.svg"), capture.Text().rfind("art/gone.svg"));
}

TEST_F(RecordingDeviceTest, KeepsTheLastList) {
    RecordingRenderDevice device(data_.Root(), false);
    DrawList first, second;
    first.commands.resize(3);
    second.commands.resize(1);
    second.commands[0].text = "last";
    device.Render(first);
    device.Render(second);
    EXPECT_EQ(device.RenderCount(), 2);
    ASSERT_EQ(device.LastList().commands.size(), 1u);
    EXPECT_EQ(device.LastList().commands[0].text, "last");
}

TEST_F(RecordingDeviceTest, EstimatedTextIsTheSameEverywhere) {
    RecordingRenderDevice device(data_.Root(), false);
    EXPECT_FALSE(device.MeasuresWithFonts());
    Vec2 line = device.MeasureText("abcd", "body", 20);
    EXPECT_EQ(line, (Vec2{44, 24}));  // 0.55 em per character, 1.2 em per line
    // The width is that of the longest line, 4 * 0.55 * 20 = 44, and the height is two lines of
    // 24.
    EXPECT_EQ(device.MeasureText("ab\nabcd", "body", 20), (Vec2{44, 48}));
    Vec2 wrapped = device.MeasureText("abcdefghij", "body", 20, 60);
    EXPECT_LE(wrapped.x, 60.0f);
    // Ten characters of 11 each need 110. A limit of 60 holds five of them, so the text takes two
    // lines, 48 high, though it has no space to break at.
    EXPECT_EQ(wrapped.y, 48.0f);
}

TEST_F(RecordingDeviceTest, FontsMeasureLikeRealText) {
    RecordingRenderDevice device(data_.Root(), true);
    if (!device.MeasuresWithFonts()) GTEST_SKIP() << "no font installed";
    Vec2 narrow = device.MeasureText("iii", "body", 24);
    Vec2 wide = device.MeasureText("WWW", "body", 24);
    EXPECT_GT(wide.x, narrow.x);  // real glyph widths, not a per-character estimate
    // The height follows from the font and its size, not from the letters.
    EXPECT_EQ(wide.y, narrow.y);
    Vec2 bigger = device.MeasureText("WWW", "title", 48);
    // Twice the size should be about twice as wide. The factor 1.5 leaves room because "title" and
    // "body" may be different fonts.
    EXPECT_GT(bigger.x, wide.x * 1.5f);
    EXPECT_GT(bigger.y, wide.y * 1.5f);

    const std::string sentence = "Welcome to the hotel, please wait at the desk";
    Vec2 oneLine = device.MeasureText(sentence, "body", 24);
    // At 1 / 2.5 of the full width, two lines hold at most 0.8 of the sentence, so at least three
    // are needed.
    Vec2 wrapped = device.MeasureText(sentence, "body", 24, oneLine.x / 2.5f);
    EXPECT_LE(wrapped.x, oneLine.x / 2.5f + 1.0f);
    EXPECT_GE(wrapped.y, oneLine.y * 3.0f);
    Vec2 twoLines = device.MeasureText("top\nbottom", "body", 24);
    // The tolerance allows for rounding and for line spacing that differs slightly from the height
    // of a single line.
    EXPECT_NEAR(twoLines.y, oneLine.y * 2.0f, 2.0f);
}

}  // namespace
}  // namespace bellhop
