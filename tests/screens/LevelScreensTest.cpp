// The screens around a level, in the shipped hotel scene, driven by real
// pointer presses: a button that is hidden, covered or not wired fails here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "content/ConstraintCheck.h"
#include "content/GoalWording.h"
#include "content/LevelConfig.h"
#include "content/UpgradeConfig.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Screens.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BaseView.h"
#include "screens/ExpressDeliveryView.h"
#include "screens/GameplayUiManager.h"
#include "screens/HotelNoticeViews.h"
#include "screens/InGameBoosterPurchaseView.h"
#include "screens/InfoPopupView.h"
#include "screens/LevelCompleteRewardItem.h"
#include "screens/LevelCompleteView.h"
#include "screens/LevelFailedView.h"
#include "screens/LevelInfoView.h"
#include "screens/LifeView.h"
#include "screens/PauseView.h"
#include "screens/SecondChanceViews.h"
#include "support/FakeFloor.h"
#include "support/FakeMeta.h"
#include "support/FakePresentation.h"
#include "support/HotelSceneTest.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"
#include "support/TextFit.h"

namespace bellhop {
namespace {

// 20 frames a second, fine enough for the short entrances and exits of the screens. The
// constructor hands it to the base fixture as the frame length.
constexpr double kFrame = 0.05;

// The features not built yet that the screens call, recording into one log.
struct ScreenFakes {
    // One log for four fakes, so a test can check calls of different services together. It stands
    // before them because they take its address when they are built.
    test::CallLog calls;
    test::FakeAdsManager ads{&calls};
    test::FakeShop shop{&calls};
    test::FakeAnalytics analytics{&calls};
    test::FakeUpgradeManager upgrades{&calls};
    // Only where a test asks for it, with its own log.
    test::FakeSoundManager sound;
};

class LevelScreensTest : public test::HotelSceneTest {
protected:
    // Sets the base fixture's values in the constructor, so they are in place before its set-up or
    // any press uses them.
    LevelScreensTest() {
        frame = kFrame;
        settleAfterPress = 0.5;  // the screens that open or close settle
    }

    // Hotel-1 on level `levelIndex` (the overall progress follows it, which
    // unlocks goals and boosters), with the fakes in place.
    void Open(int levelIndex) {
        // Writes a save in which both the level index and the overall progress are levelIndex,
        // then opens the hotel. The index counts from 0, so Open(3) gives what the screens call
        // level 4. It may be called again within a test, and each call brings a freshly opened
        // hotel.
        OpenHotel(
            "{\"upgradeConfig\":{\"upgradeTime\":{},\"currentUpgrade\":{},\"newUpgrade\":[]},"
            "\"levelIndex\":" +
                std::to_string(levelIndex) + ",\"isHotelCompleteRewardClaimed\":false,\"extraLevelIndex\":" +
                std::to_string(levelIndex) + ",\"uniquePlayedLevel\":[],\"claimRewardId\":[2,5,8,11]}",
            [this] {
                // The fakes are registered from the callback because each new world needs them
                // again. A test that wants one of them gone must therefore unregister it after
                // Open.
                fakes.ads.Register(*world);
                fakes.shop.Register(*world);
                fakes.analytics.Register(*world);
                fakes.upgrades.Register(*world);
            },
            0.2);
        // An authored upgrade level opens the upgrade screen with the map; closed as a player would.
        if (Shown("UpgradeView")) {
            Run(0.5);  // in from its scale and fade
            Press("UpgradeView/Panel/Close");
        }
    }

    template <typename V>
    V* View() const {
        // Gives the registered view whether or not it is open. Callers use the result unchecked,
        // so the view must be listed in the hotel's registry.
        return Service<GameplayUiManager>()->GetView<V>();
    }
    template <typename V>
    bool IsOpen() const {
        // An active object is not enough: the view must also refuse to be shown again, which tells
        // an open view from one that merely exists in the scene.
        return View<V>()->IsActive() && !View<V>()->CanShow();
    }

    // Through the map's level button and the level-start screen, as a player starts a level.
    void StartLevelFromTheMap() {
        Press("MapView/LevelButton/Play");
        // A failed ASSERT ends this helper but not the test that called it, so the later checks of
        // the test may fail as well.
        ASSERT_TRUE(IsOpen<LevelInfoView>());
        Press("LevelInfoView/Panel/Play");
        Run(5.0);  // loading, goal presentation, the 3 s before the guests come
        ASSERT_TRUE(Service<GameplayManager>()->IsGameStarted);
    }

    void LoseByTime() {
        // Reports the time as over directly, which spares each test the level's real two minutes.
        // The rest of the way to the offer runs on normal frames.
        Service<LevelManager>()->OnTimeOver();
        Run(2.5 + 3.0 + 0.6);  // the loss pause, the objective message, the offer's entrance
    }

