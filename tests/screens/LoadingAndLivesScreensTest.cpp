#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "core/Extension.h"
#include "core/OptionalManagers.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "floor/stations/Clickable.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RenderFakeDevice.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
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
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

constexpr double kFrame = 0.125;

class FakeAds final : public IAdsManager {
public:
    bool available = true;
    std::vector<std::string> requests;
    std::function<void(bool)> pending;
    bool IsRewardVideoAvailable() const override { return available; }
    void ShowRewardAd(std::function<void(bool)> callback, const std::string& location) override {
        requests.push_back(location);
        pending = std::move(callback);
    }
};

class FakeShop final : public IShop {
public:
    std::vector<std::string> reasons;
    void OpenShop(const std::string& reason) override { reasons.push_back(reason); }
};

class FakeAnalytics final : public IAnalytics {
public:
    std::vector<std::string> events;
    void LogFirstLevelEntry(const std::string&, int) override {}
    void LogEvent_ExtraLifeShown() override { events.push_back("ExtraLifeShown"); }
    void LogEvent_ExtraLifeGem() override { events.push_back("ExtraLifeGem"); }
    void LogEvent_ExtraLifeAd() override { events.push_back("ExtraLifeAdClick"); }
};

// The shipped screen templates over an in-memory save and a stopped clock.
class ShippedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        world->SetDevice(&device);
        world->CreateObject("Camera")->AddComponent<Camera>();
        world->CreateObject("EventSystem")->AddComponent<EventSystem>();
        Presence<IAnalytics>::Set(&analytics);
        Presence<IShop>::Set(&shop);
    }

    void TearDown() override {
        world.reset();
        Presence<IAdsManager>::Clear(&ads);
        Presence<IAnalytics>::Clear(&analytics);
        Presence<IShop>::Clear(&shop);
    }

    // Balances first (they read the save), then the two screen registries.
    void Open() {
        world->CreateObject("DataManager")->AddComponent<DataManager>();
        ASSERT_NE(world->Instantiate("Screens/GlobalUI"), nullptr);
        ASSERT_NE(world->Instantiate("Screens/GameplayUI"), nullptr);
        Run(kFrame);
    }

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
        const Vec2 at = object->GetComponent<RectTransform>()->ScreenRect().Center();
        for (PointerPhase phase : {PointerPhase::Down, PointerPhase::Up}) {
            world->GetInput().BeginFrame();
            world->GetInput().Push({phase, at, 0});
            world->Step(kFrame);
        }
    }

    LifeView* Lives() const { return GameplayUiManager::Instance()->GetView<LifeView>(); }
    GameObject* LifePart(const char* path) const { return Lives()->Owner()->Find(path); }

    test::SavedGameEnvironment env;
    testing::FakeRenderDevice device;
    std::unique_ptr<World> world;
    FakeAds ads;
    FakeShop shop;
    FakeAnalytics analytics;
};

TEST_F(ShippedScreens, FakeLoadingFillsInHalfASecondRunsItsActionAndHides) {
    Open();
    IGameScreens* screens = Presence<IGameScreens>::Get();
    ASSERT_NE(screens, nullptr);
    LoadingView* loading = GlobalUIManager::Instance()->GetView<LoadingView>();
    ASSERT_NE(loading, nullptr);

    int done = 0;
    float fillWhenDone = -1.0f;
    screens->ShowLoading([&] {
        ++done;
        fillWhenDone = loading->Fill();
    });
    EXPECT_TRUE(loading->IsActive());
    EXPECT_EQ(loading->Fill(), 0.0f);
    std::vector<float> fills;
    while (done == 0 && fills.size() < 10) {
        Run(kFrame);
        fills.push_back(loading->Fill());
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fills.size(), 4u) << "two bars a second, one step per frame";
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fillWhenDone, 1.0f);
    EXPECT_EQ(loading->Owner()->Find("Card/Percent")->GetComponent<Text>()->text, "Loading 100%");

    Run(0.5);
    EXPECT_TRUE(loading->IsAnimationInProgress()) << "it fades out half a second after the action";
    ASSERT_FALSE(loading->CanShow());
    // A new load asked for while the old one fades out still gets its action.
    int again = 0;
    screens->ShowLoading([&] { ++again; });
    Run(2.0);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(loading->IsActive());
    EXPECT_TRUE(EventSystem::Current()->Interactable());
}

