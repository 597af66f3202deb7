/*
 * Tests the screen framework on a small interface built in code, without shipped scenes. Views
 * start hidden, and Register adds the managers once all views of a case exist. Showing and hiding
 * then changes the state BaseView keeps per world: the opened views, the popup queue and the views
 * still animating. Taps and Back go through the world's input in fixed steps of 0.05 seconds, so
 * the tests can place each one before or after the end of an animation. Clicked buttons record
 * their names in one list, which shows what the input reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RenderFakeDevice.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/BaseView.h"
#include "screens/GameplayUiManager.h"
#include "screens/GlobalUIManager.h"
#include "screens/ScaleFadeAnimation.h"
#include "support/FakeMeta.h"

namespace bellhop {
namespace {

constexpr double kFrame = 0.05;

// The number only makes the types distinct. Opened views are listed and looked up by type, so two
// views of one type could not be told apart.
template <int N>
class TestView final : public BaseView {};
using ViewA = TestView<1>;
using ViewB = TestView<2>;
using ViewC = TestView<3>;

// A 1280x720 interface with a button behind the screens and a registry over them.
class ViewFramework : public ::testing::Test {
protected:
    ViewFramework() {
        tutorial.running = true;
        world.SetDevice(&device);
        world.CreateObject("Camera")->AddComponent<Camera>();
        world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // Created before Screens under the same canvas, so the screens lie over it. It shows
        // whether a tap gets through when no view is holding the input.
        MakeButton("Behind", canvas, {160, 80});
        screens = world.CreateObject("Screens", canvas);
        Full(screens);
        world.Step(kFrame);
    }

    static void Full(GameObject* object) {
        auto* rect = object->AddComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the object exactly as large as its
        // parent.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->sizeDelta = {0, 0};
    }

    // A button centred on a canvas point.
    void MakeButton(const std::string& name, GameObject* parent, Vec2 center) {
        GameObject* object = world.CreateObject(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        // Both anchors sit at the canvas origin, so the position is in plain canvas units. A
        // centre of {160, 80} with size 200x80 covers x 60 to 260 and y 40 to 120.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = center;
        rect->sizeDelta = {200, 80};
        object->AddComponent<Image>()->image = "art/ui/button_green.svg";
        // The name is captured by value because the parameter is gone by the time a click arrives.
        object->AddComponent<Button>()->onClick.push_back([this, name] { clicks.push_back(name); });
    }

    // A hidden screen with an "Ok" button in the middle; showSeconds 0 plays no animation.
    template <typename V>
    V* MakeView(const std::string& name, double showSeconds = 0.3, double hideSeconds = 0.2) {
        GameObject* object = world.CreateObject(name, screens);
        Full(object);
        // Switched off before the view component is added, so the view starts out hidden and
        // appears only through ShowView.
        object->SetActive(false);
        V* view = object->AddComponent<V>();
        if (showSeconds > 0) {
            auto* animation = object->AddComponent<ScaleFadeAnimation>();
            animation->showDuration = static_cast<float>(showSeconds);
            animation->hideDuration = static_cast<float>(hideSeconds);
        }
        // Every view's Ok sits at the same point, the middle of the canvas, so the recorded name
        // tells which view took the tap.
        MakeButton(name + "Ok", object, {640, 360});
        return view;
    }

    // The scene's registries, once its views exist.
    void Register() {
        screens->AddComponent<GameplayUiManager>();
        world.CreateObject("Global")->AddComponent<GlobalUIManager>();
    }

    void Run(double seconds) {
        // 0.05 has no exact binary form, so a sum of steps can land just below the target. The
        // small tolerance stops that from adding a frame: Run(0.15) makes three steps.
        for (double done = 0; done < seconds - 1e-9; done += kFrame) {
            world.GetInput().BeginFrame();
            world.Step(kFrame);
        }
    }

    void Send(PointerPhase phase, Vec2 canvasPoint) {
        world.GetInput().BeginFrame();
        // Canvas y grows upwards and pointer y downwards, so the value is flipped: canvas y 80
        // becomes pointer y 640.
        world.GetInput().Push({phase, {canvasPoint.x, 720.0f - canvasPoint.y}, 0});
        world.Step(kFrame);
    }
    // Two frames: down, then up.
    void Tap(Vec2 canvasPoint) {
        Send(PointerPhase::Down, canvasPoint);
        Send(PointerPhase::Up, canvasPoint);
    }
    void PressBack() {
        world.GetInput().BeginFrame();
        world.GetInput().PushKey(Key::Back);
        world.Step(kFrame);
    }

    // Declared before world, like the tutorial below, so both outlive the world that refers to
    // them.
    testing::FakeRenderDevice device;
    // A tutorial in progress, registered only by the cases that want one.
    test::FakeTutorialManager tutorial;
    World world;
    GameObject* canvas = nullptr;
    GameObject* screens = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ViewFramework, AQueuedPopupWaitsForTheOneBeforeItToFinishHiding) {
    auto* first = MakeView<ViewA>("First");
    auto* second = MakeView<ViewB>("Second");
    Register();
    bool secondVisibleWhenItsActionRan = false;
    int secondActions = 0;
    first->manageQueue = second->manageQueue = true;

    first->ShowView();
    second->ShowView([&] {
        ++secondActions;
        secondVisibleWhenItsActionRan = second->IsActive();
    });
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    // The popup on screen stays at the head of the queue until it has finished hiding; the second
    // waits behind it.
    EXPECT_EQ(BaseView::QueuedViews(world), (std::vector<BaseView*>{first, second}));

    Run(0.5);
    first->ShowView();  // asked again while on screen: it must not come back after closing
    first->HideView();
    // Halfway through the 0.2-second fade. The next 0.15 seconds bring the total to 0.25, past its
    // end, and only then may the second popup and its action come.
    Run(0.1);
    EXPECT_FALSE(second->IsActive()) << "the first popup is still fading out";
    EXPECT_EQ(secondActions, 0);

    Run(0.15);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(secondActions, 1);
    EXPECT_TRUE(secondVisibleWhenItsActionRan);
    EXPECT_EQ(BaseView::QueuedViews(world), (std::vector<BaseView*>{second}));

    // The popup that came from the queue also holds the input while it settles.
    Tap({160, 80});
    EXPECT_TRUE(clicks.empty());
    Run(0.3);
    second->HideView();
    Run(0.3);
    // Had the repeated ShowView at the top been queued, the first popup would be back by now.
    EXPECT_FALSE(first->IsActive()) << "a second request for a shown popup is not queued";
    EXPECT_FALSE(BaseView::IsViewInQueue(world));
    Tap({160, 80});
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
}

TEST_F(ViewFramework, PointerIsIgnoredWhileAnyViewAnimatesAndReachesButtonsOtherwise) {
    auto* quick = MakeView<ViewA>("Quick", 0.2, 0.2);
    auto* slow = MakeView<ViewB>("Slow", 0.6, 0.2);
    Register();

    quick->ShowView();
    // Two taps take four frames, 0.2 seconds in all, so both begin within the opening animation.
    // The extra 0.1 after them makes sure it is over before the tap that must count.
    Tap({640, 360});
    Tap({160, 80});
    EXPECT_TRUE(clicks.empty()) << "nothing reacts while the screen animates in";
    Run(0.1);
    Tap({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"QuickOk"}) << "the settled screen's button is reachable";

    // Two views animating: input comes back only when the last one is done.
    clicks.clear();
    quick->HideView();
    slow->ShowView();
    // At 0.3 seconds the 0.2-second hide is done but the 0.6-second show is not. The tap brings
    // the time to 0.4 and the next run to 0.65, when both are finished.
    Run(0.3);
    EXPECT_FALSE(quick->IsActive());
    EXPECT_TRUE(slow->IsAnimationInProgress());
    Tap({160, 80});
    EXPECT_TRUE(clicks.empty());
    Run(0.25);
    EXPECT_TRUE(BaseView::ViewsInProgress(world).empty());
    // Reaches the button behind although Slow is open, because the view's own object has no image
    // that could catch the tap.
    Tap({160, 80});
    Tap({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Behind", "SlowOk"}));

    // Hiding holds the input too, and lets go once the view is gone.
    clicks.clear();
    slow->HideView();
    Tap({160, 80});
    EXPECT_TRUE(clicks.empty());
    Run(0.2);
    Tap({160, 80});
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
}

TEST_F(ViewFramework, OpenedViewsKeepTheirOrderAndRepeatedCallsDoNothing) {
    // A duration of 0 adds no animation, so showing and hiding take effect inside the call and no
    // frames are needed between the steps.
    auto* a = MakeView<ViewA>("A", 0);
    auto* b = MakeView<ViewB>("B", 0);
    auto* c = MakeView<ViewC>("C", 0);
    Register();
    std::vector<std::string> events;
    BaseView::State(world).onViewShowEvent.RegisterEvent(Action<std::type_index>(
        this, "show",
        [&](std::type_index type) { events.push_back(std::string("show ") + (type == typeid(ViewB) ? "B" : "?")); }));
    BaseView::State(world).onViewHideEvent.RegisterEvent(Action<std::type_index>(
        this, "hide",
        [&](std::type_index type) { events.push_back(std::string("hide ") + (type == typeid(ViewB) ? "B" : "?")); }));

    a->ShowView();
    b->ShowView();
    c->ShowView();
    b->ShowView();  // already shown
    EXPECT_EQ(BaseView::OpenedViews(world),
              (std::vector<std::type_index>{typeid(ViewA), typeid(ViewB), typeid(ViewC)}));
    b->HideView();
    b->HideView();  // already hidden
    EXPECT_EQ(BaseView::OpenedViews(world), (std::vector<std::type_index>{typeid(ViewA), typeid(ViewC)}));
    EXPECT_FALSE(BaseView::IsViewOpen<ViewB>(world));
    // The list names the views to leave out: with only A excluded, C still counts as another open
    // view; with both excluded, nothing is left.
    EXPECT_TRUE(BaseView::IsOtherViewOpen(world, {typeid(ViewA)}));
    EXPECT_FALSE(BaseView::IsOtherViewOpen(world, {typeid(ViewA), typeid(ViewC)}));
    EXPECT_EQ(events, (std::vector<std::string>{"show ?", "show B", "show ?", "hide B"}));
    // Handlers are matched by owner and key, so an empty body is enough to remove them. They must
    // go before the views are destroyed and before events, which they write to, leaves scope.
    BaseView::State(world).onViewShowEvent.DeRegisterEvent(
        Action<std::type_index>(this, "show", [](std::type_index) {}));
    BaseView::State(world).onViewHideEvent.DeRegisterEvent(
        Action<std::type_index>(this, "hide", [](std::type_index) {}));

    // The registry finds each view by type; a scene change takes them all away.
    EXPECT_EQ(world.Services().Require<GameplayUiManager>("ViewFramework")->GetView<ViewC>(), c);
    world.DestroyImmediate(screens);
    EXPECT_TRUE(BaseView::OpenedViews(world).empty());
}

// One row of the Back key table. "Older" is the view opened first and "newer" the one opened over
// it; the last two fields say which are still open after a single press.
struct BackCase {
    const char* name;
    bool olderAllowsBack;
    bool newerAllowsBack;
    bool tutorialRunning;
    bool olderOpenAfter;
    bool newerOpenAfter;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKey : public ViewFramework, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKey, ClosesTheNewestViewThatAllowsIt) {
    const BackCase& param = GetParam();
    auto* older = MakeView<ViewA>("Pause", 0);
    auto* newer = MakeView<ViewB>("Shop", 0);
    Register();
    older->isBackAllowed = param.olderAllowsBack;
    newer->isBackAllowed = param.newerAllowsBack;
    // The fake is already marked as running by the fixture, so registering it is all that puts a
    // tutorial in the way.
    if (param.tutorialRunning) tutorial.Register(world);
    older->ShowView();
    newer->ShowView();

    PressBack();
    EXPECT_EQ(older->IsActive(), param.olderOpenAfter);
    EXPECT_EQ(newer->IsActive(), param.newerOpenAfter);
}

// Back looks from the newest view down and closes at most one. In ShopRefusesSoPauseCloses the
// newer view does not allow it, so the older one closes beneath it and the newer stays. GoogleTest
// builds test names from the last argument, so case names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BackKey,
                         ::testing::Values(BackCase{"ShopOverPause", true, true, false, true, false},
                                           BackCase{"ShopRefusesSoPauseCloses", true, false, false, false, true},
                                           BackCase{"NeitherAllows", false, false, false, true, true},
                                           BackCase{"TutorialRunning", true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bellhop
