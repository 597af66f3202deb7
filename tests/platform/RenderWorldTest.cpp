#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFakeDevice.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {
namespace {

constexpr float kEps = 1e-3f;

struct ViewCase {
    Vec2 cameraPosition;
    float orthographicSize;
    Vec2 screenSize;
    Vec2 world;           // a world point...
    Vec2 expectedScreen;  // ...and where it lands
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "world (" << c.world.x << ", " << c.world.y << ") on " << c.screenSize.x << "x" << c.screenSize.y;
}

class CameraMapping : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraMapping, MapsWorldToScreenAndBack) {
    const ViewCase& c = GetParam();
    World world;
    world.SetScreenSize(c.screenSize);
    GameObject* object = world.CreateObject("Camera");
    object->transform.localPosition = c.cameraPosition;
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = c.orthographicSize;
    ASSERT_EQ(Camera::Main(), camera);

    Vec2 screen = camera->WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.expectedScreen.x, kEps);
    EXPECT_NEAR(screen.y, c.expectedScreen.y, kEps);
    Vec2 back = camera->ScreenToWorld(screen);
    EXPECT_NEAR(back.x, c.world.x, kEps);
    EXPECT_NEAR(back.y, c.world.y, kEps);
    // The screen centre is always where the camera stands.
    Vec2 center = camera->ScreenToWorld(c.screenSize * 0.5f);
    EXPECT_NEAR(center.x, c.cameraPosition.x, kEps);
    EXPECT_NEAR(center.y, c.cameraPosition.y, kEps);
}

INSTANTIATE_TEST_SUITE_P(Views, CameraMapping,
                         ::testing::Values(
                             // Reference screen: one unit per pixel, y up in the world, down on screen.
                             ViewCase{{0, 0}, 360, {1280, 720}, {100, 50}, {740, 310}},
                             ViewCase{{0, 0}, 360, {1280, 720}, {-640, -360}, {0, 720}},
                             // A larger window shows the same world bigger.
                             ViewCase{{0, 0}, 360, {1920, 1080}, {100, 50}, {1110, 465}},
                             // A moved camera.
                             ViewCase{{200, -100}, 360, {1280, 720}, {200, -100}, {640, 360}},
                             // Half the orthographic size zooms in twice.
                             ViewCase{{10, 10}, 180, {1280, 720}, {20, 0}, {660, 380}},
                             // 4:3 keeps the whole 16:9 width: the right edge of the reference view
                             // lands on the screen's right edge, with more height shown.
                             ViewCase{{0, 0}, 360, {1024, 768}, {640, 0}, {1024, 384}},
                             // 21:9 keeps the height and shows more at the sides.
                             ViewCase{{0, 0}, 360, {2520, 1080}, {0, 360}, {1260, 0}}));

// Builds sprites and returns the images of the draw list in order.
class SpriteScene : public ::testing::Test {
protected:
    SpriteScene() { world.SetDevice(&device); }
    ~SpriteScene() override { SortingLayers::Reset(); }

    SpriteRenderer* Sprite(const std::string& name, const std::string& layer, int order, GameObject* parent = nullptr) {
        GameObject* object = world.CreateObject(name, parent);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->image = name;
        sprite->sortingLayer = layer;
        sprite->sortingOrder = order;
        return sprite;
    }

    std::vector<std::string> DrawnImages() {
        DrawList list;
        CollectDrawList(world, list);
        std::vector<std::string> images;
        for (const DrawCommand& command : list.commands) images.push_back(command.image);
        return images;
    }

    testing::FakeRenderDevice device;
    World world;
};

TEST_F(SpriteScene, SortsByLayerThenOrderThenCreation) {
    Sprite("guest", "Characters", 0);
    Sprite("wall", "Background", 5);
    Sprite("desk-a", "Default", -1);
    Sprite("puff", "Effects", -100);
    Sprite("desk-b", "Default", -1);  // same layer and order as desk-a: creation decides
    Sprite("waiter", "Characters", -3);
    Sprite("rug", "Floor", 2);
    EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"wall", "desk-a", "desk-b", "rug", "waiter", "guest", "puff"}));
}

