// The map camera driven by real pointer and wheel input through Input, the
// event system and the event system helper, on a headless world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "core/EventSystemHelper.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraPanZoom.h"
#include "support/FakeMeta.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// A power of two, so frame times add up without rounding: 32 frames are exactly half a second.
constexpr double kFrame = 1.0 / 64.0;
const Vec2 kCentre{640.0f, 360.0f};
const Vec2 kButton{100.0f, 620.0f};  // screen point of the button (bottom left)
const Vec2 kInGame{640.0f, 360.0f};

// A screen (1280x720 unless told) with the camera, the pan-and-zoom controller
// over a map centred on the origin, an event system with its helper and one button.
class MapRig {
public:
    // Builds the scene by hand in place of a scene file. Awake has already run when the
    // controller's fields are set, but the first Step has not, so everything must be filled in
    // before the closing Frame().
    explicit MapRig(Vec2 mapSize, Vec2 screen = {1280.0f, 720.0f}) {
        world.SetScreenSize(screen);
        GameObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->transform.localPosition = kInGame;
        camera = cameraObject->AddComponent<Camera>();
        world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        AddHelper();
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* buttonObject = world.CreateObject("Button", canvas);
        auto* rect = buttonObject->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        // Screen points count y downward from the top, while this offset counts upward from the
        // bottom-left anchor: 720 - 620 = 100.
        rect->anchoredPosition = {kButton.x, 720.0f - kButton.y};
        rect->sizeDelta = {160, 80};
        buttonObject->AddComponent<Image>()->image = "art/ui/button_green.svg";
        // The handler keeps the rig's address, so a rig must stay where it was built.
        buttonObject->AddComponent<Button>()->onClick.push_back([this] { ++clicks; });
        panZoom = cameraObject->AddComponent<CameraPanZoom>();
        // The visible half-height at the closest zoom. The far limit, zoomOutMax, is not set here:
        // the controller works it out from the map and the screen.
        panZoom->zoomOutMin = 360.0f;
        panZoom->mapSize = mapSize;
        panZoom->gameSize = {1280.0f, 720.0f};
        panZoom->inGamePosition = kInGame;
        panZoom->panCamera.Reset(camera);
        Frame();
    }

