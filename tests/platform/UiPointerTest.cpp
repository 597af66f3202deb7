/*
 * Sends pointer events through a whole world and checks who receives them: canvas elements first,
 * then colliders in the world. The fixture pushes one event per frame and steps the world, so by
 * the time a test looks, the event system has handled it. Button clicks are collected by name in
 * one list and world targets record their own events, so a test can tell both who was hit and who
 * was passed over. Helpers convert canvas and world points to screen pixels, which is what the
 * input takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFakeDevice.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace bellhop {
namespace {

// A world target that writes down what reaches it.
class Recorder : public Component, public PointerHandler {
public:
    // Kept in order of arrival, so comparing with kTap also checks the sequence and that nothing
    // extra came in.
    std::vector<std::string> events;
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData& data) override {
        events.push_back("click");
        lastWorld = data.worldPosition;
    }
    void OnPointerEnter(const PointerEventData&) override {
        // Without this switch, a tap would also record entering and leaving, and comparisons with
        // kTap would fail.
        if (hover) events.push_back("enter");
    }
    void OnPointerExit(const PointerEventData&) override {
        if (hover) events.push_back("exit");
    }
    bool hover = false;  // most cases only care about presses
    Vec2 lastWorld;
};

// A full tap as a handler sees it; the click comes after the release.
const std::vector<std::string> kTap{"down", "up", "click"};

// A 1280x720 screen with a camera at the origin, an event system and one canvas.
class PointerScene : public ::testing::Test {
protected:
    // Builds the scene that the tests share and runs one frame before they add their own objects.
    // The screen size stays at its default, which the conversions below take to be 1280x720.
    PointerScene() {
        world.SetDevice(&device);
        world.CreateObject("Camera")->AddComponent<Camera>();
        events = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        world.Step(1.0 / 60.0);
    }

    // A button centred on a canvas point (canvas units = screen pixels here, y up).
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 center, Vec2 size) {
        // A null parent means the main canvas. For any other parent, the centre counts from that
        // parent's bottom-left corner, because both anchors are set to zero below.
        GameObject* object = world.CreateObject(name, parent ? parent : canvasObject);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        object->AddComponent<Image>()->image = "art/ui/button_green.svg";
        auto* button = object->AddComponent<Button>();
        // The name is copied into the callback because the parameter may refer to a temporary
        // string that is gone by the time of the click.
        button->onClick.push_back([this, name] { clicks.push_back(name); });
        return button;
    }

    // Puts a box centred on the position and appends its recorder, so recorders[0] belongs to the
    // first target a test makes, recorders[1] to the second.
    GameObject* MakeWorldTarget(const std::string& name, Vec2 position, Vec2 size) {
        GameObject* object = world.CreateObject(name);
        object->transform.localPosition = position;
        object->AddComponent<BoxCollider2D>()->size = size;
        recorders.push_back(object->AddComponent<Recorder>());
        return object;
    }

    static Vec2 CanvasPoint(Vec2 canvas) { return {canvas.x, 720.0f - canvas.y}; }
    // The camera sits at the origin with one world unit per pixel, so the world's origin is the
    // screen's centre and y is flipped: (150, 20) becomes (790, 340).
    static Vec2 WorldPoint(Vec2 worldPosition) { return {640.0f + worldPosition.x, 360.0f - worldPosition.y}; }

    // One event, one frame: the input frame is begun, the event is added and the world steps, so
    // the handlers have run when this returns. Sending several events takes as many frames.
    void Send(PointerPhase phase, Vec2 screen, int pointerId = 0) {
        world.GetInput().BeginFrame();
        world.GetInput().Push({phase, screen, pointerId});
        world.Step(1.0 / 60.0);
    }
    void Tap(Vec2 screen) {
        Send(PointerPhase::Down, screen);
        Send(PointerPhase::Up, screen);
    }

    // Declared before the world, which keeps a pointer to it, so that it is destroyed after the
    // world.
    testing::FakeRenderDevice device;
    World world;
    EventSystem* events = nullptr;
    GameObject* canvasObject = nullptr;
    std::vector<std::string> clicks;
    std::vector<Recorder*> recorders;
};

TEST_F(PointerScene, InterfaceHitBeatsTheWorldColliderUnderIt) {
    MakeButton("Play", nullptr, {640, 360}, {200, 80});
    GameObject* desk = MakeWorldTarget("Desk", {0, 0}, {400, 400});
    EXPECT_EQ(EventSystem::Current(), events);

    Tap(CanvasPoint({640, 360}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // The desk lies under the button, so an empty record shows that the interface took the tap
    // completely, its press and release included.
    EXPECT_TRUE(recorders[0]->events.empty());
    EXPECT_TRUE(events->IsPointerOverInterface());

    // Beside the button the desk gets the whole tap, with its world position.
    Tap(WorldPoint({150, 20}));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(recorders[0]->events, kTap);
    EXPECT_NEAR(recorders[0]->lastWorld.x, 150.0f, 1e-3f);
    EXPECT_NEAR(recorders[0]->lastWorld.y, 20.0f, 1e-3f);
    EXPECT_FALSE(events->IsPointerOverInterface());
    // This form asks about a given point, not about where the pointer is. The last tap was beside
    // the button, yet (700, 380) lies inside its 540 to 740 by 320 to 400 area.
    EXPECT_TRUE(events->IsPointerOverInterface(CanvasPoint({700, 380})));
    (void)desk;
}

// Each step is sent as its own frame, and the last one must be a release because the test checks
// that nothing stays pressed.
struct PressPath {
    const char* name;
    std::vector<std::pair<PointerPhase, Vec2>> steps;  // canvas points
    std::vector<std::string> expectedClicks;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const PressPath& c, std::ostream* os) { *os << c.name; }

class ClickPaths : public PointerScene, public ::testing::WithParamInterface<PressPath> {};

// A covers x 250 to 350 and B covers 550 to 650, both from y 270 to 330, so (900, 600) is outside
// either one.
TEST_P(ClickPaths, ClickNeedsDownAndUpOnTheSameButton) {
    Button* a = MakeButton("A", nullptr, {300, 300}, {100, 60});
    MakeButton("B", nullptr, {600, 300}, {100, 60});
    for (const auto& [phase, point] : GetParam().steps) Send(phase, CanvasPoint(point));
    EXPECT_EQ(clicks, GetParam().expectedClicks);
    EXPECT_FALSE(a->IsPressed());  // every path ends with the pointer up
}

using P = PointerPhase;
// DownUpOnA releases at (310, 290), a different point that is still inside A, so a click does not
// need a motionless pointer. LeaveAndComeBack shows that leaving the button does not cancel the
// press for good.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClickPaths,
    ::testing::Values(
        PressPath{"DownUpOnA", {{P::Down, {300, 300}}, {P::Up, {310, 290}}}, {"A"}},
        PressPath{"DownOnAUpOutside", {{P::Down, {300, 300}}, {P::Move, {900, 600}}, {P::Up, {900, 600}}}, {}},
        PressPath{"DownOnAUpOnB", {{P::Down, {300, 300}}, {P::Move, {600, 300}}, {P::Up, {600, 300}}}, {}},
        PressPath{"DownOutsideUpOnA", {{P::Down, {900, 600}}, {P::Move, {300, 300}}, {P::Up, {300, 300}}}, {}},
        PressPath{"LeaveAndComeBack",
                  {{P::Down, {300, 300}}, {P::Move, {900, 600}}, {P::Move, {300, 300}}, {P::Up, {300, 300}}},
                  {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first three flags are the switches under test; the last two are who should react to a tap on
// the button with a desk below it.
struct Gate {
    const char* name;
    bool groupInteractable;
    bool groupBlocksRaycasts;
    bool eventSystemInteractable;
    bool buttonClicks;
    bool worldGetsTap;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const Gate& c, std::ostream* os) { *os << c.name; }

class InputGates : public PointerScene, public ::testing::WithParamInterface<Gate> {};

TEST_P(InputGates, GroupsAndTheEventSystemGateInput) {
    const Gate& gate = GetParam();
    // The window gets no RectTransform, and the button's position still counts from the canvas
    // corner, so (640, 360) stays the middle of the screen.
    GameObject* window = world.CreateObject("Window", canvasObject);
    auto* group = window->AddComponent<CanvasGroup>();
    group->interactable = gate.groupInteractable;
    group->blocksRaycasts = gate.groupBlocksRaycasts;
    Button* button = MakeButton("Ok", window, {640, 360}, {200, 80});
    // The world's origin is the screen's centre, so the desk is exactly below the button and gets
    // the tap if the button lets it through.
    MakeWorldTarget("Desk", {0, 0}, {100, 100});
    events->SetInteractable(gate.eventSystemInteractable);

    Tap(CanvasPoint({640, 360}));
    EXPECT_EQ(clicks.size(), gate.buttonClicks ? 1u : 0u);
    EXPECT_EQ(recorders[0]->events, gate.worldGetsTap ? kTap : std::vector<std::string>{});
    // Geometry questions are answered whatever the switches say, except for pass-through groups.
    EXPECT_EQ(events->IsPointerOverInterface(CanvasPoint({640, 360})), gate.groupBlocksRaycasts);
    // Only the two interactable switches count here. A button in a pass-through group still
    // reports itself as interactable, although no pointer reaches it.
    EXPECT_EQ(button->IsInteractable(), gate.groupInteractable && gate.eventSystemInteractable);
}

// Turning off a group's interactable flag stops the click, but the button still shields the desk.
// Turning off blocksRaycasts does the opposite and hands the tap to the desk. With the event
// system off, neither reacts.
INSTANTIATE_TEST_SUITE_P(Gates, InputGates,
                         ::testing::Values(Gate{"Open", true, true, true, true, false},
                                           Gate{"GroupNotInteractable", false, true, true, false, false},
                                           Gate{"GroupLetsPointersThrough", true, false, true, false, true},
                                           Gate{"EventSystemOff", true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerScene, TurningTheEventSystemOffReleasesAPressWithoutClicking) {
    Button* button = MakeButton("Ok", nullptr, {640, 360}, {200, 80});
    Send(P::Down, CanvasPoint({640, 360}));
    ASSERT_TRUE(button->IsPressed());
    events->SetInteractable(false);
    // Checked without stepping the world, so the press has to be dropped inside SetInteractable
    // and not in the next frame.
    EXPECT_FALSE(button->IsPressed());
    Send(P::Up, CanvasPoint({640, 360}));
    EXPECT_TRUE(clicks.empty());

    // Makes sure the dropped press leaves nothing behind: the next full tap counts as exactly one
    // click.
    events->SetInteractable(true);
    Tap(CanvasPoint({640, 360}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerScene, PressedButtonSinksAndTintsAndHoverHighlights) {
    Button* button = MakeButton("Ok", nullptr, {640, 360}, {200, 80});
    auto* image = button->Owner()->GetComponent<Image>();
    // Collects a fresh list each time, since the offset shows only in what is drawn. The value is
    // the picture's top edge with y down, so a smaller number is higher on the screen.
    auto imageTop = [&] {
        DrawList list;
        CollectDrawList(world, list);
        return list.commands.at(0).destination.y;
    };
    // Must be read before the first pointer event, while the button has no offset. The button
    // reaches up to canvas y 400, so this is 720 - 400 = 320; hovering gives 318 and pressing 322.
    const float restingTop = imageTop();

    Send(P::Move, CanvasPoint({640, 360}));
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(image->Tint(), button->highlightedColor);
    EXPECT_NEAR(imageTop(), restingTop - 2.0f, 1e-3f);  // hovered: 2 canvas units up on screen

    Send(P::Down, CanvasPoint({640, 360}));
    EXPECT_EQ(image->Tint(), button->pressedColor);
    EXPECT_NEAR(imageTop(), restingTop + 2.0f, 1e-3f);  // 2 canvas units down on screen

    // Sliding off keeps the press but shows it released; the hit area never moved.
    Send(P::Move, CanvasPoint({640, 200}));
    // Pressed and hovered are separate states. The press survives until the release, so coming
    // back could still click, but the look follows whether the pointer is over the button.
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FALSE(button->IsHovered());
    EXPECT_NEAR(imageTop(), restingTop, 1e-3f);
    EXPECT_EQ(image->Tint(), button->normalColor);

    Send(P::Up, CanvasPoint({640, 200}));
    button->interactable = false;
    // The flag is a plain field, so the button needs a frame to notice the change and update its
    // tint.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(image->Tint(), button->disabledColor);
    Tap(CanvasPoint({640, 360}));
    EXPECT_TRUE(clicks.empty());
}

// A station taking taps only while the level runs, standing in for the floor's.
class TapTarget : public Component, public PointerHandler {
public:
    bool accepting = true;
    // Answers from the current flag rather than a stored result, so the cursor can change while
    // the pointer rests.
    bool WantsHandCursor() const override { return accepting; }
};

TEST_F(PointerScene, TheHandCursorShowsOverWhatATapWouldActOn) {
    // Placed high on the canvas, y 560 to 640, so that it does not cover the desk, which spans
    // canvas y 260 to 460.
    Button* button = MakeButton("Ok", nullptr, {640, 600}, {200, 80});
    GameObject* desk = world.CreateObject("Desk");
    desk->AddComponent<BoxCollider2D>()->size = {200, 200};
    auto* station = desk->AddComponent<TapTarget>();

    Send(P::Move, CanvasPoint({640, 600}));
    EXPECT_TRUE(events->WantsHandCursor());
    // No frame runs between this and the check, so the event system has to ask the button anew
    // when queried.
    button->interactable = false;
    EXPECT_FALSE(events->WantsHandCursor());

    Send(P::Move, WorldPoint({0, 0}));
    EXPECT_TRUE(events->WantsHandCursor());
    // Asked afresh each frame: the station may stop taking taps under a resting pointer.
    station->accepting = false;
    EXPECT_FALSE(events->WantsHandCursor());

    station->accepting = true;
    Send(P::Move, WorldPoint({400, 0}));  // empty floor
    EXPECT_FALSE(events->WantsHandCursor());
    // Back onto the accepting desk first, so that switching off the event system is the only thing
    // that can turn the cursor off.
    Send(P::Move, WorldPoint({0, 0}));
    events->SetInteractable(false);
    EXPECT_FALSE(events->WantsHandCursor());
}

TEST_F(PointerScene, TopmostDrawnElementWinsWithinMasksAndActiveObjects) {
    MakeButton("Under", nullptr, {640, 360}, {200, 200});
    MakeButton("Over", nullptr, {640, 360}, {100, 100});  // later sibling draws on top
    Tap(CanvasPoint({640, 360}));
    Tap(CanvasPoint({720, 360}));  // only the bigger one is there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under"}));

    // Canvases stack by sorting order, not by when they were made.
    GameObject* popupCanvas = world.CreateObject("Popup");
    auto* popupLayer = popupCanvas->AddComponent<Canvas>();
    // Below the main canvas, although this one was made later, so the first tap still reaches
    // "Over". Raising the order to 5 reverses that without rebuilding anything.
    popupLayer->sortingOrder = -1;
    Button* popup = MakeButton("Popup", popupCanvas, {640, 360}, {50, 50});
    clicks.clear();
    Tap(CanvasPoint({640, 360}));
    popupLayer->sortingOrder = 5;
    Tap(CanvasPoint({640, 360}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Popup"}));

    // An inactive object is not there; an image child routes to its button ancestor.
    popup->Owner()->SetActive(false);
    // The badge is centred on the top right corner of "Over", at (690, 410), and reaches 15 units
    // beyond it. It has no button of its own, so a hit has to climb to its parent.
    GameObject* badge = world.CreateObject("Badge", world.FindObject("Over"));
    auto* badgeRect = badge->AddComponent<RectTransform>();
    badgeRect->anchorMin = badgeRect->anchorMax = {1, 1};
    badgeRect->sizeDelta = {30, 30};
    badge->AddComponent<Image>();
    clicks.clear();
    Tap(CanvasPoint({640, 360}));
    // The point (700, 420) is outside "Over" but inside "Under". If the badge did not pass its hit
    // to its parent, the second name could not be "Over".
    Tap(CanvasPoint({690 + 10, 410 + 10}));  // on the badge, outside its parent's rect
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Over"}));

    // A masked child is only hit inside the mask.
    GameObject* list = world.CreateObject("List", canvasObject);
    auto* listRect = list->AddComponent<RectTransform>();
    listRect->anchorMin = listRect->anchorMax = {0, 0};
    listRect->anchoredPosition = {200, 600};
    listRect->sizeDelta = {100, 100};
    list->AddComponent<RectMask>();
    MakeButton("Row", list, {50, 90}, {100, 40});  // y 620..660 against the mask's 550..650
    clicks.clear();
    Tap(CanvasPoint({200, 640}));  // inside both
    // The row reaches up to 660 but the mask ends at 650, so 655 is on the row and still must not
    // hit it.
    Tap(CanvasPoint({200, 655}));  // row only: masked away
    EXPECT_EQ(clicks, std::vector<std::string>{"Row"});
}

TEST_F(PointerScene, WorldHitsGoToTheTopmostSpriteThenTheNearestShape) {
    GameObject* back = MakeWorldTarget("Back", {0, 0}, {200, 200});
    GameObject* front = MakeWorldTarget("Front", {50, 0}, {200, 200});
    // Created first but drawn on a higher layer.
    auto* frontSprite = front->AddComponent<SpriteRenderer>();
    frontSprite->image = "front";
    frontSprite->sortingLayer = "Characters";
    auto* backSprite = back->AddComponent<SpriteRenderer>();
    backSprite->image = "back";
    backSprite->sortingLayer = "Floor";
    backSprite->sortingOrder = 50;

    // Both boxes cover x = 20, and Back's centre is nearer (20 against 30 units). Front still
    // wins: its layer counts before distance, and before Back's sorting order of 50 on a lower
    // layer.
    Tap(WorldPoint({20, 0}));
    EXPECT_TRUE(recorders[0]->events.empty());
    EXPECT_EQ(recorders[1]->events, kTap);

    // Moving Back to a layer above Characters is the only change, so the same point now picks the
    // other box.
    backSprite->sortingLayer = "Effects";
    Tap(WorldPoint({20, 0}));
    EXPECT_EQ(recorders[0]->events, kTap);

    // Shapes without pictures: the nearer centre wins; circles are round.
    GameObject* left = world.CreateObject("Left");
    left->transform.localPosition = {-400, 0};
    left->AddComponent<CircleCollider2D>()->radius = 60;
    auto* leftRecorder = left->AddComponent<Recorder>();
    GameObject* right = world.CreateObject("Right");
    right->transform.localPosition = {-340, 0};
    right->AddComponent<CircleCollider2D>()->radius = 60;
    auto* rightRecorder = right->AddComponent<Recorder>();
    // Both circles cover this point: it is 40 from the left centre and 20 from the right one, so
    // the right circle takes the tap.
    Tap(WorldPoint({-360, 0}));
    EXPECT_TRUE(leftRecorder->events.empty());
    EXPECT_EQ(rightRecorder->events, kTap);
    // The distance from the centre is the square root of 45 * 45 + 45 * 45, about 63.6, which is
    // more than the radius of 60.
    Tap(WorldPoint({-400 - 45, 45}));  // inside the square around the circle, outside the circle
    EXPECT_TRUE(leftRecorder->events.empty());
}

TEST_F(PointerScene, HoverEntersAndExitsTheHandlerUnderTheMouse) {
    MakeWorldTarget("Desk", {0, 0}, {100, 100});
    // Has to be switched on before the first move, or the enter event would not be recorded.
    recorders[0]->hover = true;
    Send(P::Move, WorldPoint({0, 0}));
    // A move within the same target must add nothing; entering is reported on the change of
    // target, not on each move.
    Send(P::Move, WorldPoint({10, 0}));
    Send(P::Move, WorldPoint({300, 0}));
    EXPECT_EQ(recorders[0]->events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(PointerScene, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject* object = world.CreateObject("Sound", canvasObject);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {100, 100};
    object->AddComponent<Image>();
    GameObject* mark = world.CreateObject("Check", object);
    auto* toggle = object->AddComponent<Toggle>();
    // Attaching the mark also brings it in line with the toggle, which starts off, so it is
    // already hidden before any frame runs.
    toggle->SetGraphic(mark);
    std::vector<bool> changes;
    toggle->onValueChanged.push_back([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(mark->ActiveSelf());

    // Three taps go on, off and on again, covering both directions and ending in a state different
    // from the start.
    Tap(CanvasPoint({100, 100}));
    Tap(CanvasPoint({100, 100}));
    Tap(CanvasPoint({100, 100}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(mark->ActiveSelf());
}

class ScrollScene : public PointerScene {
protected:
    // A 300x200 viewport at the screen centre over a 600-unit tall list, rows from the top.
    ScrollScene() {
        // The viewport covers canvas x 490 to 790 and y 260 to 460. The base constructor has
        // already run, so the canvas is there to attach it to.
        GameObject* viewport = world.CreateObject("Viewport", canvasObject);
        auto* rect = viewport->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {640, 360};
        rect->sizeDelta = {300, 200};
        viewport->AddComponent<Image>();
        viewport->AddComponent<RectMask>();
        scroll = viewport->AddComponent<ScrollRect>();
        GameObject* content = world.CreateObject("Content", viewport);
        rows = content->AddComponent<RectTransform>();
        // Both anchors lie on the viewport's top edge and the pivot is the list's top, so
        // anchoredPosition.y is simply how far the list has been scrolled: 0 at the top, 600 - 200
        // = 400 at the end.
        rows->anchorMin = {0, 1};
        rows->anchorMax = {1, 1};
        rows->pivot = {0.5f, 1};
        rows->sizeDelta = {0, 600};
        scroll->SetContent(content);
        Button* row = MakeButton("Row0", content, {0, 0}, {280, 80});
        auto* rowRect = row->Owner()->GetComponent<RectTransform>();
        // Replaces the bottom-left anchors MakeButton set, so the row hangs from the top of the
        // list and moves with it. Its centre is at 460 - 50 = 410.
        rowRect->anchorMin = rowRect->anchorMax = {0.5f, 1};
        rowRect->anchoredPosition = {0, -50};  // centred at canvas y 410
    }

    ScrollRect* scroll = nullptr;
    RectTransform* rows = nullptr;
};

TEST_F(ScrollScene, DraggingScrollsInsteadOfClickingAndStopsAtTheEnds) {
    // Without coasting, the position after the release depends only on the drag and can be
    // compared exactly.
    scroll->inertia = false;
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4f);
    Send(P::Down, CanvasPoint({640, 410}));
    Send(P::Move, CanvasPoint({640, 415}));  // under the threshold: still a press
    EXPECT_NEAR(rows->anchoredPosition.y, 0.0f, 1e-4f);
    // The total distance is 510 - 410 = 100, counted from the press and not from where the
    // threshold was passed. The pointer is now above the viewport's top edge at 460, and the drag
    // goes on.
    Send(P::Move, CanvasPoint({640, 510}));
    Send(P::Up, CanvasPoint({640, 510}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(rows->anchoredPosition.y, 100.0f, 1e-3f);  // follows the finger from the press
    world.Step(1.0 / 60.0);
    EXPECT_NEAR(rows->anchoredPosition.y, 100.0f, 1e-3f);

    // Far past the end: the last row stays at the bottom edge.
    Send(P::Down, CanvasPoint({640, 300}));
    // The list stands at 100 and the pointer travels 1700 more, so unlimited scrolling would give
    // 1800. The limit is 400, the list's height minus the viewport's.
    Send(P::Move, CanvasPoint({640, 2000}));
    Send(P::Up, CanvasPoint({640, 2000}));
    EXPECT_NEAR(rows->anchoredPosition.y, 400.0f, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);

    // A y of 1 is the top and 0 is the end. This brings the row back to canvas y 410, where the
    // tap below expects it.
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_NEAR(rows->anchoredPosition.y, 0.0f, 1e-3f);
    Tap(CanvasPoint({640, 410}));  // a still tap on a row is a click again
    EXPECT_EQ(clicks, std::vector<std::string>{"Row0"});
}

// Inertia stays at its default here. The press at y 300 is below the row, so the drag starts on
// the viewport itself.
TEST_F(ScrollScene, AFlickKeepsMovingAndSlowsToAStop) {
    Send(P::Down, CanvasPoint({640, 300}));
    Send(P::Move, CanvasPoint({640, 330}));
    Send(P::Move, CanvasPoint({640, 360}));
    const float released = rows->anchoredPosition.y;
    EXPECT_NEAR(released, 60.0f, 1e-3f);
    Send(P::Up, CanvasPoint({640, 360}));
    // No more events arrive, so movement in these ten frames comes only from the speed at release.
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
    const float coasted = rows->anchoredPosition.y;
    EXPECT_GT(coasted, released + 1.0f);
    for (int i = 0; i < 600; ++i) world.Step(1.0 / 60.0);
    // Ten seconds later the velocity must be exactly zero, not just small, so the slowing has to
    // end in a real stop. The position may not have gone backwards or past the end.
    EXPECT_EQ(scroll->Velocity(), (Vec2{}));
    EXPECT_LE(rows->anchoredPosition.y, 400.0f + 1e-3f);
    EXPECT_GE(rows->anchoredPosition.y, coasted);
}

}  // namespace
}  // namespace bellhop