// The shared screens live on across hotels: the next scene's copy gives way,
// and a load cut short by the scene change still ends with the screen gone.
TEST_F(ShippedScreens, SharedScreensOutliveTheHotelScene) {
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(kFrame);
    GlobalUIManager* shared = GlobalUIManager::Instance();
    ASSERT_NE(shared, nullptr);
    LoadingView* loading = shared->GetView<LoadingView>();
    Presence<IGameScreens>::Get()->ShowLoading([] {});
    Run(kFrame);
    ASSERT_TRUE(loading->IsActive());

    ASSERT_TRUE(world->LoadScene("Hotel-2"));
    Run(2.0);
    EXPECT_EQ(GlobalUIManager::Instance(), shared);
    int registries = 0;
    for (GameObject* root : world->RootObjects()) registries += root->GetComponent<GlobalUIManager>() != nullptr;
    EXPECT_EQ(registries, 1);
    EXPECT_FALSE(loading->IsActive());
    EXPECT_TRUE(EventSystem::Current()->Interactable());
}

TEST_F(ShippedScreens, SoftLoadingSpinsClockwiseUntilHidden) {
    Open();
    auto* soft = GlobalUIManager::Instance()->GetView<SoftLoadingView>();
    ASSERT_NE(soft, nullptr);
    soft->ShowView(std::string("Checking Connection..."));
    EXPECT_EQ(soft->Owner()->Find("Panel/Message")->GetComponent<Text>()->text, "Checking Connection...");
    RectTransform* dot = soft->Owner()->Find("Panel/Spinner/Dot0")->GetComponent<RectTransform>();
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
    EXPECT_GT(Vec2::Distance(dot->anchoredPosition, rest), 1.0f) << "the dots go round";
    soft->HideView();
    EXPECT_FALSE(soft->IsSpinning());
    Run(0.5);
    EXPECT_FALSE(soft->IsActive());
}

TEST_F(ShippedScreens, FlowGoesOnWithoutALoadingScreen) {
    world->CreateObject("Screens")->AddComponent<GameScreens>();
    LogCapture capture;
    int done = 0;
    Presence<IGameScreens>::Get()->ShowLoading([&] { ++done; });
    Presence<IGameScreens>::Get()->ShowMapView();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(capture.Contains("ShowLoading has no screen yet"));
    EXPECT_TRUE(capture.Contains("ShowMapView has no screen yet"));
}

TEST_F(ShippedScreens, OutOfLivesPopupCountsDownFromTheSavedInterval) {
    // Closed with no lives ten minutes into a refill interval.
    PlayerPrefsHelper::SetInt("Lives", 0);
    PlayerPrefsHelper::SetDateTime("Lives_Time", env.clock->Now() - TimeSpan::FromSeconds(600));
    Open();
    GameplayUiManager::Instance()->ShowView<LifeView>();
    EXPECT_EQ(Lives()->TimerText(), "19:59");
    EXPECT_EQ(LifePart("Panel/Heart/Count")->GetComponent<Text>()->text, "0");
    Run(3.0);
    EXPECT_EQ(Lives()->TimerText(), "19:56");
    EXPECT_EQ(Lives()->TimerText(), Extension::TimespanFormatInMinutes(DataManager::Lives()->GetRemainTime()));
}

TEST_F(ShippedScreens, GemsBuyALifeOnlyWithMoreThanTen) {
    struct Case {
        int gems;
        int gemsAfter;
        int livesGained;
        std::vector<std::string> shopReasons;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {10, 10, 0, {"LifePurchase"}, {}},
        {11, 1, 1, {}, {"ExtraLifeGem"}},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        shop.reasons.clear();
        analytics.events.clear();
        DataManager::Gems()->SetValue(c.gems);
        DataManager::Lives()->SetValue(0);
        GameplayUiManager::Instance()->ShowView<LifeView>();
        Run(0.5);
        Tap(LifePart("Panel/UseGems"));
        Run(0.5);
        EXPECT_EQ(DataManager::Gems()->Value(), c.gemsAfter);
        EXPECT_EQ(DataManager::Lives()->Value(), c.livesGained);
        EXPECT_EQ(shop.reasons, c.shopReasons);
        EXPECT_EQ(analytics.events, c.events);
        EXPECT_FALSE(Lives()->IsActive());
    }
}