    ScreenFakes fakes;
};

TEST_F(LevelScreensTest, BoosterButtonsChooseForTheLevelAndPlayTakesThemFromStock) {
    Open(3);  // super boots (2) and double coin (3) unlocked, super machine (4) not
    Service<DataManager>()->SuperBoot()->SetValue(2);
    Service<DataManager>()->DoubleCoin()->SetValue(0);
    // Five in stock although the booster is locked, so the missing count further down can come
    // from the lock alone and not from an empty stock.
    Service<DataManager>()->SuperMachine()->SetValue(5);
    BoosterManager* boosters = Service<BoosterManager>();

    Press("MapView/LevelButton/Play");
    ASSERT_TRUE(IsOpen<LevelInfoView>());
    // Level index 3 is shown as 4, since the screens count from 1.
    EXPECT_EQ(TextAt("LevelInfoView/Panel/Ribbon/Title"), "LEVEL-4");
    const std::string boots = "LevelInfoView/Panel/Boosters/Row/Boots";
    EXPECT_TRUE(Shown(boots + "/Count"));
    EXPECT_EQ(TextAt(boots + "/Count/Text"), "2");
    EXPECT_TRUE(Shown("LevelInfoView/Panel/Boosters/Row/DoubleCoin/Plus")) << "none in stock";
    EXPECT_TRUE(Shown("LevelInfoView/Panel/Boosters/Row/Machine/Lock"));
    EXPECT_FALSE(Shown("LevelInfoView/Panel/Boosters/Row/Machine/Count")) << "a locked booster shows no count";

    // The first press chooses and the second takes the choice back. Neither touches the stock,
    // which is paid when Play is pressed.
    Press(boots);
    EXPECT_TRUE(boosters->IsSuperBootsActive());
    EXPECT_TRUE(Shown(boots + "/Check"));
    EXPECT_FALSE(Shown(boots + "/Count")) << "a chosen booster shows its tick instead";
    Press(boots);
    EXPECT_FALSE(boosters->IsSuperBootsActive());
    EXPECT_FALSE(Shown(boots + "/Check"));

    EXPECT_EQ(TextAt("LevelInfoView/Panel/Objective/Time/Text"), "2:00") << "the level's time limit";

    // The popup is reached through its interface and cast to the view, because IsVisible is asked
    // of the concrete class here.
    auto* bubble = dynamic_cast<InfoPopupView*>(Service<IInfoPopup>());
    ASSERT_NE(bubble, nullptr);
    Press("LevelInfoView/Panel/Boosters/Row/Machine");
    EXPECT_FALSE(boosters->IsSuperMachineActive()) << "locked";
    EXPECT_FALSE(IsOpen<InGameBoosterPurchaseView>());
    EXPECT_TRUE(bubble->IsVisible()) << "a locked booster says when it comes";
    // The super machine unlocks at index 4, which reads as level 5 on screen.
    EXPECT_EQ(TextAt("InfoPopup/PopOut/Box/Text"), "Unlocks at level 5") << "the level after this one";
    // The same press again closes the bubble instead of opening it anew.
    Press("LevelInfoView/Panel/Boosters/Row/Machine");
    EXPECT_FALSE(bubble->IsVisible());

    // Chosen, then the screen closed and opened again: each opening starts from nothing.
    Press(boots);
    Press("LevelInfoView/Panel/Close");
    EXPECT_FALSE(IsOpen<LevelInfoView>());
    EXPECT_TRUE(boosters->IsSuperBootsActive()) << "the choice stays until the screen opens again";
    Press("MapView/LevelButton/Play");
    EXPECT_FALSE(boosters->IsSuperBootsActive());

    Press(boots);
    Press("LevelInfoView/Panel/Play");
    Run(5.0);
    EXPECT_TRUE(Service<GameplayManager>()->IsGameStarted);
    EXPECT_TRUE(boosters->IsSuperBootsActive());
    // One of the two boots is gone, although they were chosen three times in all along the way:
    // choosing is free, and Play takes one.
    EXPECT_EQ(Service<DataManager>()->SuperBoot()->Value(), 1);
    EXPECT_EQ(Service<DataManager>()->SuperMachine()->Value(), 5) << "not chosen, not taken";
}

TEST_F(LevelScreensTest, LosingTheWindowDuringALevelOpensThePauseScreen) {
    Open(3);
    // Lost and regained on the map, with no level running, so there is nothing for a pause screen
    // to hold.
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    EXPECT_FALSE(IsOpen<PauseView>()) << "on the map there is nothing to pause";

    StartLevelFromTheMap();
    GameplayManager* flow = Service<GameplayManager>();
    world->SetApplicationPaused(true);
    Run(0.5);
    EXPECT_TRUE(IsOpen<PauseView>());
    EXPECT_TRUE(flow->IsGamePause);
    EXPECT_EQ(Time::TimeScale(), 0.0);
    world->SetApplicationPaused(false);
    Run(0.5);
    EXPECT_TRUE(IsOpen<PauseView>()) << "coming back, the player resumes when ready";
    EXPECT_TRUE(flow->IsGamePause);

    // Lost again while the pause screen is up: still one pause screen, still paused.
    world->SetApplicationPaused(true);
    // Lost and regained with no frame in between. One press on Continue must then be enough,
    // because a second pause screen or a second pause would leave the checks below failing.
    world->SetApplicationPaused(false);
    Press("PauseView/Panel/Continue");
    EXPECT_FALSE(IsOpen<PauseView>());
    EXPECT_FALSE(flow->IsGamePause);
    // The time scale is back to exactly 1, so the two losses of the window did not stack up.
    EXPECT_EQ(Time::TimeScale(), 1.0);
}

TEST_F(LevelScreensTest, TheGoalsPopOutClosesOnTheNextTapAnywhereOrByItself) {
    Open(3);
    StartLevelFromTheMap();
    auto* bubble = dynamic_cast<InfoPopupView*>(Service<IInfoPopup>());
    ASSERT_NE(bubble, nullptr);
    const std::string goal = "GamePlayView/TopLeft/Goal/Icon";

    Press(goal);
    ASSERT_TRUE(bubble->IsVisible()) << "the press that opens it does not close it";
    // Presses a point on the screen and not a named element. This call does not wait for the
    // screens to settle as the fixture's Press does, hence the Run after it.
    test::Press(*world, {900.0f, 620.0f}, [this] { Run(kFrame); });  // the empty floor
    Run(0.5);
    EXPECT_FALSE(bubble->IsVisible()) << "a tap anywhere closes it";

    Press(goal);
    ASSERT_TRUE(bubble->IsVisible());
    // The icon is itself outside the bubble, so this press could both close it and open it again.
    // It must end closed.
    Press(goal);
    EXPECT_FALSE(bubble->IsVisible()) << "the same icon again still just closes it";

    Press(goal);
    ASSERT_TRUE(bubble->IsVisible());
    // The bubble is still there after 2 s and gone after 5 s, so its own time runs out somewhere
    // between the two, not counting the settling time of the press.
    Run(2.0);
    EXPECT_TRUE(bubble->IsVisible()) << "long enough to read";
    Run(3.0);
    EXPECT_FALSE(bubble->IsVisible()) << "and then it goes by itself";
}

TEST_F(LevelScreensTest, EveryScreenNamesTheGoalInTheSameWordsAndTheyFit) {
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    // Measuring words needs a real font. On a machine without one the test is skipped and does not
    // fail.
    if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    // Opens the hotel anew for each kind of goal, so that no screen keeps the words of the one
    // before.
    for (LevelType type : {LevelType::Coin, LevelType::Smile, LevelType::Like, LevelType::Room, LevelType::RoomType}) {
        SCOPED_TRACE(EnumName(type));
        Open(3);
        // Replaces the goal's type while the map is up, before the level-start screen opens and
        // reads it.
        Service<LevelManager>()->CurrentLevelConfig()->levelType = type;
        const std::string words(GoalWording(type));

        Press("MapView/LevelButton/Play");
        EXPECT_EQ(TextAt("LevelInfoView/Panel/Objective/Goal"), words) << "the level-start screen";
        // Compares with an empty list instead of asking for its size, so a failure prints which
        // labels run over.
        EXPECT_EQ(test::OverflowingLabels(*Find("LevelInfoView"), fonts), std::vector<std::string>{});
        Press("LevelInfoView/Panel/Play");
        // Must end while the presentation is on screen: later it has closed, and the check of its
        // text would fail.
        Run(1.5);  // the loading screen, then the goal presentation slides in
        ASSERT_TRUE(Shown("GoalInfoView/InfoBox"));
        EXPECT_EQ(TextAt("GoalInfoView/InfoBox/Text"), words) << "the goal presentation";
        EXPECT_EQ(test::OverflowingLabels(*Find("GoalInfoView"), fonts), std::vector<std::string>{});
        Run(4.0);
        Press("GamePlayView/TopLeft/Goal/Icon");
        const std::string popOut = TextAt("InfoPopup/PopOut/Box/Text");
        // The pop-out goes on after the goal's name, so just the start is compared: the words and
        // the colon after them, hence size() + 1.
        EXPECT_EQ(popOut.substr(0, words.size() + 1), words + ":") << "the HUD's goal pop-out: " << popOut;
        EXPECT_EQ(test::OverflowingLabels(*Find("InfoPopup"), fonts), std::vector<std::string>{});
    }
}

TEST_F(LevelScreensTest, TheSecondChancesButtonWordsClearThePriceAtEveryScreenSize) {
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    Open(3);
    auto* ui = Service<GameplayUiManager>();
    // Both sizes have the same 16:9 shape, so this varies the scale and not the proportions.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
        world->SetScreenSize(size);
        // Pairs each name, used for paths and messages, with the type the registry looks views up
        // by.
        const std::pair<const char*, std::type_index> offers[] = {
            {"CustomerOverTimesUpView", typeid(CustomerOverTimesUpView)},
            {"ConstraintFailView", typeid(ConstraintFailView)}};
        for (const auto& [view, type] : offers) {
            SCOPED_TRACE(std::string(view) + " at " + std::to_string(static_cast<int>(size.x)));
            BaseView* offer = ui->GetView(type);
            ASSERT_NE(offer, nullptr);
            // Shown directly, without losing a level first, since just the layout matters here.
            offer->ShowView();
            Run(1.0);
            EXPECT_EQ(test::OverflowingLabels(*offer->Owner(), fonts), std::vector<std::string>{});
            const Rect label =
                Find(std::string(view) + "/Panel/Gems/Label")->GetComponent<RectTransform>()->ScreenRect();
            const Rect price =
                Find(std::string(view) + "/Panel/Gems/Price")->GetComponent<RectTransform>()->ScreenRect();
            // The right edge of the words against the left edge of the price. Touching edges pass:
            // words from 100 with a width of 80 clear a price that starts at 180.
            EXPECT_LE(label.x + label.width, price.x) << "the words stop before the price";
            // Hidden and given time to leave, so the next offer is not measured with this one
            // still over it.
            offer->HideView();
            Run(1.0);
        }
    }
}

TEST_F(LevelScreensTest, WithoutLivesTheLevelButtonOffersALifeInsteadOfALevel) {
    Open(3);
    // Set after Open, because a newly opened hotel brings its own values from the save.
    Service<DataManager>()->Lives()->SetValue(0);
    Press("MapView/LevelButton/Play");
    EXPECT_TRUE(IsOpen<LifeView>());
    EXPECT_FALSE(IsOpen<LevelInfoView>());
    EXPECT_FALSE(Service<GameplayManager>()->IsGameStarted);
}

TEST_F(LevelScreensTest, AnEmptyBoosterOpensThePurchasePopupWhichPausesAndSells) {
    Open(3);
    Service<DataManager>()->DoubleCoin()->SetValue(0);
    // 5 gems short of the price, so the first press on Buy must lead to the shop and leave the
    // stock at 0.
    Service<DataManager>()->Gems()->SetValue(25);  // the offer costs 30
    Press("MapView/LevelButton/Play");
    Press("LevelInfoView/Panel/Boosters/Row/DoubleCoin");
    ASSERT_TRUE(IsOpen<InGameBoosterPurchaseView>());
    // Time stands still although no level is running yet: the popup pauses by itself, whatever
    // screen is under it.
    EXPECT_EQ(Time::TimeScale(), 0.0);
    EXPECT_EQ(TextAt("InGameBoosterPurchaseView/Panel/Buy/Label"), "Buy <sprite=0> 30");
    EXPECT_EQ(Find("InGameBoosterPurchaseView/Panel/Booster/Icon")->GetComponent<Image>()->image,
              "RewardIcons/DoubleCoin.svg");

    Press("InGameBoosterPurchaseView/Panel/Buy");
    EXPECT_TRUE(fakes.calls.Has("OpenShop:InGameBoosterPurchase"));
    EXPECT_TRUE(IsOpen<InGameBoosterPurchaseView>()) << "still offered once gems are bought";
    EXPECT_EQ(Service<DataManager>()->DoubleCoin()->Value(), 0);

    // The popup is still open, so the same button is pressed again with enough gems: 45 - 30
    // leaves 15, and one purchase brings three boosters.
    Service<DataManager>()->Gems()->SetValue(45);
    Press("InGameBoosterPurchaseView/Panel/Buy");
    EXPECT_FALSE(IsOpen<InGameBoosterPurchaseView>());
    EXPECT_EQ(Service<DataManager>()->DoubleCoin()->Value(), 3);
    EXPECT_EQ(Service<DataManager>()->Gems()->Value(), 15);
    EXPECT_TRUE(fakes.calls.Has("LogEvent_PreGameBoosterBuySuccess:DoubleCoin"));
    // The popup puts time back when it closes. A scale left at 0 would start the level frozen.
    EXPECT_EQ(Time::TimeScale(), 1.0) << "closing the popup over the level-start screen lets time run";
    EXPECT_TRUE(Shown("LevelInfoView/Panel/Boosters/Row/DoubleCoin/Count")) << "the new stock shows at once";
    EXPECT_EQ(TextAt("LevelInfoView/Panel/Boosters/Row/DoubleCoin/Count/Text"), "3");
}

TEST_F(LevelScreensTest, HardLevelsWearTheirOwnColoursAndTag) {
    struct Case {
        int levelIndex;
        bool hard;
        bool noOrder;
    };
    // An ordinary level and a hard one with a rule, so the plain look is also shown to be free of
    // the tag, the red ribbon's picture and the rule.
    for (const Case& c : {Case{3, false, false}, Case{5, true, true}}) {
        SCOPED_TRACE(c.levelIndex);
        Open(c.levelIndex);
        Press("MapView/LevelButton/Play");
        LevelInfoView* info = View<LevelInfoView>();
        ASSERT_TRUE(IsOpen<LevelInfoView>());
        EXPECT_EQ(info->IsHardStyle(), c.hard);
        EXPECT_EQ(Shown("LevelInfoView/Panel/HardTag"), c.hard);
        EXPECT_EQ(Shown("LevelInfoView/Panel/Objective/HardText"), c.hard);
        EXPECT_EQ(Find("LevelInfoView/Panel/Ribbon")->GetComponent<Image>()->image,
                  c.hard ? "art/ui/screens/ribbon_hard.svg" : "art/ui/screens/ribbon_blue.svg");
        EXPECT_EQ(Shown("LevelInfoView/Panel/Rules/NoOrder"), c.noOrder);
        EXPECT_FALSE(Shown("LevelInfoView/Panel/Rules/NoTrash"));
    }
}

// What the screen counts up to is what the win paid, on every kind of level.
TEST_F(LevelScreensTest, LevelCompletePaysTheCoinsItShows) {
    struct Case {
        int levelIndex;
        bool hard;
        int bonus;
    };
    // An ordinary level, one with a bonus, and a hard one with a bonus, so that bonus and doubling
    // are also checked together.
    for (const Case& c : {Case{3, false, 0}, Case{8, false, 50}, Case{5, true, 50}}) {
        SCOPED_TRACE(c.levelIndex);
        Open(c.levelIndex);
        StartLevelFromTheMap();
        LevelManager* level = Service<LevelManager>();
        // Three kinds of reward are collected, so the total has to be summed over several rows and
        // not read from one.
        level->OnConstraintValueChange(LevelType::Coin, 135);
        level->OnConstraintValueChange(LevelType::Smile, 4);
        level->OnConstraintValueChange(LevelType::Like, 3);
        // Read before WinLevel, so that the difference afterwards is exactly what the win paid.
        const int before = Service<DataManager>()->Coin()->Value();
        level->WinLevel();
        Run(3.0 + 6.0);  // the win's pause, then the whole presentation
        ASSERT_TRUE(IsOpen<LevelCompleteView>());
        LevelCompleteView* view = View<LevelCompleteView>();
        const int paid = Service<DataManager>()->Coin()->Value() - before;
        EXPECT_EQ(paid, level->LevelCoins());
        EXPECT_EQ(TextAt("LevelCompleteView/Panel/Total/Count"), std::to_string(paid));
        // TotalCoin is the sum before a hard level's doubling. On a hard level a total of 100
        // would pay 200.
        EXPECT_EQ(view->TotalCoin() * (c.hard ? 2 : 1), paid);
        EXPECT_EQ(TextAt("LevelCompleteView/Balance/Count"), std::to_string(Service<DataManager>()->Coin()->Value()));
        EXPECT_EQ(Shown("LevelCompleteView/Panel/Total/HardTag"), c.hard);
        EXPECT_EQ(Shown("LevelCompleteView/Panel/Rows/Bonus"), c.bonus > 0);
        if (c.bonus > 0) {
            EXPECT_EQ(TextAt("LevelCompleteView/Panel/Rows/Bonus/Coins"), std::to_string(c.bonus));
        }
        int rows = 0;
        // An empty entry counts as 0. The conditional is worked out before the addition, so each
        // row adds either its coins or nothing.
        for (const auto& row : view->RewardItems()) rows += row ? row->Coins() : 0;
        EXPECT_EQ(rows + c.bonus, view->TotalCoin()) << "the rows and the bonus add up to the total";
        EXPECT_TRUE(Shown("LevelCompleteView/Panel/Continue"));
        // A hard level has been doubled already and gets no second doubling through an advert.
        EXPECT_EQ(Shown("LevelCompleteView/Panel/Double"), !c.hard);
    }
}

TEST_F(LevelScreensTest, LevelCompleteReadsAsASumInAPanelSizedToItsRowsBesideTheHud) {
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    Open(3);
    StartLevelFromTheMap();
    LevelManager* level = Service<LevelManager>();
    level->OnConstraintValueChange(LevelType::Coin, 135);
    level->WinLevel();
    Run(9.0);
    ASSERT_TRUE(IsOpen<LevelCompleteView>());
    LevelCompleteView* view = View<LevelCompleteView>();
    // Coins were the only thing collected, so there is a single row. That is the case in which a
    // panel of fixed height would show an empty half.
    ASSERT_EQ(view->RewardItems().size(), 1u) << "only coins were collected";
    LevelCompleteRewardItem* row = view->RewardItems().front().Get();
    ASSERT_NE(row, nullptr);
    const double rate = level->GetConstraintRate(LevelType::Coin);
    // The texts below are built for a rate of one half. This stops the test with a clear message
    // if the shipped rate changes.
    ASSERT_EQ(rate, 0.5) << "the shipped rate this test reads";
    const int collected = level->GetConstraintValue(LevelType::Coin);
    EXPECT_EQ(row->countText->text, std::to_string(collected) + " \u00d7 0.5") << "collected times what each is worth";
    // Integer division drops the half coin: 135 collected gives 67.
    EXPECT_EQ(row->coinCountText->text, "= " + std::to_string(collected / 2)) << "and what that makes";

    for (Vec2 size : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(static_cast<int>(size.x));
        world->SetScreenSize(size);
        // One frame lets the layout follow the new screen size before anything is measured.
        Run(kFrame);
        EXPECT_EQ(test::OverflowingLabels(*view->Owner(), fonts), std::vector<std::string>{});
        // No empty half: the total follows the one row closely.
        const Rect rowRect = row->Owner()->GetComponent<RectTransform>()->ScreenRect();
        const Rect total = Find("LevelCompleteView/Panel/Total")->GetComponent<RectTransform>()->ScreenRect();
        // rowSpacing is in units of a screen 720 high, while ScreenRect gives pixels. At 1080 the
        // scale is 1.5.
        const float scale = size.y / 720.0f;
        // The gap between the row and the total must be under twice the row spacing, and the line
        // after it makes sure that they do not overlap either.
        EXPECT_LT(total.y - (rowRect.y + rowRect.height), 2 * view->rowSpacing * scale);
        EXPECT_GT(total.y, rowRect.y + rowRect.height);
        // The balance sits clear of every button of the HUD, the pause button first.
        const Rect balance = Find("LevelCompleteView/Balance")->GetComponent<RectTransform>()->ScreenRect();
        // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
        // edges that merely touch do not count: spans 0 to 10 and 10 to 20 are clear of each
        // other.
        auto overlaps = [](const Rect& a, const Rect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        for (const char* hud :
             {"GamePlayView/TopRight/Pause", "GamePlayView/TopRight/Guests", "GamePlayView/TopRight/Lollipop",
              "GamePlayView/TopRight/MagicWand", "GamePlayView/TopLeft/Timer", "GamePlayView/TopLeft/Goal",
              "GamePlayView/TopLeft/Constraints"}) {
            const Rect part = Find(hud)->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FALSE(overlaps(balance, part)) << "the balance covers " << hud;
        }
        // The balance must also keep off the screen's own panel and figure, not just the HUD
        // behind them.
        for (const char* own : {"LevelCompleteView/Panel", "LevelCompleteView/Girl"}) {
            const Rect part = Find(own)->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_FALSE(overlaps(balance, part)) << "nor on " << own;
        }
    }
}

TEST_F(LevelScreensTest, TheDoubleCoinOfferRestsOnAnAdvertAndPaysOnce) {
    Open(3);
    StartLevelFromTheMap();
    Service<LevelManager>()->OnConstraintValueChange(LevelType::Coin, 120);
    Service<LevelManager>()->WinLevel();
    Run(9.0);
    LevelCompleteView* view = View<LevelCompleteView>();
    const int total = view->TotalCoin();
    ASSERT_GT(total, 0);
    // Taken after the win has been paid, so any further change comes from the advert.
    const int balance = Service<DataManager>()->Coin()->Value();

    Press("LevelCompleteView/Panel/Double");
    EXPECT_TRUE(fakes.calls.Has("LogEvent_DoubleCoinsClicked"));
    ASSERT_TRUE(fakes.calls.Has("ShowRewardAd:LevelComplete"));
    // An advert broken off: the balance stays as it was, and the button stays too, so the player
    // can try again.
    fakes.ads.Finish(false);
    Run(0.5);
    EXPECT_EQ(Service<DataManager>()->Coin()->Value(), balance) << "an advert not watched to the end pays nothing";
    EXPECT_TRUE(Shown("LevelCompleteView/Panel/Double"));

    Press("LevelCompleteView/Panel/Double");
    // Keeps its own copy of the callback, so it can be called twice whatever the fake does with
    // its pending one.
    auto answer = fakes.ads.pending;
    answer(true);
    answer(true);  // an advert that calls back twice
    Run(2.0);
    // Adds total once although the advert answered twice. The panel then shows 2 * total, the win
    // and its doubling, while the balance grows by the second half alone.
    EXPECT_EQ(Service<DataManager>()->Coin()->Value(), balance + total);
    EXPECT_EQ(TextAt("LevelCompleteView/Panel/Total/Count"), std::to_string(2 * total));
    EXPECT_EQ(TextAt("LevelCompleteView/Balance/Count"), std::to_string(balance + total));
    EXPECT_FALSE(Shown("LevelCompleteView/Panel/Double"));
    EXPECT_TRUE(Shown("LevelCompleteView/Panel/Continue"));

    // Continue: back to the map, its level button offers the next level.
    Press("LevelCompleteView/Panel/Continue");
    Run(1.5);
    EXPECT_FALSE(view->IsActive());
    EXPECT_TRUE(Shown("MapView/LevelButton/Play"));
    // Index 3 was won, so the button now offers index 4, shown as level 5.
    EXPECT_EQ(TextAt("MapView/LevelButton/Play/Label"), "Level 5");
}

TEST_F(LevelScreensTest, NoAdvertNoDoubleCoinOffer) {
    // Two ways to have no advert: no ads service at all, and a service with no video ready. The
    // screen must treat both alike and still offer Continue.
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds);
        Open(3);
        // Must come after Open, whose callback registers the fake in the new world.
        if (!withAds) fakes.ads.Unregister();
        fakes.ads.videoAvailable = false;  // with ads: present but none loaded
        StartLevelFromTheMap();
        Service<LevelManager>()->OnConstraintValueChange(LevelType::Coin, 120);
        Service<LevelManager>()->WinLevel();
        Run(9.0);
        EXPECT_TRUE(Shown("LevelCompleteView/Panel/Continue"));
        EXPECT_FALSE(Shown("LevelCompleteView/Panel/Double"));
        // Put back because the fakes live as long as the test and not just for one round.
        fakes.ads.videoAvailable = true;
    }
}

