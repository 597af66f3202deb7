/*
 * Feeds made-up pointer events into a world and checks what the helper answers: whether the
 * pointer is over UI now, whether the current press began on UI, and which dispatcher it freezes.
 * The fixture builds a small scene in code, and Frame pushes one event and steps the world, after
 * which the answers are read. The two scene tests do without the fixture: one loads its objects
 * from JSON so that the helper names its dispatcher in data, the other has neither helper nor
 * dispatcher.
 */
#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/EventSystemHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// A 100x100 button in the middle of a 1280x720 screen; the rest is hotel floor.
constexpr Vec2 kOnButton{640, 360};
// The button covers x 590 to 690 and y 310 to 410, so this point is well outside it.
constexpr Vec2 kOnFloor{100, 100};

class EventSystemHelperTest : public ::testing::Test {
protected:
    EventSystemHelperTest() {
        dispatcher = world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = world.CreateObject("Button", canvas);
        // No size or position is set, so the area that kOnButton relies on comes from the
        // defaults.
        button->AddComponent<RectTransform>();
        button->AddComponent<Image>();
        helper = world.CreateObject("EventSystemHelper")->AddComponent<EventSystemHelper>();
    }

    void Frame(PointerPhase phase, Vec2 at) {
        // A new input frame is begun before the push, so the step handles this event and not those
        // of the previous frame.
        world.GetInput().BeginFrame();
        world.GetInput().Push(PointerEvent{phase, at, 0});
        world.Step(1.0 / 60);
    }

    World world;
    EventSystem* dispatcher = nullptr;
    EventSystemHelper* helper = nullptr;
};

TEST_F(EventSystemHelperTest, RemembersWhereThePressBeganUntilTheRelease) {
    struct Case {
        const char* what;
        Vec2 down;
        Vec2 up;
        bool whileHeld;
    };
    const Case cases[] = {
        {"begins on a button, ends on the floor", kOnButton, kOnFloor, true},
        {"begins on the floor, ends on a button", kOnFloor, kOnButton, false},
        {"stays on the button", kOnButton, kOnButton, true},
    };
    EXPECT_FALSE(EventSystemHelper::IsPointerWasOnUi(world));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(PointerPhase::Down, c.down);
        EXPECT_EQ(EventSystemHelper::IsPointerWasOnUi(world), c.whileHeld);
        Frame(PointerPhase::Move, c.up);
        // The two answers part ways here. In the first case the pointer has moved to the floor, so
        // it is no longer over UI, yet the press still counts as begun on UI.
        EXPECT_EQ(EventSystemHelper::IsPointerOverUIObject(world), c.up == kOnButton);
        EXPECT_EQ(EventSystemHelper::IsPointerWasOnUi(world), c.whileHeld);
        world.GetInput().BeginFrame();
        world.Step(1.0 / 60);  // a frame with no pointer news changes nothing
        EXPECT_EQ(EventSystemHelper::IsPointerWasOnUi(world), c.whileHeld);
        Frame(PointerPhase::Up, c.up);
        // The release clears the memory even when it lands on the button, which also lets the next
        // case start without a press.
        EXPECT_FALSE(EventSystemHelper::IsPointerWasOnUi(world));
    }
}

TEST_F(EventSystemHelperTest, FreezesAndThawsTheDispatcher) {
    // The helper was given no dispatcher of its own here, so the lookup has to find the one in the
    // world.
    EXPECT_EQ(EventSystemHelper::GetEventSystem(world), dispatcher);
    EventSystemHelper::SetInteractable(world, false);
    EXPECT_FALSE(dispatcher->Interactable());
    EventSystemHelper::SetInteractable(world, true);
    EXPECT_TRUE(dispatcher->Interactable());
}

TEST(EventSystemHelperSceneTest, UsesTheAuthoredDispatcherOverTheCurrentOne) {
    test::TempFolder data;
    data.Write("scenes/Hotel", R"({"objects": [
        {"name": "Authored", "components": [{"type": "EventSystem"}]},
        {"name": "Helper", "components": [{"type": "EventSystemHelper", "eventSystem": "Authored"}]},
        {"name": "Later", "components": [{"type": "EventSystem"}]}]})");
    // The scene names its components by type string, so the types are registered before it is
    // loaded.
    RegisterPlatformComponents();
    RegisterCoreComponents();
    World world(data.Root());
    ASSERT_TRUE(world.LoadScene("Hotel"));
    auto* authored = world.FindObject("Authored")->GetComponent<EventSystem>();
    // A guard for the next check: if the authored dispatcher were also the current one, finding it
    // would not show which of the two the helper prefers.
    ASSERT_NE(EventSystem::Current(), authored) << "the later dispatcher is the current one";
    EXPECT_EQ(EventSystemHelper::GetEventSystem(world), authored);

    EventSystemHelper::SetInteractable(world, false);
    EXPECT_FALSE(authored->Interactable());
    EXPECT_TRUE(world.FindObject("Later")->GetComponent<EventSystem>()->Interactable());
}

TEST(EventSystemHelperSceneTest, WithoutHelperOrDispatcherEverythingAnswersNo) {
    World world;
    world.GetInput().Push(PointerEvent{PointerPhase::Down, kOnButton, 0});
    EXPECT_EQ(EventSystemHelper::GetEventSystem(world), nullptr);
    EXPECT_FALSE(EventSystemHelper::IsPointerOverUIObject(world));
    EXPECT_FALSE(EventSystemHelper::IsPointerWasOnUi(world));
    EventSystemHelper::SetInteractable(world, false);  // nothing to freeze, no crash
}

}  // namespace
}  // namespace bellhop