TEST_F(ShippedScreens, AdvertButtonShowsOnlyWhenAnAdIsReadyAndPaysOnSuccess) {
    Presence<IAdsManager>::Set(&ads);
    Open();
    DataManager::Lives()->SetValue(0);

    ads.available = false;
    GameplayUiManager::Instance()->ShowView<LifeView>();
    EXPECT_FALSE(Lives()->IsWatchAdShown());
    EXPECT_EQ(LifePart("Panel/UseGems")->GetComponent<RectTransform>()->anchoredPosition.x, 0.0f);
    EXPECT_TRUE(analytics.events.empty());
    Run(0.5);
    Tap(LifePart("Panel/Close"));
    Run(0.5);
    ASSERT_FALSE(Lives()->IsActive());

    ads.available = true;
    GameplayUiManager::Instance()->ShowView<LifeView>();
    EXPECT_TRUE(Lives()->IsWatchAdShown());
    EXPECT_EQ(analytics.events, std::vector<std::string>{"ExtraLifeShown"});
    Run(0.5);
    Tap(LifePart("Panel/WatchAd"));
    EXPECT_EQ(ads.requests, std::vector<std::string>{"FreeLife"});
    ASSERT_TRUE(ads.pending);
    std::exchange(ads.pending, nullptr)(false);
    EXPECT_TRUE(Lives()->IsActive()) << "a failed advert changes nothing";
    EXPECT_EQ(DataManager::Lives()->Value(), 0);
    Tap(LifePart("Panel/WatchAd"));
    std::exchange(ads.pending, nullptr)(true);
    Run(0.5);
    EXPECT_EQ(DataManager::Lives()->Value(), 1);
    EXPECT_FALSE(Lives()->IsActive());
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"ExtraLifeShown", "ExtraLifeAdClick", "ExtraLifeAdClick"}));
}

TEST_F(ShippedScreens, LivesCounterExplainsItselfInTheInfoBubble) {
    Open();
    // A lives counter as the map screen will carry it: the button on the
    // counter, the bubble opening from its heart.
    GameObject* canvas = GameplayUiManager::Instance()->Owner();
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
    info->clickable.Reset(heart->GetComponent<Clickable>());
    Run(kFrame);
    auto* bubble = dynamic_cast<InfoPopupView*>(Presence<IInfoPopup>::Get());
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

    DataManager::Lives()->Add(-2);
    Tap(counter);
    Run(0.5);
    EXPECT_EQ(bubble->CurrentId(), "LIFE_REFILL_TIME");
    const std::string first = bubbleText->text;
    EXPECT_EQ(first, "You will get one life in : " +
                         Extension::TimespanFormatInMinutes(DataManager::Lives()->GetRemainTime()));
    Run(2.0);
    EXPECT_NE(bubbleText->text, first) << "the open bubble keeps counting";
    EXPECT_EQ(bubbleText->text, "You will get one life in : " +
                                    Extension::TimespanFormatInMinutes(DataManager::Lives()->GetRemainTime()));
    EXPECT_TRUE(info->IsForwardingTicks());

    // Any screen opening closes the bubble, and the counter stops feeding it.
    DataManager::Lives()->SetValue(0);
    Tap(counter);
    EXPECT_TRUE(Lives()->IsActive()) << "no lives left opens the out-of-lives popup";
    Run(0.5);
    EXPECT_FALSE(bubble->IsVisible());
    EXPECT_EQ(bubble->CurrentId(), "0");
    EXPECT_FALSE(info->IsForwardingTicks());
}

}  // namespace
}  // namespace bellhop