TEST_F(LevelScreensTest, GuestsOverOffersMoreTimeForGems) {
    struct Case {
        int gems;
        bool paid;
    };
    // The price is 20: one gem short, the exact price, and more than enough. The middle case
    // catches a comparison that asks for more than the price.
    for (const Case& c : {Case{19, false}, Case{20, true}, Case{35, true}}) {
        SCOPED_TRACE(c.gems);
        // The log is shared by all rounds, so a shop call from the first case would otherwise
        // still be found in the later ones.
        fakes.calls.Clear();
        Open(3);
        StartLevelFromTheMap();
        LoseByTime();
        ASSERT_TRUE(IsOpen<CustomerOverTimesUpView>());
        EXPECT_EQ(TextAt("CustomerOverTimesUpView/Panel/Ribbon/Title"), "Guests are over");
        EXPECT_EQ(TextAt("CustomerOverTimesUpView/Panel/Gems/Price/Text"), "20");
        EXPECT_TRUE(fakes.calls.Has("LogEvent_SecondChance_Shown"));
        // Set while the offer is already open, so the amount is judged when the button is pressed.
        Service<DataManager>()->Gems()->SetValue(c.gems);

        Press("CustomerOverTimesUpView/Panel/Gems");
        // Logged in both outcomes, also when the player has too few gems and is sent to the shop.
        EXPECT_TRUE(fakes.calls.Has("LogEvent_SecondChanceUsed"));
        // 20 leaves 0 and 35 leaves 15, while 19 is not touched.
        EXPECT_EQ(Service<DataManager>()->Gems()->Value(), c.paid ? c.gems - 20 : c.gems);
        EXPECT_EQ(IsOpen<CustomerOverTimesUpView>(), !c.paid);
        EXPECT_EQ(fakes.calls.Has("OpenShop:CustomerOrTimeOver"), !c.paid);
        EXPECT_EQ(Service<GameplayManager>()->IsGameGoingOn(), c.paid);
        EXPECT_EQ(Service<LevelManager>()->IsTimerRunning(), c.paid) << "the extra time runs";
        // Without payment the offer stays up and time stays stopped. With payment the game, the
        // level timer and the time scale must all run again.
        EXPECT_EQ(Time::TimeScale(), c.paid ? 1.0 : 0.0);
    }
}