    // Separate from the constructor so that a test can destroy the helper and bring in a new one.
    // In between, the helper pointer must not be used.
    void AddHelper() { helper = world.CreateObject("EventSystemHelper")->AddComponent<EventSystemHelper>(); }
    void Frame() { world.Step(kFrame); }
    // All events passed in one call land in the same frame, which is how two fingers act together.
    // An empty call is a frame without new input.
    void Send(const std::vector<PointerEvent>& pointers, const std::vector<ZoomEvent>& zooms = {}) {
        world.GetInput().BeginFrame();
        for (const PointerEvent& event : pointers) world.GetInput().Push(event);
        for (const ZoomEvent& zoom : zooms) world.GetInput().PushZoom(zoom);
        Frame();
    }
    void Down(Vec2 at, int id = 0) { Send({{PointerPhase::Down, at, id}}); }
    void Move(Vec2 at, int id = 0) { Send({{PointerPhase::Move, at, id}}); }
    void Up(Vec2 at, int id = 0) { Send({{PointerPhase::Up, at, id}}); }
    // Positive notches zoom in, negative ones zoom out.
    void Wheel(Vec2 at, float notches) { Send({}, {{notches, at}}); }
    // A drag in a few steps, released where it ends.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Down(from);
        // With 4 steps the moves land at 25, 50, 75 and 100 percent of the way. Without the cast,
        // i / steps would be whole-number division and give 0, 0, 0, 1.
        for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
        Up(to);
        // A frame without input separates this release from the press of the next gesture.
        Send({});
    }
    // Drags the camera to `target` (inside the pan limits).
    void PanTo(Vec2 target) {
        // The wanted shift in pixels. The camera moves against the drag, which flips x; y keeps
        // its sign because screen y grows downward and world y upward. At one pixel per unit,
        // going from (0, 0) to (0, -50) is a drag 50 pixels up.
        const Vec2 by = (target - Position()) * PixelsPerUnit();
        const Vec2 from = world.ScreenSize() * 0.5f;
        Drag(from, from + Vec2{-by.x, by.y});
    }

    Vec2 Position() const { return camera->Owner()->WorldPosition(); }
    // The half-height really shown, which can differ from the camera's own orthographicSize: the
    // last test here shows 720 on a 1024x768 screen with a size of 540.
    float Visible() const { return camera->View().orthographicSize; }
    float PixelsPerUnit() const { return camera->View().PixelsPerUnit(); }
    Vec2 WorldUnder(Vec2 screen) const { return camera->ScreenToWorld(screen); }

    // Before the world: it outlives what asks for it.
    test::FakeTutorialManager tutorial;
    World world{BELLHOP_TEST_DATA_DIR};
    // Owned by the world and valid as long as their objects live there.
    Camera* camera = nullptr;
    EventSystemHelper* helper = nullptr;
    CameraPanZoom* panZoom = nullptr;
    int clicks = 0;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(MapCamera, AMapAsWideAsTheScreenPansOnlyUpAndDownWhenFullyZoomedOut) {
    MapRig rig({1280.0f, 1440.0f});
    // The width decides: 1280 / (16 / 9) / 2 = 360, although the map's height would allow 720.
    // That equals zoomOutMin, so this map has no zoom range.
    EXPECT_FLOAT_EQ(rig.panZoom->zoomOutMax, 360.0f);
    EXPECT_FLOAT_EQ(rig.Visible(), 360.0f);
    // Half the map minus half the view: 640 - 640 = 0 sideways and 720 - 360 = 360 up and down.
    EXPECT_EQ(rig.panZoom->PanLimit(), Vec2(0.0f, 360.0f));
    ExpectNear(rig.Position(), {0.0f, 0.0f});

    // Dragging the map up and to the left shows more of its lower part, never its side.
    rig.Drag(kCentre, kCentre + Vec2{-300.0f, -200.0f});
    ExpectNear(rig.Position(), {0.0f, -200.0f});
    // One pixel is one unit here, so y goes from -200 to -200 + 500 = 300, while the sideways part
    // is lost to the zero limit.
    rig.Drag(kCentre, kCentre + Vec2{300.0f, 500.0f});
    ExpectNear(rig.Position(), {0.0f, 300.0f});
    // 300 + 400 would be 700, so the limit has to stop it.
    rig.Drag(kCentre, kCentre + Vec2{0.0f, 400.0f});
    ExpectNear(rig.Position(), {0.0f, 360.0f});  // the map's top edge
}

TEST(MapCamera, ADragKeepsTheWorldPointUnderThePointer) {
    MapRig rig({2560.0f, 1440.0f});
    // Fully zoomed out, this map fills the 16:9 screen exactly and has no room to pan, so the drag
    // needs some zoom first.
    rig.Wheel(kCentre, 5.0f);
    const Vec2 from{400.0f, 300.0f};
    const Vec2 grabbed = rig.WorldUnder(from);
    rig.Down(from);
    for (Vec2 to : {Vec2{420.0f, 310.0f}, Vec2{600.0f, 250.0f}, Vec2{700.0f, 420.0f}}) {
        rig.Move(to);
        ExpectNear(rig.WorldUnder(to), grabbed);
    }
    // The release comes at a new point, and that last stretch must move the map as well.
    rig.Up({750.0f, 400.0f});
    ExpectNear(rig.WorldUnder({750.0f, 400.0f}), grabbed);
    // A hovering mouse is no drag.
    const Vec2 resting = rig.Position();
    rig.Move({100.0f, 100.0f});
    rig.Move({900.0f, 500.0f});
    EXPECT_EQ(rig.Position(), resting);
}

