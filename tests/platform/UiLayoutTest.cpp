/*
 * Checks where interface elements land and which draw commands they produce. A table of cases
 * first exercises the anchor arithmetic on its own; the later tests build a canvas with child
 * elements in a world, read back their canvas and screen rectangles, and compare what
 * CollectDrawList emits with the same layout. Canvas rectangles have y pointing up and screen
 * rectangles have y pointing down, so expected screen values are flipped against the screen
 * height. Text icons are registered through static calls, so the tests that add one also reset the
 * table.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderFakeDevice.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop {
namespace {

// Compares within 0.001 because scales such as 0.8 have no exact float form. The checks are
// non-fatal, so one wrong side does not hide the others.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Anchors are fractions of the parent, with 0 at the left or bottom and 1 at the right or top; the
// pivot is a fraction of the element itself. Both rectangles start at their bottom-left corner.
struct AnchorCase {
    const char* name;
    Rect parent;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class RectInParent : public ::testing::TestWithParam<AnchorCase> {};

// The size is the distance between the anchors plus sizeDelta. The pivot fraction picks a point
// between the anchors, anchoredPosition shifts it, and the corner lies pivot times size back from
// there. The parent is passed as a plain rectangle, so the transform needs no owner or canvas.
TEST_P(RectInParent, FollowsAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    RectTransform rect;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRect(rect.RectInParent(c.parent), c.expected);
}

// StretchTopLeftPivot, traced: the anchors span 200x100, so the size is 190x90. The pivot point is
// the parent's top left (0, 100) moved by (5, -5) to (5, 95), and going down one full height of 90
// puts the corner at (5, 5).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectInParent,
    ::testing::Values(
        AnchorCase{"Centred", {0, 0, 200, 100}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {50, 20}, {75, 40, 50, 20}},
        AnchorCase{"BottomLeft", {0, 0, 200, 100}, {0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 20}, {10, 5, 30, 20}},
        AnchorCase{"TopRightPivot", {0, 0, 200, 100}, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {150, 70, 40, 20}},
        AnchorCase{
            "PivotOffCentre", {0, 0, 200, 100}, {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {40, 20}, {100, 30, 40, 20}},
        AnchorCase{"StretchFill", {0, 0, 200, 100}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 200, 100}},
        AnchorCase{"StretchPadded", {0, 0, 200, 100}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {10, 5, 180, 90}},
        AnchorCase{
            "StretchTopLeftPivot", {0, 0, 200, 100}, {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-10, -10}, {5, 5, 190, 90}},
        AnchorCase{
            "StretchHorizontal", {0, 0, 200, 100}, {0, .5f}, {1, .5f}, {.5f, 0}, {0, 10}, {0, 30}, {0, 60, 200, 30}},
        AnchorCase{"PartialStretchInOffsetParent",
                   {100, 50, 200, 100},
                   {.25f, .5f},
                   {.75f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {0, 40},
                   {150, 80, 100, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// A canvas on a given screen with a panel and nested children.
class CanvasLayout : public ::testing::Test {
protected:
    CanvasLayout() { world.SetDevice(&device); }

    // With equal anchors, size is the element's real size. With anchors spread apart it is added
    // to their span, so {-20, -20} around a central pivot leaves 10 units of padding on each side.
    GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                        Vec2 position, Vec2 size) {
        GameObject* object = world.CreateObject(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    // The world holds a pointer to this device. Members are destroyed in reverse order, so
    // declaring it before the world keeps it alive until the world is gone.
    testing::FakeRenderDevice device;
    World world{BELLHOP_TEST_DATA_DIR};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    // Kept out of the constructor so that a test can choose the screen size before the canvas
    // exists.
    void MakeCanvas() {
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
};

// The scale is screen pixels per canvas unit, so canvasSize is the screen size divided by it: 1920
// / 1.5 = 1280 and 1080 / 1.5 = 720.
struct ScreenCase {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
    Rect buttonOnScreen;  // a 100x50 element 10 units from the bottom-left corner
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.screen.x << "x" << c.screen.y; }

// The parameter comes from WithParamInterface because CanvasLayout already derives from Test;
// TestWithParam would bring in a second Test base.
class CanvasScale : public CanvasLayout, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScale, ScalesTheReferenceLayoutByScreenHeightKeepingItsWidth) {
    const ScreenCase& c = GetParam();
    world.SetScreenSize(c.screen);
    MakeCanvas();
    GameObject* button = Element("Button", canvasObject, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50});
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->CanvasSize().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->CanvasSize().y, c.canvasSize.y, 1e-2f);
    ExpectRect(button->GetComponent<RectTransform>()->ScreenRect(), c.buttonOnScreen);

    // What is drawn is where the rect says.
    button->AddComponent<Image>();
    DrawList list;
    CollectDrawList(world, list);
    // Fatal, because the next line indexes the list. The canvas itself has no picture, so the
    // button's image is the only command.
    ASSERT_EQ(list.commands.size(), 1u);
    ExpectRect(list.commands[0].destination, c.buttonOnScreen);
}

// In these cases the scale is the smaller of width / 1280 and height / 720. At 1024x768 that is
// min(0.8, 1.067) = 0.8, so the canvas grows to 768 / 0.8 = 960 units high. The button's top edge
// is 60 units up, giving a screen y of 768 - 60 * 0.8 = 720.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScreenCase{{1280, 720}, 1.0f, {1280, 720}, {10, 660, 100, 50}},
                                           ScreenCase{{1920, 1080}, 1.5f, {1280, 720}, {15, 990, 150, 75}},
                                           // Narrower than 16:9: the full width, more canvas height.
                                           ScreenCase{{1024, 768}, 0.8f, {1280, 960}, {8, 720, 80, 40}},
                                           // Wider than 16:9: more canvas width, same height.
                                           ScreenCase{{1600, 720}, 1.0f, {1600, 720}, {10, 660, 100, 50}}));

TEST_F(CanvasLayout, NestedRectsComposeWithScaleAndPressOffset) {
    world.SetScreenSize({1920, 1080});
    MakeCanvas();
    // A 400x300 panel in the top right corner, 20 units in.
    GameObject* panel = Element("Panel", canvasObject, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {400, 300});
    // Stretched inside it with 10 units of padding.
    GameObject* body = Element("Body", panel, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
    // A 50x50 icon in the body's bottom-left corner.
    GameObject* icon = Element("Icon", body, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50});

    // The canvas is 1280x720, so the panel's pivot is at (1260, 700). Subtracting its 400x300 size
    // gives the corner (860, 400).
    ExpectRect(panel->GetComponent<RectTransform>()->CanvasRect(), {860, 400, 400, 300});
    ExpectRect(body->GetComponent<RectTransform>()->CanvasRect(), {870, 410, 380, 280});
    // The icon's top edge is at 415 + 50 = 465 canvas units. The screen rectangle below is
    // measured from the top, which is why it uses 465 and not 415.
    ExpectRect(icon->GetComponent<RectTransform>()->CanvasRect(), {875, 415, 50, 50});
    // Screen: 1.5x, y down.
    ExpectRect(icon->GetComponent<RectTransform>()->ScreenRect(), {1312.5f, 1080 - 465 * 1.5f, 75, 75});

    // Halving the panel's scale shrinks everything towards its pivot (the top right corner).
    panel->transform.localScale = {0.5f, 0.5f};
    ExpectRect(panel->GetComponent<RectTransform>()->CanvasRect(), {1060, 550, 200, 150});
    // Scaling applies to distances from the panel's pivot, not just to sizes: the icon's corner
    // was 385 left of and 285 below (1260, 700), and half of that gives (1067.5, 557.5).
    ExpectRect(icon->GetComponent<RectTransform>()->CanvasRect(), {1067.5f, 557.5f, 25, 25});

    // A press offset moves the drawing and everything below it.
    panel->transform.localScale = {1, 1};
    // The offset is in canvas units with y up, so -2 moves the icon from 415 to 413 although it
    // was set on the icon's parent.
    body->GetComponent<RectTransform>()->SetVisualOffset({0, -2});
    ExpectRect(icon->GetComponent<RectTransform>()->CanvasRect(), {875, 413, 50, 50});
}

TEST_F(CanvasLayout, GroupsFadeMasksClipAndTextScales) {
    world.SetScreenSize({1920, 1080});
    MakeCanvas();
    GameObject* window = Element("Window", canvasObject, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    window->AddComponent<CanvasGroup>()->alpha = 0.5f;
    window->AddComponent<RectMask>();
    // The row covers canvas x 250 to 350 while the window ends at 300, so half of it sticks out
    // and the mask has something to cut.
    GameObject* row = Element("Row", window, {0, 0}, {0, 0}, {0, 0}, {150, 0}, {100, 40});
    auto* image = row->AddComponent<Image>();
    image->color = Color::White().WithAlpha(0.8f);
    image->cornerRadius = 8;
    auto* label = row->AddComponent<Text>();
    label->text = "Hi";
    label->fontSize = 20;
    GameObject* hidden = Element("Hidden", window, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
    hidden->AddComponent<Image>();
    // An inactive object must add no command, which is why two are expected below rather than
    // three.
    hidden->SetActive(false);

    DrawList list;
    CollectDrawList(world, list);
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& rect = list.commands[0];
    EXPECT_EQ(rect.kind, DrawKind::Rect);
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
    EXPECT_NEAR(rect.color.a, 0.4f, 1e-4f);
    // Lengths other than positions are scaled too: the radius 8 becomes 8 * 1.5 = 12, just as the
    // font size 20 becomes 30 below.
    EXPECT_NEAR(rect.cornerRadius, 12.0f, 1e-4f);
    // Fatal, because the clip is dereferenced next. It is the window's whole rectangle, not its
    // overlap with the row.
    ASSERT_TRUE(rect.clip.has_value());
    // The window's rect on screen: x 150..450, y 1080-300 .. 1080-150.
    ExpectRect(*rect.clip, {150, 780, 300, 150});
    const DrawCommand& text = list.commands[1];
    EXPECT_EQ(text.kind, DrawKind::Text);
    EXPECT_EQ(text.text, "Hi");
    EXPECT_NEAR(text.fontSize, 30.0f, 1e-4f);
    EXPECT_TRUE(text.clip.has_value());
}

TEST_F(CanvasLayout, InlineIconsDrawAsPicturesBetweenTextRuns) {
    MakeCanvas();
    GameObject* price = Element("Price", canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 40});
    auto* text = price->AddComponent<Text>();
    // Maps the number used in a sprite tag to a picture. The mapping is not tied to this world,
    // hence the reset at the end of the test.
    TextIcons::Set(1, "art/icons/coin.svg");
    text->text = "Cost <sprite=1> 25";
    text->fontSize = 20;
    text->alignment = TextAlign::Left;

    DrawList list;
    CollectDrawList(world, list);
    // The tag splits the label into three commands: the text before it, the picture, and the text
    // after it. The spaces beside the tag stay with their text runs.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].text, "Cost ");
    EXPECT_EQ(list.commands[1].kind, DrawKind::Image);
    EXPECT_EQ(list.commands[1].image, "art/icons/coin.svg");
    EXPECT_EQ(list.commands[2].text, " 25");
    // Runs follow each other left to right: "Cost " is 5 * 20 * 0.5 = 50 wide.
    EXPECT_NEAR(list.commands[0].destination.x, 0.0f, 1e-3f);
    EXPECT_GT(list.commands[1].destination.x, 50.0f - 1e-3f);
    // The picture is as high as the font, 20, and the following text may not start before its
    // right edge. Only a lower bound is checked, which leaves room for spacing.
    EXPECT_GT(list.commands[2].destination.x, list.commands[1].destination.x + 20.0f - 1e-3f);
    EXPECT_NEAR(list.commands[1].destination.height, 20.0f, 1e-3f);
    TextIcons::Reset();
}

// "<size=N>" sizes what it holds in canvas units; the rest keeps the label's size.
TEST_F(CanvasLayout, SizeTagsSizeTheRunsInside) {
    world.SetScreenSize({1920, 1080});  // 1.5 screen pixels per canvas unit
    MakeCanvas();
    GameObject* price = Element("Price", canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 60});
    auto* text = price->AddComponent<Text>();
    TextIcons::Set(1, "art/icons/coin.svg");
    // The tags make three runs: an icon at 50, "100 " back at the label's 20, and "small" at 10.
    // On screen these become 75, 30 and 15.
    text->text = "<size=50><sprite=1></size>100 <size=10>small</size>";
    text->fontSize = 20;
    text->alignment = TextAlign::Left;

    DrawList list;
    CollectDrawList(world, list);
    // Done before the fatal check, since a failed ASSERT leaves the function at once and would
    // skip a later reset.
    TextIcons::Reset();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Image);
    EXPECT_NEAR(list.commands[0].destination.height, 75.0f, 1e-3f);
    EXPECT_EQ(list.commands[1].text, "100 ");
    EXPECT_NEAR(list.commands[1].fontSize, 30.0f, 1e-3f);
    EXPECT_GT(list.commands[1].destination.x, list.commands[0].destination.x + 75.0f - 1e-3f);
    EXPECT_EQ(list.commands[2].text, "small");
    EXPECT_NEAR(list.commands[2].fontSize, 15.0f, 1e-3f);
}

// "<color=...>" colours what follows, up to "</color>" or the end; the tags themselves never show.
TEST_F(CanvasLayout, ColourTagsColourTheRunsAfterThem) {
    MakeCanvas();
    GameObject* value = Element("Value", canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 40});
    auto* text = value->AddComponent<Text>();
    // Two coloured stretches and two plain ones give four runs. The last colour is left open on
    // purpose, to show that it lasts to the end of the text.
    text->text = "5 s <color=green>4 s</color> then <color=#2F6FA3>blue";
    text->fontSize = 20;
    text->alignment = TextAlign::Left;

    DrawList list;
    CollectDrawList(world, list);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_EQ(list.commands[0].text, "5 s ");
    EXPECT_EQ(list.commands[0].color, text->color);
    EXPECT_EQ(list.commands[1].text, "4 s");
    // Compares channels instead of an exact value, so the test does not depend on the precise
    // shade behind the name "green".
    EXPECT_GT(list.commands[1].color.g, list.commands[1].color.r);
    EXPECT_EQ(list.commands[2].text, " then ");
    EXPECT_EQ(list.commands[2].color, text->color);
    EXPECT_EQ(list.commands[3].text, "blue");
    EXPECT_EQ(list.commands[3].color, Color::FromRgba8(0x2F, 0x6F, 0xA3));
    EXPECT_GT(list.commands[1].destination.x, list.commands[0].destination.x);
}

// Only an image that asks for it turns with its object (a truck's wheelie); the rest stay upright.
TEST_F(CanvasLayout, AnImageTurnsWithItsObjectOnlyWhenItRotates) {
    MakeCanvas();
    GameObject* truck = Element("Truck", canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50});
    truck->transform.localRotation = 15.0f;
    auto* picture = truck->AddComponent<Image>();
    picture->image = "art/icons/coin.svg";

    DrawList upright;
    CollectDrawList(world, upright);
    ASSERT_EQ(upright.commands.size(), 1u);
    EXPECT_EQ(upright.commands[0].rotation, 0.0f);

    // The rotation was already set on the object, so this flag alone accounts for the change in
    // angle.
    picture->rotates = true;
    truck->GetComponent<RectTransform>()->pivot = {0.25f, 0.0f};
    DrawList turned;
    CollectDrawList(world, turned);
    ASSERT_EQ(turned.commands.size(), 1u);
    EXPECT_EQ(turned.commands[0].rotation, -15.0f) << "counter-clockwise on the object, clockwise-negative on screen";
    // The screen's y axis is flipped, so the pivot's y becomes 1 - 0 = 1 while its x stays 0.25.
    EXPECT_EQ(turned.commands[0].pivot, (Vec2{0.25f, 1.0f})) << "the bottom left pivot is the screen's bottom";
}

TEST_F(CanvasLayout, MissingIconPictureIsSkippedWithOneLine) {
    MakeCanvas();
    TextIcons::Set(7, "art/icons/not_drawn_yet.svg");
    GameObject* label = Element("Label", canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 40});
    label->AddComponent<Text>()->text = "Go <sprite=7>";

    // Must exist before the first collection, because that is when the message about the picture
    // is written.
    LogCapture capture;
    DrawList list;
    CollectDrawList(world, list);
    // The second pass shows that the message is not repeated. The list still holds one command
    // afterwards, so collecting replaces the earlier contents instead of adding to them.
    CollectDrawList(world, list);
    TextIcons::Reset();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawKind::Text);
    const std::string& text = capture.Text();
    EXPECT_NE(text.find("not_drawn_yet"), std::string::npos);
    // The first and last occurrence coincide only if there is exactly one. They would also match
    // if there were none, which the check above rules out.
    EXPECT_EQ(text.find("not_drawn_yet"), text.rfind("not_drawn_yet")) << text;
}

}  // namespace
}  // namespace bellhop