TEST_F(LevelScreensTest, ABrokenConstraintOffersToGoOnOrFails) {
    Open(5);  // no missed order
    StartLevelFromTheMap();
    Service<DataManager>()->Gems()->SetValue(30);
    // Reports a missed order directly, without waiting for a guest to leave.
    Service<LevelManager>()->CheckConstraints(ConstraintCheck::NoOrder, {});
    // 3.0 s of objective message and 0.6 s for the offer to come in. The longer wait of LoseByTime
    // has a loss pause in front, which is not needed here.
    Run(3.0 + 0.6);
    ASSERT_TRUE(IsOpen<ConstraintFailView>());
    EXPECT_EQ(TextAt("ConstraintFailView/Panel/Ribbon/Title"), "Order Skipped!");
    EXPECT_EQ(Find("ConstraintFailView/Panel/Rule/Icon")->GetComponent<Image>()->image,
              "art/icons/constraint_no_missed_order.svg");
    Press("ConstraintFailView/Panel/Gems");
    EXPECT_FALSE(IsOpen<ConstraintFailView>());
    // 30 - 20 leaves 10, too little for a second offer, which the player turns down below anyway.
    EXPECT_EQ(Service<DataManager>()->Gems()->Value(), 10);
    EXPECT_TRUE(Service<GameplayManager>()->IsGameGoingOn());
    EXPECT_EQ(Time::TimeScale(), 1.0);

    // The rule still holds; this time the player gives up.
    Service<LevelManager>()->CheckConstraints(ConstraintCheck::NoOrder, {});
    // The rule is broken a second time in the same level and the offer comes again, so paying once
    // does not lift the rule.
    Run(3.6);
    ASSERT_TRUE(IsOpen<ConstraintFailView>());
    Press("ConstraintFailView/Panel/Close");
    EXPECT_FALSE(IsOpen<ConstraintFailView>());
    EXPECT_TRUE(IsOpen<LevelFailedView>());
    // Still 10: closing the offer costs nothing.
    EXPECT_EQ(Service<DataManager>()->Gems()->Value(), 10);
}