TEST(MapCamera, NothingMovesForAPressThatStartedOverAButtonNorInTheFrameAfterItsRelease) {
    for (const bool pinch : {false, true}) {
        SCOPED_TRACE(pinch ? "pinch" : "drag");
        MapRig rig({2560.0f, 1440.0f});
        rig.Wheel(kCentre, 5.0f);
        const Vec2 before = rig.Position();
        const float size = rig.Visible();
        rig.Down(kButton);
        // Makes sure the press counts as one on the UI; otherwise the unchanged camera below would
        // prove nothing.
        ASSERT_TRUE(EventSystemHelper::IsPointerWasOnUi(rig.world));
        if (pinch) {
            rig.Down({700.0f, 400.0f}, 1);
            // The second finger moves twice as far as the first, so their distance keeps changing,
            // which would zoom the map if the pinch were accepted.
            for (float spread : {60.0f, 160.0f, 300.0f}) {
                rig.Send({{PointerPhase::Move, kButton + Vec2{spread, 0.0f}, 0},
                          {PointerPhase::Move, Vec2{700.0f + spread * 2.0f, 400.0f}, 1}});
            }
        } else {
            // Leaving the button with the pointer still down does not turn the press into a map
            // drag.
            for (float x : {200.0f, 500.0f, 900.0f}) rig.Move({x, 300.0f});
        }
        // The first press is let go while a second finger goes down, and drags in the next frame.
        rig.Send({{PointerPhase::Up, {900.0f, 300.0f}, 0}, {PointerPhase::Down, {800.0f, 300.0f}, 1}});
        // The frame right after the release is still blocked, so the step from 800 to 700 is lost
        // for good.
        rig.Move({700.0f, 300.0f}, 1);
        EXPECT_EQ(rig.Position(), before);
        EXPECT_EQ(rig.Visible(), size);
        // From the frame after, that finger drags the map again, from where it is then.
        rig.Move({600.0f, 300.0f}, 1);
        // Only the step from 700 to 600 counts: 100 pixels to the left move the camera right by
        // that many pixels in world units. If the blocked step were made up for, it would be 200.
        EXPECT_NEAR(rig.Position().x, before.x + 100.0f / rig.PixelsPerUnit(), 0.01f);
        // The press was let go at (900, 300), away from the button.
        EXPECT_EQ(rig.clicks, 0);
    }
}

TEST(MapCamera, WheelZoomInDriftsTowardThePointerAndZoomOutOnlyMovesThroughTheClamp) {
    MapRig rig({2560.0f, 1440.0f});
    EXPECT_FLOAT_EQ(rig.Visible(), 720.0f);
    // Right of and above the screen centre, so the camera has to drift toward positive x and y.
    const Vec2 pointer{1000.0f, 200.0f};
    const Vec2 under = rig.WorldUnder(pointer);
    rig.Wheel(pointer, 1.0f);
    // One notch takes off a tenth: 720 becomes 648, and a pixel shrinks from 2 to 1.8 units. The
    // pointer is 360 and 160 pixels off centre, so the camera drifts by 72 and 32 units, within
    // the new limit of 128 and 72.
    EXPECT_NEAR(rig.Visible(), 648.0f, 0.01f);
    EXPECT_GT(rig.Position().x, 0.0f);
    EXPECT_GT(rig.Position().y, 0.0f);
    ExpectNear(rig.WorldUnder(pointer), under);
    rig.Wheel(pointer, 2.5f);
    ExpectNear(rig.WorldUnder(pointer), under);

    // Out again from inside the limits: the camera stays put wherever the pointer is.
    rig.PanTo({100.0f, -50.0f});
    ExpectNear(rig.Position(), {100.0f, -50.0f});
    // The pointer is far from the centre, so a zoom-out that followed it would show up as a shift.
    rig.Wheel({100.0f, 700.0f}, -1.0f);
    ExpectNear(rig.Position(), {100.0f, -50.0f}, 1e-4f);

    // Out again from the map's right edge: only the shrinking limit pulls it back.
    rig.Drag(kCentre, kCentre - Vec2{2000.0f, 0.0f});
    const float y = rig.Position().y;
    EXPECT_FLOAT_EQ(rig.Position().x, rig.panZoom->PanLimit().x);
    const float edge = rig.Position().x;
    rig.Wheel({100.0f, 700.0f}, -1.0f);
    // Zooming out widens the view and lowers the limit, and the camera at the edge is carried
    // along with it.
    EXPECT_LT(rig.Position().x, edge);
    EXPECT_FLOAT_EQ(rig.Position().x, rig.panZoom->PanLimit().x);
    // y lies inside its own limit, so the clamp leaves it alone.
    EXPECT_FLOAT_EQ(rig.Position().y, y);
    // More notches than the range holds, so the zoom ends at 720, where the limit is zero on both
    // axes and the camera must be centred.
    rig.Wheel({100.0f, 700.0f}, -10.0f);
    EXPECT_FLOAT_EQ(rig.Visible(), 720.0f);
    ExpectNear(rig.Position(), {0.0f, 0.0f});
}

