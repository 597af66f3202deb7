/*
 * Drives the loading, soft loading, out-of-lives and info bubble screens through a real World,
 * with fakes for the render device, adverts, shop and analytics. A test usually calls Open to
 * build the balances and the two screen registries, then alternates Run, which advances the clock
 * and the world together, with Tap, which presses a screen object. Results are read back from view
 * state, text components, balances and the call logs of the fakes. Saved values and optional
 * services have to be in place before Open, because the balances are read from the save there.
 * Screens are looked up through the world's services, so they exist only after Open or a scene
 * load has created their registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "floor/stations/Clickable.h"
#include "interfaces/Screens.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RenderFakeDevice.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameScreens.h"
#include "screens/GameplayUiManager.h"
#include "screens/GlobalUIManager.h"
#include "screens/InfoPopupView.h"
#include "screens/LifeInfo.h"
#include "screens/LifeView.h"
#include "screens/LoadingView.h"
#include "screens/SoftLoadingView.h"
#include "support/FakeMeta.h"
#include "support/MissingServices.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and tests
// can compare fills and frame counts exactly.
constexpr double kFrame = 0.125;

// The shipped screen templates over an in-memory save and a stopped clock.
class ShippedScreens : public ::testing::Test {
protected:
    // Leaves the world without balances or screens so that a test can first change the save or
    // register more services. Analytics and shop are registered for all tests, but ads is not, so
    // a test that needs adverts registers it itself before Open.
    void SetUp() override {
        RegisterAllComponents();
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        world->SetDevice(&device);
        world->CreateObject("Camera")->AddComponent<Camera>();
        world->CreateObject("EventSystem")->AddComponent<EventSystem>();
        analytics.Register(*world);
        shop.Register(*world);
    }

    // Members are destroyed in reverse order, which would take the ad, shop and analytics fakes
    // away before the world they are registered with. Resetting here ends the world while the
    // fakes, the device and the saved environment are still alive.
    void TearDown() override { world.reset(); }

    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("ShippedScreens");
    }

    // Balances first (they read the save), then the two screen registries.
    void Open() {
        // The fatal assertions below need a void return type, and a failed one leaves only Open,
        // not the test that called it. The last frame lets the new objects run once before a test
        // uses them, and it costs 0.125 s of clock time.
        world->CreateObject("DataManager")->AddComponent<DataManager>();
        ASSERT_NE(world->Instantiate("Screens/GlobalUI"), nullptr);
        ASSERT_NE(world->Instantiate("Screens/GameplayUI"), nullptr);
        Run(kFrame);
    }

    // Steps whole frames, rounding a partial one up: 0.5 gives four steps and 0.3 gives three. The
    // small tolerance stops a rounding error from adding an extra frame. The clock moves before
    // the step, so components see the new time in the same frame.
    void Run(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += kFrame) {
            env.clock->Advance(TimeSpan::FromSeconds(kFrame));
            world->GetInput().BeginFrame();
            world->Step(kFrame);
        }
    }

    // A real press and release on the middle of the object's rectangle.
    void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        // The step handed to Press moves the world but not env.clock, unlike Run, so time read
        // from the clock stands still during these frames.
        test::Press(*world, test::ScreenCentre(*object), [this] { world->Step(kFrame); });
    }

    // Lives and LifePart look the popup up again on each call and need the GameplayUiManager that
    // Open creates. Paths are relative to the popup's own object.
    LifeView* Lives() const { return Service<GameplayUiManager>()->GetView<LifeView>(); }
    GameObject* LifePart(const char* path) const { return Lives()->Owner()->Find(path); }

    test::SavedGameEnvironment env;
    testing::FakeRenderDevice device;
    std::unique_ptr<World> world;
    test::FakeAdsManager ads;
    test::FakeShop shop;
    test::FakeAnalytics analytics;
};

TEST_F(ShippedScreens, FakeLoadingFillsInHalfASecondRunsItsActionAndHides) {
    Open();
    IGameScreens* screens = Service<IGameScreens>();
    ASSERT_NE(screens, nullptr);
    LoadingView* loading = Service<GlobalUIManager>()->GetView<LoadingView>();
    ASSERT_NE(loading, nullptr);

    int done = 0;
    // Starts at a value the bar cannot show, so a final 1.0 proves the action ran and saw a full
    // bar.
    float fillWhenDone = -1.0f;
    screens->ShowLoading([&] {
        ++done;
        fillWhenDone = loading->Fill();
    });
    EXPECT_TRUE(loading->IsActive());
    EXPECT_EQ(loading->Fill(), 0.0f);
    const CanvasGroup* fade = loading->Owner()->GetComponent<CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    std::vector<float> fills;
    // The limit of ten frames ends the loop if the action never runs. At two bars a second a frame
    // adds 0.25, so the fills are 0.25, 0.5, 0.75 and 1.0 and the action arrives on the fourth
    // frame.
    while (done == 0 && fills.size() < 10) {
        EXPECT_EQ(fade->alpha, 1.0f) << "nothing under the screen shows while it covers the change";
        Run(kFrame);
        fills.push_back(loading->Fill());
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fills.size(), 4u) << "two bars a second, one step per frame";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fillWhenDone, 1.0f);
    EXPECT_EQ(loading->Owner()->Find("Card/Percent")->GetComponent<Text>()->text, "Loading 100%");

    Run(0.25);
    EXPECT_TRUE(loading->IsAnimationInProgress()) << "it fades out a moment after the action";
    // Confirms the screen is still busy, otherwise the request below would be an ordinary show and
    // not one made during the fade.
    ASSERT_FALSE(loading->CanShow());
    // A new load asked for while the old one fades out still gets its action.
    int again = 0;
    screens->ShowLoading([&] { ++again; });
    Run(2.0);
    EXPECT_EQ(again, 1);
    // The first action must not run a second time when the screen is used again.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(loading->IsActive());
    EXPECT_TRUE(EventSystem::Current()->Interactable());
}

// The shared screens live on across hotels: the next scene's copy gives way,
// and a load cut short by the scene change still ends with the screen gone.
TEST_F(ShippedScreens, SharedScreensOutliveTheHotelScene) {
    // Open is not called here, because loading the scene is what supplies the screens.
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    GlobalUIManager* shared = Service<GlobalUIManager>();
    ASSERT_NE(shared, nullptr);
    LoadingView* loading = shared->GetView<LoadingView>();
    Service<IGameScreens>()->ShowLoading([] {});
    Run(kFrame);
    ASSERT_TRUE(loading->IsActive());

    // The scene changes one frame into the load, with the bar only partly filled. The loading
    // pointer is used again below, which is valid only because the shared registry survives the
    // change.
    ASSERT_TRUE(world->LoadScene("Hotel-2"));
    Run(2.0);
    EXPECT_EQ(Service<GlobalUIManager>(), shared);
    int registries = 0;
    // Adds one for each root object that carries a registry, so a second copy left behind by the
    // new scene would make the sum two.
    for (GameObject* root : world->RootObjects()) registries += root->GetComponent<GlobalUIManager>() != nullptr;
    EXPECT_EQ(registries, 1);
    EXPECT_FALSE(loading->IsActive());
    EXPECT_TRUE(EventSystem::Current()->Interactable());
}

TEST_F(ShippedScreens, SoftLoadingSpinsClockwiseUntilHidden) {
    Open();
    auto* soft = Service<GlobalUIManager>()->GetView<SoftLoadingView>();
    ASSERT_NE(soft, nullptr);
    soft->ShowView(std::string("Checking Connection..."));
    EXPECT_EQ(soft->Owner()->Find("Panel/Message")->GetComponent<Text>()->text, "Checking Connection...");
    RectTransform* dot = soft->Owner()->Find("Panel/Spinner/Dot0")->GetComponent<RectTransform>();
    // Taken before the first frame, as the position to measure the dots' movement against.
    const Vec2 rest = dot->anchoredPosition;
    std::vector<float> angles;
    for (int i = 0; i < 9; ++i) {
        Run(kFrame);
        angles.push_back(soft->Angle());
    }
    // A turn a second: down to -360 and round again.
    EXPECT_FLOAT_EQ(angles[1], -90.0f);
    EXPECT_FLOAT_EQ(angles[6], -315.0f);
    EXPECT_FLOAT_EQ(angles[8], -45.0f) << "the second turn starts over";
    for (float angle : angles) {
        EXPECT_LE(angle, 0.0f);
        EXPECT_GE(angle, -360.0f);
    }
    // Nine frames stop an eighth of a turn past the full circle. After exactly eight the dot would
    // be back at rest and this distance would be near zero.
    EXPECT_GT(Vec2::Distance(dot->anchoredPosition, rest), 1.0f) << "the dots go round";
    soft->HideView();
    EXPECT_FALSE(soft->IsSpinning());
    Run(0.5);
    EXPECT_FALSE(soft->IsActive());
}

TEST_F(ShippedScreens, FlowGoesOnWithoutALoadingScreen) {
    world->CreateObject("Screens")->AddComponent<GameScreens>();
    // No shared screens at all: a wiring mistake, reported, and the flow still goes on.
    test::ExpectMissingServices expect;
    LogCapture capture;
    int done = 0;
    Service<IGameScreens>()->ShowLoading([&] { ++done; });
    Service<IGameScreens>()->ShowMapView();
    // No frame is run in this test, so the action must have been called directly inside
    // ShowLoading.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(capture.Contains("ShowLoading has no screen yet"));
    EXPECT_TRUE(capture.Contains("ShowMapView has no screen yet"));
    ASSERT_EQ(expect.reports.size(), 1u);
    EXPECT_NE(expect.reports[0].find("has no GlobalUIManager (asked by GameScreens"), std::string::npos);
}

TEST_F(ShippedScreens, OutOfLivesPopupCountsDownFromTheSavedInterval) {
    // Closed with no lives ten minutes into a refill interval.
    PlayerPrefsHelper::SetInt("Lives", 0);
    PlayerPrefsHelper::SetDateTime("Lives_Time", env.clock->Now() - TimeSpan::FromSeconds(600));
    Open();
    Service<GameplayUiManager>()->ShowView<LifeView>();
    // Ten minutes used and 20 left match a 30 minute interval. The frame run by Open takes 0.125 s
    // off, leaving 1199.875 s, which shows as 19:59 with the fraction dropped. Three more seconds
    // leave 1196.875 s, or 19:56.
    EXPECT_EQ(Lives()->TimerText(), "19:59");
    EXPECT_EQ(LifePart("Panel/Heart/Count")->GetComponent<Text>()->text, "0");
    Run(3.0);
    EXPECT_EQ(Lives()->TimerText(), "19:56");
    EXPECT_EQ(Lives()->TimerText(),
              Extension::TimespanFormatInMinutes(Service<DataManager>()->Lives()->GetRemainTime()));
}

TEST_F(ShippedScreens, GemsBuyALifeFromItsPriceOfTenUp) {
    struct Case {
        int gems;
        int gemsAfter;
        int livesGained;
        std::vector<std::string> shopReasons;
        std::vector<std::string> events;
    };
    // The cases sit on both sides of the price: 9 gems buy nothing and open the shop, 10 are spent
    // to zero, and 11 leave one.
    const Case cases[] = {
        {9, 9, 0, {"OpenShop:LifePurchase"}, {}},
        {10, 0, 1, {}, {"LogEvent_ExtraLifeGem"}},
        {11, 1, 1, {}, {"LogEvent_ExtraLifeGem"}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        // One world serves all cases, so logs and balances are reset on each pass. With lives set
        // back to 0, the final value equals the lives gained.
        shop.log.Clear();
        analytics.log.Clear();
        Service<DataManager>()->Gems()->SetValue(c.gems);
        Service<DataManager>()->Lives()->SetValue(0);
        Service<GameplayUiManager>()->ShowView<LifeView>();
        Run(0.5);
        Tap(LifePart("Panel/UseGems"));
        Run(0.5);
        EXPECT_EQ(Service<DataManager>()->Gems()->Value(), c.gemsAfter);
        EXPECT_EQ(Service<DataManager>()->Lives()->Value(), c.livesGained);
        EXPECT_EQ(shop.log.calls, c.shopReasons);
        EXPECT_EQ(analytics.log.calls, c.events);
        // The popup closes in all three cases, including the one that sends the player to the
        // shop.
        EXPECT_FALSE(Lives()->IsActive());
    }
}

TEST_F(ShippedScreens, AdvertButtonShowsOnlyWhenAnAdIsReadyAndPaysOnSuccess) {
    ads.Register(*world);
    Open();
    Service<DataManager>()->Lives()->SetValue(0);

    ads.videoAvailable = false;
    Service<GameplayUiManager>()->ShowView<LifeView>();
    EXPECT_FALSE(Lives()->IsWatchAdShown());
    // With the advert button hidden, the gems button sits at the horizontal centre of its anchor.
    EXPECT_EQ(LifePart("Panel/UseGems")->GetComponent<RectTransform>()->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(analytics.log.calls.empty());
    Run(0.5);
    Tap(LifePart("Panel/Close"));
    Run(0.5);
    ASSERT_FALSE(Lives()->IsActive());

    ads.videoAvailable = true;
    Service<GameplayUiManager>()->ShowView<LifeView>();
    EXPECT_TRUE(Lives()->IsWatchAdShown());
    EXPECT_EQ(analytics.log.calls, std::vector<std::string>{"LogEvent_ExtraLifeShown"});
    Run(0.5);
    Tap(LifePart("Panel/WatchAd"));
    EXPECT_EQ(ads.log.calls, std::vector<std::string>{"ShowRewardAd:FreeLife"});
    ASSERT_TRUE(ads.pending);
    // The callback is taken out of pending before it is called with the advert's result, so the
    // next tap has to store a new one.
    std::exchange(ads.pending, nullptr)(false);
    EXPECT_TRUE(Lives()->IsActive()) << "a failed advert changes nothing";
    EXPECT_EQ(Service<DataManager>()->Lives()->Value(), 0);
    Tap(LifePart("Panel/WatchAd"));
    std::exchange(ads.pending, nullptr)(true);
    Run(0.5);
    EXPECT_EQ(Service<DataManager>()->Lives()->Value(), 1);
    EXPECT_FALSE(Lives()->IsActive());
    // Two taps on the advert button give two advert events, although only the second one paid out
    // a life.
    EXPECT_EQ(analytics.log.calls,
              (std::vector<std::string>{"LogEvent_ExtraLifeShown", "LogEvent_ExtraLifeAd", "LogEvent_ExtraLifeAd"}));
}

TEST_F(ShippedScreens, LivesCounterExplainsItselfInTheInfoBubble) {
    Open();
    // A lives counter as the map screen will carry it: the button on the
    // counter, the bubble opening from its heart.
    GameObject* canvas = Service<GameplayUiManager>()->Owner();
    GameObject* counter = world->CreateObject("Lives", canvas);
    auto* rect = counter->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {1, 1};
    rect->anchoredPosition = {-140, -60};
    rect->sizeDelta = {240, 76};
    counter->AddComponent<SolidRect>()->cornerRadius = 16;
    counter->AddComponent<Button>();
    GameObject* heart = world->CreateObject("Icon", counter);
    heart->AddComponent<RectTransform>()->sizeDelta = {60, 60};
    heart->AddComponent<Clickable>();
    auto* info = counter->AddComponent<LifeInfo>();
    // Links the counter's LifeInfo to the heart's Clickable, which must be added before this line
    // looks it up.
    info->clickable.Reset(heart->GetComponent<Clickable>());
    Run(kFrame);
    auto* bubble = dynamic_cast<InfoPopupView*>(Service<IInfoPopup>());
    ASSERT_NE(bubble, nullptr);
    Text* bubbleText = bubble->Owner()->Find("PopOut/Box/Text")->GetComponent<Text>();

    Tap(counter);
    Run(0.5);
    EXPECT_TRUE(bubble->IsVisible());
    EXPECT_EQ(bubble->CurrentId(), "LIFE_MAX");
    EXPECT_EQ(bubbleText->text, "You have max lives!");
    Tap(counter);
    Run(0.5);
    EXPECT_FALSE(bubble->IsVisible()) << "a second tap on the same icon closes it";

    // Two lives below the maximum starts a refill, so the bubble switches from the fixed message
    // to a countdown.
    Service<DataManager>()->Lives()->Add(-2);
    Tap(counter);
    Run(0.5);
    EXPECT_EQ(bubble->CurrentId(), "LIFE_REFILL_TIME");
    const std::string first = bubbleText->text;
    // The clock moves only inside Run, so the remaining time computed here is the same one the
    // bubble last showed.
    EXPECT_EQ(first, "You will get one life in : " +
                         Extension::TimespanFormatInMinutes(Service<DataManager>()->Lives()->GetRemainTime()));
    // Two seconds are enough for the displayed seconds to change, whatever fraction the countdown
    // stood at.
    Run(2.0);
    EXPECT_NE(bubbleText->text, first) << "the open bubble keeps counting";
    EXPECT_EQ(bubbleText->text, "You will get one life in : " + Extension::TimespanFormatInMinutes(
                                                                    Service<DataManager>()->Lives()->GetRemainTime()));
    EXPECT_TRUE(info->IsForwardingTicks());

    // Any screen opening closes the bubble, and the counter stops feeding it.
    Service<DataManager>()->Lives()->SetValue(0);
    Tap(counter);
    EXPECT_TRUE(Lives()->IsActive()) << "no lives left opens the out-of-lives popup";
    Run(0.5);
    EXPECT_FALSE(bubble->IsVisible());
    EXPECT_EQ(bubble->CurrentId(), "0");
    EXPECT_FALSE(info->IsForwardingTicks());
}

}  // namespace
}  // namespace bellhop