TEST_F(LevelScreensTest, LevelFailedRetriesWithALifeOrAsksForOne) {
    Open(3);
    StartLevelFromTheMap();
    const LevelConfig* level = Service<GameplayManager>()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    // One short of the goal, so the level is lost for certain and the count has its longest
    // realistic text for the fitting check.
    const int reached = level->targetValue - 1;  // the widest a missed goal reads
    Service<LevelManager>()->OnConstraintValueChange(level->levelType, reached);
    LoseByTime();
    Press("CustomerOverTimesUpView/Panel/Close");
    ASSERT_TRUE(IsOpen<LevelFailedView>());
    EXPECT_EQ(TextAt("LevelFailedView/Panel/Objective/Count"),
              std::to_string(reached) + " / " + std::to_string(level->targetValue))
        << "what was reached against the goal";
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    // Here a missing font leaves out just the fitting check, because the rest of the test does not
    // depend on it.
    if (fonts.Available()) {
        EXPECT_EQ(test::OverflowingLabels(*Find("LevelFailedView"), fonts), std::vector<std::string>{});
    }
    EXPECT_TRUE(Shown("LevelFailedView/Panel/Heart"));

    CurrencyTimeBase* lives = Service<DataManager>()->Lives();
    // Taken to 0 after the level was lost, so the retry itself has to notice that no life is left.
    lives->SetValue(0);
    Press("LevelFailedView/Panel/Retry");
    EXPECT_TRUE(IsOpen<LifeView>());
    EXPECT_TRUE(IsOpen<LevelFailedView>()) << "the failed screen waits under the out-of-lives popup";
    EXPECT_FALSE(Service<GameplayManager>()->IsGameStarted);
    // Closed from code and given time to leave, so that the failed screen beneath can be pressed
    // again.
    View<LifeView>()->HideView();
    Run(0.5);

    lives->SetValue(3);
    Press("LevelFailedView/Panel/Retry");
    Run(1.5 + 0.2);  // loading, then the same level again
    EXPECT_FALSE(IsOpen<LevelFailedView>());
    EXPECT_TRUE(Service<GameplayManager>()->IsGameGoingOn());
    // From 3 to 2: the retry takes exactly one life, and the attempt made with none left took
    // nothing.
    EXPECT_EQ(lives->Value(), 2) << "a retry costs a life";
    EXPECT_EQ(Time::TimeScale(), 1.0);
}