// The view never shows past the map: not at either zoom limit, not in a corner, not on any screen shape.
TEST(MapCamera, ZoomStaysWithinItsLimitsAndTheViewInsideTheMapOnEveryScreen) {
    struct Case {
        Vec2 screen;
        float zoomOutMax;  // visible half-height
    };
    // The far limit is the smaller of the map's half-height, 720, and its half-width divided by
    // the screen's aspect. Only the widest screen is held by the width: 1280 / (2520 / 1080) =
    // 548.57.
    const Case cases[] = {
        {{1280, 720}, 720.0f}, {{1024, 768}, 720.0f}, {{2520, 1080}, 548.5714f}, {{720, 1280}, 720.0f}};
    const Vec2 half{1280.0f, 720.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        MapRig rig({2560.0f, 1440.0f}, c.screen);
        // Far more notches than the range holds, so each pass sits at one of the two zoom limits.
        for (float notches : {40.0f, -40.0f}) {
            rig.Wheel(c.screen * 0.5f, notches);
            EXPECT_NEAR(rig.Visible(), notches > 0 ? 360.0f : c.zoomOutMax, 0.01f);
            EXPECT_NEAR(rig.Visible(), rig.panZoom->Size(), 0.01f);
            // Each push is longer than the map is wide, so the camera ends up against its limits
            // on both axes.
            for (Vec2 push : {Vec2{5000, 5000}, Vec2{-5000, -5000}, Vec2{5000, -5000}}) {
                rig.Drag(c.screen * 0.5f, c.screen * 0.5f + push);
                const Rect view = rig.camera->View().VisibleWorldRect();
                // The small slack allows for float rounding at the edge.
                EXPECT_GE(view.x, -half.x - 0.05f);
                EXPECT_GE(view.y, -half.y - 0.05f);
                EXPECT_LE(view.x + view.width, half.x + 0.05f);
                EXPECT_LE(view.y + view.height, half.y + 0.05f);
            }
        }
    }
}

TEST(MapCamera, APinchZoomsAroundThePointBetweenTheFingers) {
    MapRig rig({2560.0f, 1440.0f});
    // Leaves range to zoom in both directions and room to pan.
    rig.Wheel(kCentre, 3.0f);
    const Vec2 a{500.0f, 300.0f}, b{700.0f, 300.0f};
    const Vec2 middle = (rig.WorldUnder(a) + rig.WorldUnder(b)) * 0.5f;
    const float before = rig.Visible();
    rig.Send({{PointerPhase::Down, a, 0}, {PointerPhase::Down, b, 1}});
    // The frame in which both fingers land only sets the starting distance; nothing zooms yet.
    EXPECT_EQ(rig.Visible(), before);
    // The fingers go from 200 to 300 pixels apart around the same middle, (600, 300), so the zoom
    // changes while the world point there has to stay.
    rig.Send({{PointerPhase::Move, a - Vec2{50, 0}, 0}, {PointerPhase::Move, b + Vec2{50, 0}, 1}});
    const float spread = rig.Visible();
    EXPECT_LT(spread, before);
    ExpectNear(rig.WorldUnder((a + b) * 0.5f), middle, 0.01f);
    rig.Send({{PointerPhase::Move, a, 0}, {PointerPhase::Move, b, 1}});
    EXPECT_GT(rig.Visible(), spread);
    // Lifting one finger leaves a drag, not a jump.
    const Vec2 at = rig.Position();
    rig.Send({{PointerPhase::Up, b, 1}});
    rig.Send({});
    // The first finger is still down. Taking its distance from the old middle as a drag would move
    // the map by far more than this tolerance.
    ExpectNear(rig.Position(), at, 0.5f);
}

