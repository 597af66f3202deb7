/*
 * Covers taps on a station and the tick badges that show its task numbers. The tap fixture puts a
 * button at the screen's centre and a station with a collider away from it, then feeds pointer
 * input frame by frame. One tap test flips the guards and calls the click handler directly; the
 * other sends a press and release through the collider. The badge tests set numbers, through the
 * station or on the mark itself, and read back label, animator and scale.
 */
#include "FloorFixture.h"
#include "TestNodes.h"
#include "core/EventSystemHelper.h"
#include "floor/stations/TickMark.h"
#include "platform/render/Animator.h"
#include "platform/render/Colliders.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/FakeMeta.h"

namespace bellhop::test {
namespace {

// Without a camera the world's origin is the screen's centre, where a 100x100 button sits.
constexpr Vec2 kOverButton{640, 360};
// The screen's centre is (640, 360) and screen y grows downwards: 640 - 400 = 240 and 360 + 200 =
// 560. Changing kStationWorld without this value takes the station from under the pointer.
constexpr Vec2 kOverFloor{240, 560};  // world (-400, -200)
constexpr Vec2 kStationWorld{-400, -200};

class StationTapTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        world->CreateObject("EventSystem")->AddComponent<EventSystem>();
        world->CreateObject("EventSystemHelper")->AddComponent<EventSystemHelper>();
        GameObject* canvas = world->CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = world->CreateObject("Button", canvas);
        button->AddComponent<RectTransform>();
        button->AddComponent<Image>();

        station = MakeNode<RecordingNode>("Shelf", kStationWorld, 7);
        station->Owner()->AddComponent<BoxCollider2D>()->size = {60, 60};
        registry = MakeRegistry({station});
        Step();
    }

    // Handles one event per frame: it is pushed after BeginFrame and before the world steps, so
    // its effects are visible when the call returns.
    void Pointer(PointerPhase phase, Vec2 at) {
        world->GetInput().BeginFrame();
        world->GetInput().Push(PointerEvent{phase, at, 0});
        world->Step(kFrame);
    }
    void Step() {
        world->GetInput().BeginFrame();
        world->Step(kFrame);
    }

    RecordingNode* station = nullptr;
    PathManager* registry = nullptr;
};

TEST_F(StationTapTest, AcceptsATapOnlyWhenEveryGuardHolds) {
    // The defaults describe an accepted tap. Rows are filled by position, so a field inserted in
    // the middle shifts the meaning of the existing rows.
    struct Case {
        const char* what;
        bool goingOn = true;
        bool canTouch = true;
        bool overInterface = false;
        bool tutorial = false;
        bool canClick = true;
        bool accepted = true;
    };
    const Case cases[] = {
        {"everything allows it"},
        {"the game is not going on (no level, or paused)", false, true, false, false, true, false},
        {"the registry forbids touch", true, false, false, false, true, false},
        {"the pointer is over the interface", true, true, true, false, true, false},
        {"over the interface during a tutorial", true, true, true, true, true, true},
        {"a tutorial does not lift the other guards", false, true, true, true, true, false},
        {"the station's upgrade forbids clicks", true, true, false, false, false, false},
    };
    FakeTutorialManager tutorial;
    tutorial.Register(*world);
    GameObject* upgradeObject = world->CreateObject("Upgrade", station->Owner());
    auto* upgrade = upgradeObject->AddComponent<CountingUpgrade>();
    station->upgrade = upgrade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flow.gameGoingOn = c.goingOn;
        registry->SetCanTouchNode(c.canTouch);
        tutorial.running = c.tutorial;
        upgrade->canClick = c.canClick;
        // The move sets what lies under the pointer; the click itself comes from the direct call
        // below. Flags, pointer place and click count are set afresh in each round, so no row
        // depends on the one before.
        Pointer(PointerPhase::Move, c.overInterface ? kOverButton : kOverFloor);
        station->clicks = 0;
        station->OnPointerClick(PointerEventData{});
        EXPECT_EQ(station->clicks, c.accepted ? 1 : 0);
        EXPECT_EQ(station->CanAcceptTap(), c.accepted);
    }
}

// A press and a release at one spot make the click, so this covers the collider lookup that the
// table test skips. With the game stopped, the count stays at 1.
TEST_F(StationTapTest, AClickOnTheCollidersReachesTheStation) {
    Pointer(PointerPhase::Down, kOverFloor);
    Pointer(PointerPhase::Up, kOverFloor);
    EXPECT_EQ(station->clicks, 1);
    flow.gameGoingOn = false;
    Pointer(PointerPhase::Down, kOverFloor);
    Pointer(PointerPhase::Up, kOverFloor);
    EXPECT_EQ(station->clicks, 1);
}

