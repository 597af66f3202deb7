/*
 * Loads scenes from the test data folder into a world with a fake render device and checks that
 * they run and draw. The fixture registers the component types and attaches the device before a
 * test loads its scene. One test steps once and inspects the log and the draw list; the other
 * sends a tap through the input queue and expects a different scene afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RenderFakeDevice.h"
#include "platform/ComponentRegistry.h"
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {

class ShippedScene : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        RegisterPlatformComponents();
        world.SetDevice(&device);
    }

    // A failed ASSERT here leaves only this helper, so the calling test still goes on to its own
    // checks.
    void TapOn(const char* objectName) {
        GameObject* object = world.FindObject(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        Vec2 at = object->GetComponent<RectTransform>()->ScreenRect().Center();
        for (PointerPhase phase : {PointerPhase::Move, PointerPhase::Down, PointerPhase::Up}) {
            world.GetInput().BeginFrame();
            world.GetInput().Push({phase, at, 0});
            world.Step(1.0 / 60.0);
        }
    }

    testing::FakeRenderDevice device;
    // Declared after the device it is given, so it is destroyed first.
    World world{BELLHOP_TEST_DATA_DIR};
};

TEST_P(ShippedScene, LoadsQuietlyAndDrawsExistingPictures) {
    LogCapture capture;
    ASSERT_TRUE(world.LoadScene(GetParam()));
    world.Step(1.0 / 60.0);
    DrawList list;
    CollectDrawList(world, list);
    EXPECT_EQ(capture.Text(), "");
    // With an empty list the loop below would pass without checking a picture.
    ASSERT_FALSE(list.commands.empty());
    for (const DrawCommand& command : list.commands) {
        if (command.kind != DrawKind::Image) continue;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(BELLHOP_TEST_DATA_DIR) / command.image))
            << command.image;
    }
}

// The game's own scenes need the game's components; they are checked with the screens.
INSTANTIATE_TEST_SUITE_P(Scenes, ShippedScene, ::testing::Values("Lobby"),
                         [](const auto& info) { return std::string(info.param); });

// Reuses the fixture for plain TEST_F tests. These have no parameter, so they must name their
// scene and not call GetParam().
class SceneFlow : public ShippedScene {};

TEST_F(SceneFlow, BackButtonLoadsItsScene) {
    ASSERT_TRUE(world.LoadScene("Lobby"));
    world.Step(1.0 / 60.0);
    TapOn("BackButton");
    EXPECT_EQ(world.SceneName(), "Title");
    EXPECT_EQ(world.FindObject("BackButton"), nullptr);
}

}  // namespace
}  // namespace bellhop