TEST(MapCamera, NothingMovesWhileATutorialRunsOrPanningIsOffOrTheSceneHasNoHelper) {
    struct Case {
        const char* name;
        // Plain function pointers are enough, since the lambdas capture nothing and get the rig as
        // an argument.
        void (*block)(MapRig&);
        void (*unblock)(MapRig&);
    };
    const Case cases[] = {
        {"tutorial", [](MapRig& r) { r.tutorial.running = true; }, [](MapRig& r) { r.tutorial.running = false; }},
        {"canPanCamera", [](MapRig& r) { CameraPanZoom::SetCanPanCamera(r.world, false); },
         [](MapRig& r) { CameraPanZoom::SetCanPanCamera(r.world, true); }},
        {"no helper", [](MapRig& r) { r.world.DestroyImmediate(r.helper->Owner()); }, [](MapRig& r) { r.AddHelper(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapRig rig({2560.0f, 1440.0f});
        // Registered for every case, so that in the other two a manager is present but no tutorial
        // is running.
        rig.tutorial.Register(rig.world);
        // Without some zoom there would be no room to pan, and an unmoved camera would say nothing
        // about the block.
        rig.Wheel(kCentre, 2.0f);
        c.block(rig);
        const Vec2 before = rig.Position();
        const float size = rig.Visible();
        rig.Drag(kCentre, kCentre + Vec2{200, 100});
        rig.Wheel(kCentre + Vec2{300, 0}, 3.0f);
        // A pinch is tried as well as the drag and the wheel, and both fingers are lifted again so
        // that no press is left over when the block ends.
        rig.Send({{PointerPhase::Down, {500, 300}, 0}, {PointerPhase::Down, {700, 300}, 1}});
        rig.Send({{PointerPhase::Move, {400, 300}, 0}, {PointerPhase::Move, {800, 300}, 1}});
        rig.Send({{PointerPhase::Up, {400, 300}, 0}, {PointerPhase::Up, {800, 300}, 1}});
        EXPECT_EQ(rig.Position(), before);
        EXPECT_EQ(rig.Visible(), size);
        c.unblock(rig);
        rig.Send({});
        rig.Drag(kCentre, kCentre + Vec2{200, 100});
        // The same drag now works, so it was the block that held the camera and not a limit.
        EXPECT_NE(rig.Position(), before);
    }
}

TEST(MapCamera, ThePanSwitchBelongsToItsWorld) {
    MapRig rig({2560.0f, 1440.0f});
    // This world holds no camera or controller, so the switch can be set and read without one.
    World other{BELLHOP_TEST_DATA_DIR};
    CameraPanZoom::SetCanPanCamera(other, false);
    EXPECT_TRUE(CameraPanZoom::CanPanCamera(rig.world));
    EXPECT_FALSE(CameraPanZoom::CanPanCamera(other));
}

TEST(MapCamera, TheMapReopensAtOnceFullyZoomedOutAtItsLastPanPositionClampedAndTakesInputHalfASecondLater) {
    MapRig rig({3200.0f, 1440.0f});
    rig.Wheel(kCentre, 6.0f);
    // Far beyond the limits, to end in the top right corner of the zoomed-in map.
    rig.Drag(kCentre, kCentre + Vec2{-3000.0f, 3000.0f});
    const Vec2 corner = rig.Position();
    // The corner must lie outside the limits of full zoom-out, 320 and 0; otherwise the pull-back
    // checked later would not show.
    ASSERT_GT(corner.x, 320.0f);
    ASSERT_GT(corner.y, 0.0f);

    rig.panZoom->SetInGameCamera();
    // No frame has run since the call, so the level's view is in place at once.
    EXPECT_EQ(rig.Position(), kInGame);
    EXPECT_EQ(rig.camera->orthographicSize, 360.0f);
    rig.Drag(kCentre, kCentre + Vec2{200, 200});
    rig.Wheel(kCentre, 3.0f);
    EXPECT_EQ(rig.Position(), kInGame);
    EXPECT_EQ(rig.camera->orthographicSize, 360.0f);

    rig.panZoom->SetMapCamera();
    // Fully zoomed out the map leaves room only sideways: the corner is pulled in to that.
    EXPECT_FLOAT_EQ(rig.Visible(), 720.0f);
    // Half the map minus half the view: 1600 - 1280 = 320 sideways and 720 - 720 = 0 up and down.
    EXPECT_EQ(rig.panZoom->PanLimit(), Vec2(320.0f, 0.0f));
    ExpectNear(rig.Position(), {320.0f, 0.0f});
    // Dragging right would bring the camera back from the 320 limit, so staying there means the
    // input is ignored. The drag takes 7 frames, about 0.11 seconds, well within the wait.
    rig.Drag(kCentre, kCentre + Vec2{200, 0});
    ExpectNear(rig.Position(), {320.0f, 0.0f});
    // At 64 frames a second.
    const int halfASecond = 32;
    for (int i = 0; i < halfASecond; ++i) rig.Send({});
    rig.Drag(kCentre, kCentre + Vec2{200, 0});
    EXPECT_LT(rig.Position().x, 320.0f) << "the map takes drags once its half second is over";

    // A level called up while the map waits to open keeps the level's view.
    rig.panZoom->SetMapCamera();
    rig.Send({});
    rig.panZoom->SetInGameCamera();
    // 40 frames are 0.625 seconds, longer than the wait, so an opening still pending would have
    // changed the view by now.
    for (int i = 0; i < 40; ++i) rig.Send({});
    EXPECT_EQ(rig.Position(), kInGame);
    EXPECT_EQ(rig.camera->orthographicSize, 360.0f);
}

// The level is drawn as it always was: the camera's authored size and place, on every screen shape.
TEST(MapCamera, TheInLevelViewIsTheLevelsOwnViewOnEveryScreen) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}, Vec2{720, 1280}, Vec2{1366, 768}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        MapRig rig({2560.0f, 1440.0f}, screen);
        // A second camera that no controller touches, with the level's authored place and size,
        // gives the view to compare with.
        GameObject* reference = rig.world.CreateObject("Level Camera");
        reference->transform.localPosition = kInGame;
        Camera* level = reference->AddComponent<Camera>();
        level->orthographicSize = 360.0f;
        const CameraView expected = level->View();

        rig.Drag(screen * 0.5f, screen * 0.5f + Vec2{300, 200});
        rig.Wheel(screen * 0.5f, 2.0f);
        // The map's view must differ from the level's first, or the match after the switch would
        // prove nothing.
        ASSERT_NE(rig.camera->View().orthographicSize, expected.orthographicSize);
        rig.panZoom->SetInGameCamera();
        rig.Send({});
        const CameraView view = rig.camera->View();
        // The camera's own size stays 360 on every screen; the view may be taller, 480 on 1024x768
        // for example.
        EXPECT_EQ(rig.camera->orthographicSize, 360.0f);
        EXPECT_EQ(view.center, expected.center);
        EXPECT_EQ(view.orthographicSize, expected.orthographicSize);
    }
}