TEST_F(LevelScreensTest, LevelFailedLeadsBackToTheMap) {
    Open(3);
    StartLevelFromTheMap();
    // Makes the super boots active in the middle of the level, so there is a booster that leaving
    // for the map has to drop.
    Service<BoosterManager>()->OnFreeBoosterButton(BoosterType::SuperBoot);
    LoseByTime();
    Press("CustomerOverTimesUpView/Panel/Close");
    Press("LevelFailedView/Panel/Map");
    Run(1.5);
    EXPECT_FALSE(IsOpen<LevelFailedView>());
    EXPECT_TRUE(fakes.calls.Has("LogEvent_UpgradeButtonAtLevelFail:Hotel-1"));
    EXPECT_FALSE(Service<GameplayManager>()->IsGameStarted);
    EXPECT_FALSE(Service<BoosterManager>()->IsSuperBootsActive()) << "leaving drops the boosters";
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_TRUE(Shown("MapView/LevelButton/Play"));
    // A lost level does not move the progress on: index 3 is still shown as level 4.
    EXPECT_EQ(TextAt("MapView/LevelButton/Play/Label"), "Level 4") << "still the same level";
}

// Escape on an end screen does what its way out does: the lost level leaves for the map.
TEST_F(LevelScreensTest, TheBackKeyLeavesTheEndScreensAsTheirButtonsDo) {
    // One press of the back key as the input sees it: a new input frame, the key, 0.25 s of
    // running, then another input frame so that the key does not carry over. The last 1.5 s let
    // the screens change.
    auto back = [&] {
        world->GetInput().BeginFrame();
        world->GetInput().PushKey(Key::Back);
        Run(0.25);
        world->GetInput().BeginFrame();
        Run(1.5);
    };
    Open(3);
    StartLevelFromTheMap();
    LoseByTime();
    // One press must lead to the failed screen and stop there. A key that still counted after the
    // notice closed would take the player past it.
    back();  // the time's-up notice, then the failed screen
    ASSERT_TRUE(IsOpen<LevelFailedView>());
    back();
    EXPECT_FALSE(IsOpen<LevelFailedView>());
    EXPECT_FALSE(Service<GameplayManager>()->IsGameStarted);
    EXPECT_TRUE(Shown("MapView/LevelButton/Play"));
}