class BadgeTest : public FloorFixture {
protected:
    struct Badge {
        TickMark* mark;
        TextRenderer* label;
        Animator* animator;
    };
    // The braces run left to right, so the mark is added before its label and animator, and both
    // links are set afterwards.
    Badge MakeBadge(BaseNode* node, const char* name, Vec2 at) {
        GameObject* object = world->CreateObject(name, node->Owner());
        object->transform.localPosition = at;
        Badge badge{object->AddComponent<TickMark>(), object->AddComponent<TextRenderer>(),
                    object->AddComponent<Animator>()};
        badge.mark->tickText = badge.label;
        badge.mark->tickAnimator = badge.animator;
        return badge;
    }
};

TEST_F(BadgeTest, ShowsTheTaskNumbersOfTheWaiterAndOfTheReceptionist) {
    BaseNode* station = MakeNode("Desk", {});
    Badge waiter = MakeBadge(station, "WaiterBadge", {0, 40});
    Badge receptionist = MakeBadge(station, "ReceptionistBadge", {0, 60});
    station->tickMark = waiter.mark;
    station->receptionistTickMark = receptionist.mark;
    station->InitNode();
    EXPECT_FALSE(waiter.mark->IsShown());
    EXPECT_FALSE(receptionist.mark->IsShown());

    // Three taps with an empty list, then the first walk ends.
    for (int n = 1; n <= 3; ++n) station->SetPointNumber(n);
    EXPECT_TRUE(waiter.mark->IsShown());
    EXPECT_EQ(waiter.label->text, "1+2+3");
    // Ending a walk takes two steps: removing the first number hides the badge, and reducing the
    // rest by one shows it again. From 1, 2, 3 that leaves 2, 3 and then 1, 2.
    station->RemoveFirstPoint();
    EXPECT_FALSE(waiter.mark->IsShown());
    station->ReduceNodeCount();
    EXPECT_TRUE(waiter.mark->IsShown());
    EXPECT_EQ(waiter.label->text, "1+2");
    EXPECT_FALSE(receptionist.mark->IsShown());

    // The full list shakes only the waiter's badge.
    station->PlayMaxTickAnimation();
    EXPECT_EQ(waiter.animator->LastTrigger(), "MaxTickAnimate");
    EXPECT_TRUE(receptionist.animator->LastTrigger().empty());

    // A level reset forgets the numbers; the receptionist starts its own count.
    station->Reset();
    EXPECT_TRUE(station->pointNumbers.empty());
    // Both roles share pointNumbers but write to different labels. Removing and reducing turns 1,
    // 2 into a single 1, while the waiter's label keeps its old text.
    station->ReceptionistSetPointNumber(1);
    station->ReceptionistSetPointNumber(2);
    EXPECT_EQ(receptionist.label->text, "1+2");
    station->ReceptionistRemoveFirstPoint();
    station->ReceptionistReduceNodeCount();
    EXPECT_EQ(receptionist.label->text, "1");
    EXPECT_EQ(station->pointNumbers, std::vector<int>{1});
    EXPECT_EQ(waiter.label->text, "1+2");  // the waiter's badge was left alone
    station->ReceptionistPlayMaxTickAnimation();
    EXPECT_EQ(receptionist.animator->LastTrigger(), "MaxTickAnimate");

    // A fresh init hides both badges, even with a number in the list from before.
    station->InitNode();
    EXPECT_FALSE(waiter.mark->IsShown());
    EXPECT_FALSE(receptionist.mark->IsShown());
}

TEST_F(BadgeTest, PopsInWithAShortPulse) {
    BaseNode* station = MakeNode("Shelf", {});
    Badge badge = MakeBadge(station, "Badge", {});
    badge.mark->Owner()->transform.localScale = {2, 2};
    badge.mark->SetTickCount({4});
    // The pulse is relative to the object's own scale: 2 * 0.5 = 1 at the start, and back to 2 by
    // half a second.
    EXPECT_EQ(badge.mark->Owner()->transform.localScale, Vec2(1, 1));  // half size at first
    Run(0.5);
    EXPECT_EQ(badge.mark->Owner()->transform.localScale, Vec2(2, 2));
    badge.mark->ClearTick();
    EXPECT_EQ(badge.mark->Owner()->transform.localScale, Vec2(2, 2));
    EXPECT_TRUE(badge.mark->Text().empty());
}

}  // namespace
}  // namespace bellhop::test