// As a scene authors it: the fields by their names, the camera by its path, and
// the map fully zoomed out over the camera's authored place once the scene runs.
TEST(MapCamera, AnAuthoredControllerOpensTheMapFullyZoomedOut) {
    // The scene file names its components as strings, so their types have to be registered before
    // loading. The rig adds them by C++ type.
    RegisterAllComponents();
    test::TempFolder data;
    data.WriteFile("scenes/Map.json", R"({"objects": [
        {"name": "Main Camera", "position": [640, 360], "components": [
            {"type": "Camera", "orthographicSize": 360},
            {"type": "CameraPanZoom", "zoomOutMin": 360, "mapSize": [2560, 1440], "gameSize": [1280, 720],
             "inGamePosition": [640, 360], "panCamera": "Main Camera", "otherCamera": "Overlay Camera"}]},
        {"name": "Overlay Camera", "components": [{"type": "Camera", "enabled": false, "minAspect": 0}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "EventSystemHelper", "components": [{"type": "EventSystemHelper"}]}]})");
    World world{data.Root()};
    // A 4:3 screen, because at 16:9 both cameras would need the same size and the last two checks
    // could not tell them apart.
    world.SetScreenSize({1024.0f, 768.0f});
    ASSERT_TRUE(world.LoadScene("Map"));
    world.Step(kFrame);
    auto* panZoom = world.FindObject("Main Camera")->GetComponent<CameraPanZoom>();
    ASSERT_NE(panZoom, nullptr);
    auto* camera = world.FindObject("Main Camera")->GetComponent<Camera>();
    // The file gives only the object's name, and the field has to end up at the Camera component
    // on it.
    ASSERT_EQ(panZoom->panCamera.Get(), camera);
    EXPECT_FLOAT_EQ(camera->View().orthographicSize, 720.0f);
    // The camera was authored at (640, 360), so the controller has moved it to the map's centre.
    EXPECT_EQ(camera->Owner()->WorldPosition(), Vec2(0.0f, 0.0f));
    // The other camera crops instead of growing, so the same view takes it a larger size.
    auto* other = world.FindObject("Overlay Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(other->orthographicSize, 720.0f);
    // 720 * (4 / 3) / (16 / 9) = 540: this camera grows its view on narrow screens, so a smaller
    // size already shows 720.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 720.0f * (1024.0f / 768.0f) / (16.0f / 9.0f));
}

}  // namespace
}  // namespace bellhop