TEST_F(LevelScreensTest, PauseStopsTheGameUntilContinue) {
    Open(3);
    StartLevelFromTheMap();
    // Shown from code, since this test is about the screen itself and not about the ways to open
    // it.
    View<PauseView>()->ShowView();
    Run(0.5);
    EXPECT_EQ(Time::TimeScale(), 0.0);
    EXPECT_TRUE(Service<GameplayManager>()->IsGamePause);
    EXPECT_EQ(TextAt("PauseView/Panel/Level/Text"), "Level 4");
    EXPECT_TRUE(View<PauseView>()->IsMusicShownOn()) << "on without a sound manager";

    // Registered now and not at the start, because the check above needs the screen to open with
    // no sound manager present. The button must then find the manager when it is pressed.
    fakes.sound.Register(*world);
    Press("PauseView/Panel/Music");
    EXPECT_FALSE(fakes.sound.musicOn);
    EXPECT_EQ(Find("PauseView/Panel/Music/Icon")->GetComponent<Image>()->image, "art/ui/screens/icon_music_off.svg");
    Press("PauseView/Panel/Music");
    EXPECT_TRUE(fakes.sound.musicOn);
    EXPECT_EQ(Find("PauseView/Panel/Music/Icon")->GetComponent<Image>()->image, "art/ui/screens/icon_music.svg");
    // Using the switches must not let time run, because only Continue ends the pause.
    EXPECT_EQ(Time::TimeScale(), 0.0) << "still paused";

    Press("PauseView/Panel/Continue");
    EXPECT_FALSE(IsOpen<PauseView>());
    EXPECT_EQ(Time::TimeScale(), 1.0);
    EXPECT_TRUE(Service<GameplayManager>()->IsGameGoingOn());
}