TEST_F(SpriteScene, SortingGroupSortsItsSubtreeAsOneUnit) {
    Sprite("before", "Floor", -1);
    Sprite("after", "Floor", 1);
    GameObject* character = world.CreateObject("character");
    auto* group = character->AddComponent<SortingGroup>();
    group->sortingLayer = "Floor";
    group->sortingOrder = 0;
    // Inside the group the children keep their own order, whatever their layers say.
    Sprite("hand", "UI", 100, character);
    Sprite("body", "Background", 0, character);
    GameObject* hat = world.CreateObject("hatHolder", character);
    Sprite("hat", "Characters", 0, hat);
    EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"before", "body", "hat", "hand", "after"}));

    group->sortingOrder = 5;
    EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"before", "after", "body", "hat", "hand"}));

    // An independent group inside sorts on its own, here between the two outside sprites.
    auto* hatGroup = hat->AddComponent<SortingGroup>();
    hatGroup->sortingLayer = "Floor";
    hatGroup->sortingOrder = 0;
    hatGroup->independent = true;
    EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"before", "hat", "after", "body", "hand"}));
}

TEST_F(SpriteScene, UnknownLayerReportsOnceAndDrawsOnDefault) {
    LogCapture capture;
    Sprite("back", "Background", 0);
    Sprite("odd", "Ceiling", 0);
    Sprite("front", "Floor", 0);
    EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"back", "odd", "front"}));
    DrawnImages();
    std::string text = capture.Text();
    EXPECT_NE(text.find("Ceiling"), std::string::npos);
    EXPECT_EQ(text.find("Ceiling"), text.rfind("Ceiling")) << text;

    SortingLayers::InsertAfter("Floor", "Ceiling");
    EXPECT_EQ(DrawnImages(), (std::vector<std::string>{"back", "front", "odd"}));
}

TEST_F(SpriteScene, PlacesSpritesThroughTheCameraAndCullsOffScreen) {
    device.sizes["desk"] = {64, 32};
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->AddComponent<Camera>();
    SpriteRenderer* desk = Sprite("desk", "Default", 0);
    desk->Owner()->transform.localPosition = {100, 50};
    SpriteRenderer* far = Sprite("far", "Default", 0);
    far->Owner()->transform.localPosition = {2000, 0};
    SpriteRenderer* edge = Sprite("edge", "Default", 0);  // 64 wide, centre 20 px past the right edge
    edge->Owner()->transform.localPosition = {660, 0};

    DrawList list;
    CollectDrawList(world, list);
    ASSERT_EQ(list.commands.size(), 2u);
    const DrawCommand& drawn = list.commands[0];
    EXPECT_EQ(drawn.image, "desk");
    EXPECT_EQ(drawn.destination, (Rect{740 - 32, 310 - 16, 64, 32}));
    EXPECT_EQ(list.commands[1].image, "edge");

    // Rotation, a pivot at the feet and a mirrored parent.
    desk->pivot = {0.5f, 0.0f};
    desk->Owner()->transform.localRotation = 90.0f;
    desk->Owner()->transform.localScale = {-2.0f, 1.0f};
    cameraObject->transform.localPosition = {1900, 0};  // now "far" is in view and the rest is not
    CollectDrawList(world, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, "far");

    cameraObject->transform.localPosition = {0, 0};
    CollectDrawList(world, list);
    ASSERT_GE(list.commands.size(), 1u);
    const DrawCommand& turned = list.commands[0];
    EXPECT_TRUE(turned.flipX);
    EXPECT_NEAR(turned.rotation, -90.0f, kEps);
    EXPECT_EQ(turned.pivot, (Vec2{0.5f, 1.0f}));
    EXPECT_NEAR(turned.destination.width, 128.0f, kEps);
    // The pivot point (the object's origin) lands on its screen position.
    EXPECT_NEAR(turned.destination.x + turned.destination.width * 0.5f, 740.0f, kEps);
    EXPECT_NEAR(turned.destination.y + turned.destination.height, 310.0f, kEps);
}

TEST_F(SpriteScene, CameraSetsClearColourAndInactiveSpritesDoNotDraw) {
    GameObject* cameraObject = world.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromRgba8(1, 2, 3);
    SpriteRenderer* shown = Sprite("shown", "Default", 0);
    SpriteRenderer* hidden = Sprite("hidden", "Default", 0);
    hidden->Owner()->SetActive(false);
    SpriteRenderer* off = Sprite("off", "Default", 0);
    off->SetEnabled(false);
    (void)shown;

    DrawList list;
    CollectDrawList(world, list);
    EXPECT_EQ(list.clearColor, Color::FromRgba8(1, 2, 3));
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].image, "shown");
}

}  // namespace
}  // namespace bellhop