TEST_F(LevelScreensTest, HotelCompleteRunsItsActionOnceItHasGone) {
    Open(3);
    int ran = 0;
    // The action holds a reference to ran, which lives until the end of the test and so outlasts
    // the screen.
    Service<IGameScreens>()->ShowHotelComplete("All done", [&ran] { ++ran; });
    Run(0.5);
    ASSERT_TRUE(IsOpen<HotelCompleteView>());
    EXPECT_EQ(TextAt("HotelCompleteView/Panel/Description"), "All done");
    Press("HotelCompleteView/Panel/Ok");
    // Exactly one run, seen after the press and its settling time.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(fakes.calls.Has("LogEvent_HotelComplete:Hotel-1"));
    EXPECT_FALSE(IsOpen<HotelCompleteView>());
}

TEST_F(LevelScreensTest, DeliveryPopupHandsOutEachFinishedUpgradeInTurn) {
    Open(3);
    for (const char* key : {"Room", "Shelf", "Stove"}) {
        // Three finished upgrades wait in the fake's list, and the popup has to work through them
        // in this order.
        UpgradeConfig config;
        config.upgradeKey = key;
        config.label = std::string(key) + " Lv 2";
        fakes.upgrades.due.push_back(config);
    }
    // A copy and not a reference, because the list may change as upgrades are handed out and a
    // reference into it could become invalid.
    const UpgradeConfig first = fakes.upgrades.due.front();
    Service<IGameScreens>()->ShowExpressDelivery(first);
    // Asked before any frame has run, so the entrance cannot have finished.
    EXPECT_FALSE(View<ExpressDeliveryView>()->IsOkShown()) << "OK waits for the entrance";
    Run(0.5);
    EXPECT_TRUE(View<ExpressDeliveryView>()->IsOkShown());
    EXPECT_EQ(TextAt("ExpressDeliveryView/Panel/Name"), "Room Lv 2");
    Press("ExpressDeliveryView/Panel/Ok");
    // The popup stays open and moves on to the next upgrade, with one press for each.
    EXPECT_EQ(TextAt("ExpressDeliveryView/Panel/Name"), "Shelf Lv 2");
    Press("ExpressDeliveryView/Panel/Ok");
    EXPECT_TRUE(IsOpen<ExpressDeliveryView>());
    Press("ExpressDeliveryView/Panel/Ok");
    EXPECT_FALSE(IsOpen<ExpressDeliveryView>()) << "the third OK closes it";
    // The list also asks for advert, shop and analytics calls, so one of those turning up would
    // fail the test just as a wrong order would.
    EXPECT_EQ(fakes.calls.Only({"ShowRewardAd", "OpenShop", "LogEvent_", "UpgradeItem"}),
              (std::vector<std::string>{"UpgradeItem:Room", "UpgradeItem:Shelf", "UpgradeItem:Stove"}));
}

TEST_F(LevelScreensTest, OnTheMapNothingElseCountsAsOpenAndAScreenClosingThereHandsOverADelivery) {
    Open(3);
    // Screens that cover the map are asked for through this interface. The map itself must not
    // count, or nothing could be handed over while it is up.
    const IViewStack* views = Service<IViewStack>();
    ASSERT_TRUE(Service<IMapScreen>()->IsMapShown());
    EXPECT_FALSE(views->IsOtherViewOpen()) << "the map alone";
    // Drops what was logged while the hotel opened, so that the count below belongs to the closing
    // screen alone.
    fakes.calls.Clear();

    // No action is given here. Closing the screen must work without one.
    Service<IGameScreens>()->ShowHotelComplete("All done", nullptr);
    Run(0.5);
    EXPECT_TRUE(views->IsOtherViewOpen());
    EXPECT_FALSE(fakes.calls.Has("GivePendingUpgrade"));
    Press("HotelCompleteView/Panel/Ok");
    EXPECT_FALSE(views->IsOtherViewOpen());
    // One closing screen asks for the pending upgrade once. Two requests could hand over two
    // deliveries.
    EXPECT_EQ(fakes.calls.Count("GivePendingUpgrade"), 1);

    UpgradeConfig config;
    config.upgradeKey = "Room";
    fakes.upgrades.due.push_back(config);
    Service<IGameScreens>()->ShowExpressDelivery(config);
    Run(0.5);
    EXPECT_TRUE(views->IsExpressDeliveryOpen());

    // Off the map, a screen that closes hands over nothing.
    Service<IMapScreen>()->HideMapView();
    Run(0.5);
    // Cleared after the map has gone, so a call made while it was closing does not count against
    // the press below.
    fakes.calls.Clear();
    Press("ExpressDeliveryView/Panel/Ok");
    EXPECT_FALSE(views->IsExpressDeliveryOpen());
    // The popup closed just as the earlier screen did, and the one difference is that the map is
    // hidden, so the map decides whether a delivery is handed over.
    EXPECT_FALSE(fakes.calls.Has("GivePendingUpgrade"));
}

}  // namespace
}  // namespace bellhop
