/*
 * Plays a level of the hotel scene and compares what the HUD shows with the state of the managers
 * behind it. Run moves the fake clock and the world together, and Tap sends pointer presses
 * through the same path as a player's. PlayLevel goes from the map through the level-start screen
 * and the goal presentation to a running level, and the tests that need live play begin with it.
 * Others call InitializeLevel and ShowView themselves, so that they can change the level's
 * configuration first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/LevelConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerManager.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GamePlayView.h"
#include "screens/GamePlayViewTimer.h"
#include "screens/GameplayUiManager.h"
#include "screens/GoalInfoView.h"
#include "screens/ObjectiveMessageView.h"
#include "support/FakePresentation.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// A quarter second is exact in binary, so sums of frames carry no error. Durations are best given
// as multiples of it, because Run rounds anything else up.
constexpr double kFrame = 0.25;

// The shipped first hotel with its HUD, driven frame by frame over an empty save.
class GamePlayViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        ASSERT_TRUE(world->LoadScene("Hotel-1"));
        Run(kFrame);
        ASSERT_NE(Hud(), nullptr) << "the hotel's registry lists the HUD";
    }

    void TearDown() override { world.reset(); }

    // Looks the service up anew on each call, so no test holds a pointer from before the scene was
    // loaded.
    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("GamePlayViewTest");
    }

    void Run(double seconds) {
        // Runs whole frames until the time is covered: 0.5 gives two frames, and 0.3 also gives
        // two, or 0.5 s. The 1e-9 keeps a tiny rounding error in seconds from adding a frame.
        for (double done = 0; done < seconds - 1e-9; done += kFrame) {
            // The saved game's clock and the world's frame time are separate, so both must advance
            // by the same amount or timers that read one would drift from those that read the
            // other.
            env.clock->Advance(TimeSpan::FromSeconds(kFrame));
            world->Step(kFrame);
        }
    }

    GamePlayView* Hud() const {
        GameplayUiManager* registry = Service<GameplayUiManager>();
        return registry != nullptr ? registry->GetView<GamePlayView>() : nullptr;
    }
    // Needs the HUD to exist, which SetUp has asserted. The result is null when the path names
    // nothing.
    GameObject* Part(const std::string& path) const { return Hud()->Owner()->Find(path); }
    std::string TextAt(const std::string& path) const {
        GameObject* object = Part(path);
        return object != nullptr && object->GetComponent<Text>() ? object->GetComponent<Text>()->text : "<none>";
    }
    // Asks for activity in the hierarchy, so a part under a hidden parent counts as not shown.
    bool Shown(const std::string& path) const {
        GameObject* object = Part(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // A real press: down and up at the element's centre, a frame apart.
    void Tap(GameObject* object) {
        ASSERT_NE(object, nullptr);
        test::Press(*world, test::ScreenCentre(*object), [this] { Run(kFrame); });
    }

    bool GoalPresentationShown() const {
        GoalInfoView* goal = Service<GameplayUiManager>()->GetView<GoalInfoView>();
        return goal != nullptr && goal->Owner()->ActiveInHierarchy();
    }

    // The player's way in: the map's level button, Play on the level-start screen, then the start delay.
    void PlayLevel() {
        // Found through the scene object GameplayUI, while the level-start screen below is found
        // through the registry's owner.
        Tap(world->FindObject("GameplayUI")->Find("MapView/LevelButton/Play"));
        Run(0.5);
        GameObject* registry = Service<GameplayUiManager>()->Owner();
        Tap(registry->Find("LevelInfoView/Panel/Play"));
        Run(GameplayManager::StartGameDelaySeconds + 1.0);
        // The goal presentation holds the screen for its few seconds.
        for (int frame = 0; frame < 200 && GoalPresentationShown(); ++frame) Run(kFrame);
        // The wait above gives up after 200 frames, 50 s at 0.25 s each, so a presentation that
        // never ends fails here instead of hanging the test.
        ASSERT_FALSE(GoalPresentationShown());
        ASSERT_TRUE(Service<GameplayManager>()->IsGameStarted);
        ASSERT_TRUE(Hud()->Owner()->ActiveInHierarchy()) << "the HUD is on screen while the level runs";
    }

    // The live configuration and not a copy: tests write to it to change the rules of the level in
    // play.
    LevelConfig* Level() const { return Service<LevelManager>()->CurrentLevelConfig(); }

    test::SavedGameEnvironment env;
    std::unique_ptr<World> world;
    // Takes no part until a test calls Register on it, which only the goal test does.
    test::FakeSoundManager sounds;
};

Color Blend(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

TEST_F(GamePlayViewTest, ClockShowsTheTimeLeftAndTurnsFromGreenThroughYellowToRed) {
    LevelManager* levels = Service<LevelManager>();
    const Color green = levels->greenFillColor, yellow = levels->yellowFillColor, red = levels->redFillColor;
    // With 100 s, each second is one hundredth of the fill, so 30.5 s reads as 0.305. It must be
    // set before InitializeLevel so that the timer starts from it.
    Level()->levelTimeInSeconds = 100;
    Service<GameplayManager>()->InitializeLevel();
    Hud()->ShowView();
    levels->StartTimer();
    GamePlayViewTimer* clock = Hud()->ViewTimer();
    ASSERT_NE(clock, nullptr);

    struct Row {
        double at;  // seconds since the timer started
        const char* text;
        float fill;
        Color color;
    };
    // Times sit on half seconds, away from the moment the text changes. The text rounds up what is
    // left: at 1.5 s, 98.5 s remain and 1:39 is shown. The colour is plain green up to a fill of
    // 0.4, blends to yellow over the next 0.3 and to red over the last 0.3. At 0.555 the blend is
    // 0.155 / 0.3, a little over half way.
    const Row rows[] = {
        {0.5, "1:40", 0.005f, green},
        {1.5, "1:39", 0.015f, green},
        {30.5, "1:10", 0.305f, green},
        {39.5, "1:01", 0.395f, green},
        {55.5, "0:45", 0.555f, Blend(green, yellow, (0.555f - 0.4f) / 0.3f)},
        {69.5, "0:31", 0.695f, Blend(green, yellow, (0.695f - 0.4f) / 0.3f)},
        {85.5, "0:15", 0.855f, Blend(yellow, red, (0.855f - 0.7f) / 0.3f)},
        {99.5, "0:01", 0.995f, Blend(yellow, red, (0.995f - 0.7f) / 0.3f)},
    };
    double now = 0.0;
    for (const Row& row : rows) {
        // Runs the difference from the row before, since the timer goes on through the loop. The
        // steps of 0.5, 1.0, 29.0 and so on are all multiples of the frame.
        Run(row.at - now);
        now = row.at;
        SCOPED_TRACE(row.text);
        EXPECT_EQ(clock->TimerText(), row.text);
        // 0.003 of 100 s is 0.3 s, just over one frame, so being a frame early or late passes.
        EXPECT_NEAR(clock->FillAmount(), row.fill, 0.003f);
        const Color shown = clock->FillColor();
        EXPECT_NEAR(shown.r, row.color.r, 0.01f);
        EXPECT_NEAR(shown.g, row.color.g, 0.01f);
        EXPECT_NEAR(shown.b, row.color.b, 0.01f);
    }
}

TEST_F(GamePlayViewTest, EachThrowAwayButtonEmptiesItsOwnHandAndANoTrashLevelBreaks) {
    PlayLevel();
    auto* waiter = dynamic_cast<WaiterCharacterController*>(Service<CharacterManager>()->WaiterCharacterController());
    ASSERT_NE(waiter, nullptr);
    // Creates a bare item in the world, with no station behind it. The world owns the object, and
    // the test keeps just the pointer.
    auto makeItem = [this](const char* id, const char* picture) {
        BaseItem* item = world->CreateObject(id)->AddComponent<BaseItem>();
        item->itemId = id;
        item->itemSprite = picture;
        return item;
    };
    EXPECT_TRUE(Shown("Hands/Left/Empty"));
    EXPECT_FALSE(Shown("Hands/Left/Trash")) << "nothing to throw away yet";
    // Hands fill in order, the left one first, so Coffee goes left and Towel goes right. The HUD
    // follows at once, without a frame in between.
    waiter->FillHand(makeItem("Coffee", "art/items/coffee.svg"));
    waiter->FillHand(makeItem("Towel", "art/items/towel.svg"));
    ASSERT_TRUE(Shown("Hands/Left/Item"));
    ASSERT_TRUE(Shown("Hands/Right/Item"));
    EXPECT_EQ(Part("Hands/Left/Item")->GetComponent<Image>()->image, "art/items/coffee.svg");
    EXPECT_EQ(Part("Hands/Right/Item")->GetComponent<Image>()->image, "art/items/towel.svg");
    EXPECT_FALSE(Shown("Hands/Left/Empty"));

    // The right hand goes first although it was filled last. A button wired to the wrong hand
    // would lose the Coffee, which the checks below still find on the left.
    Tap(Part("Hands/Right/Trash"));
    EXPECT_EQ(waiter->RightHand(), nullptr);
    ASSERT_NE(waiter->LeftHand(), nullptr);
    EXPECT_EQ(waiter->LeftHand()->ItemId(), "Coffee");
    EXPECT_TRUE(Shown("Hands/Right/Empty"));
    EXPECT_FALSE(Shown("Hands/Right/Trash"));
    EXPECT_TRUE(Shown("Hands/Left/Item"));
    EXPECT_FALSE(Service<GameplayManager>()->IsGamePause) << "this level allows throwing away";

    // Switched on while the level runs, so the same kind of tap that was allowed a moment ago now
    // breaks a rule. The item is still thrown away, and the level then pauses and counts as
    // failed.
    Level()->noTrash = true;
    Tap(Part("Hands/Left/Trash"));
    EXPECT_EQ(waiter->LeftHand(), nullptr);
    EXPECT_TRUE(Service<GameplayManager>()->IsGamePause) << "throwing away broke the no-trash rule";
    EXPECT_TRUE(Service<LevelManager>()->IsLastLevelFailed());
}

TEST_F(GamePlayViewTest, BoosterButtonsActOnceInTwoSecondsAndOnlyWhilePlaying) {
    struct Row {
        const char* button;
        BoosterType type;
    };
    for (const Row& row :
         {Row{"TopRight/MagicWand", BoosterType::MagicWand}, Row{"TopRight/Lollipop", BoosterType::Lollipop}}) {
        SCOPED_TRACE(row.button);
        // An unlock level of 0 makes the booster available from the first level on. This and the
        // stock are set before PlayLevel, so the HUD opens with them.
        Service<BoosterManager>()->boosterUnlock[row.type] = 0;
        Currency* stock = BoosterStock(Service<DataManager>(), row.type);
        ASSERT_NE(stock, nullptr);
        stock->SetValue(3);
        PlayLevel();
        const std::string button = row.button;
        ASSERT_TRUE(Shown(button)) << "unlocked boosters show on the HUD";
        EXPECT_EQ(TextAt(button + "/Count/Text"), "3");

        Tap(Part(button));
        EXPECT_EQ(stock->Value(), 2);
        EXPECT_EQ(TextAt(button + "/Count/Text"), "2") << "the badge follows the stock";
        // The tap before used up a few frames at most, so this one falls inside the 2 s and takes
        // nothing.
        Tap(Part(button));
        EXPECT_EQ(stock->Value(), 2) << "a second tap within 2 s is ignored";
        Run(2.0);
        Tap(Part(button));
        EXPECT_EQ(stock->Value(), 1);

        // Waits out the 2 s after the last use, and again after pausing. Otherwise the next tap
        // could be ignored for coming too soon, and the test would not show that the pause blocks
        // it.
        Run(2.5);
        Service<GameplayManager>()->PauseGame();
        Run(2.5);
        Tap(Part(button));
        EXPECT_EQ(stock->Value(), 1) << "no booster while paused";
        Service<GameplayManager>()->ResumeGame();

        stock->SetValue(0);
        // No frame is run after SetValue, so the badge must react to the change of the stock
        // itself.
        EXPECT_FALSE(Shown(button + "/Count"));
        EXPECT_TRUE(Shown(button + "/Plus")) << "an empty stock offers more";
        // Ends the level and returns to the map, because the next row's PlayLevel begins with the
        // map's level button.
        Service<LevelManager>()->ResetLevel(true);
        Service<GameplayManager>()->ShowMap(false);
    }
}

TEST_F(GamePlayViewTest, GuestCountFollowsTheGuestsStillToCome) {
    PlayLevel();
    const CustomerManager* guests = world->FindObjectOfType<CustomerManager>();
    ASSERT_NE(guests, nullptr);
    const int total = static_cast<int>(Level()->customers.size());
    ASSERT_GT(total, 1);
    int lowest = total;
    // Compares text and manager on each frame for up to 40 s, or 160 frames, and stops early when
    // no guest is left to come.
    for (double t = 0; t < 40.0 && lowest > 0; t += kFrame) {
        ASSERT_EQ(TextAt("TopRight/Guests/Count"), std::to_string(guests->RemainingCustomerCount())) << "at " << t;
        lowest = std::min(lowest, guests->RemainingCustomerCount());
        Run(kFrame);
    }
    // Without this check the loop would also pass with a count that never moved.
    EXPECT_LT(lowest, total) << "guests were sent and the count went down";
}

TEST_F(GamePlayViewTest, GoalCountsUpToItsValueAndTicksOnceWhenReached) {
    // Registered before the level starts, so that the sound of the tick lands in this fake's log.
    sounds.Register(*world);
    PlayLevel();
    LevelManager* levels = Service<LevelManager>();
    const int target = Level()->targetValue;
    ASSERT_EQ(Level()->levelType, LevelType::Coin);
    // With a target of 4 the half is 2, the smallest value that leaves a whole number strictly
    // between 0 and the half for the counting check below.
    ASSERT_GE(target, 4);
    const std::string goal = "TopLeft/Goal/";
    EXPECT_EQ(TextAt(goal + "Target"), std::to_string(target));
    EXPECT_EQ(TextAt(goal + "Archive"), "0");
    Image* bar = Part(goal + "Bar/Fill")->GetComponent<Image>();

    const int half = target / 2;
    // The call adds to what was collected and does not replace it: the half and later target -
    // half make the exact target, also for an odd one, as 7 gives 3 and then 4.
    levels->OnConstraintValueChange(LevelType::Coin, half);
    Run(0.25);
    const int counting = std::stoi(TextAt(goal + "Archive"));
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, half) << "the value counts up over 0.8 s";
    // One second since the change, past the 0.8 s of counting, so the text has reached its end
    // value.
    Run(0.75);
    EXPECT_EQ(TextAt(goal + "Archive"), std::to_string(half));
    EXPECT_NEAR(bar->fillAmount, static_cast<float>(half) / target, 0.001f);
    EXPECT_FALSE(Shown(goal + "Icon/Tick"));

    levels->OnConstraintValueChange(LevelType::Coin, target - half);
    Run(1.0);
    EXPECT_EQ(TextAt(goal + "Archive"), std::to_string(target));
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_TRUE(Shown(goal + "Icon/Tick"));
    EXPECT_TRUE(Hud()->isTargetReached);

    // Goes 5 beyond the goal: the number keeps rising while the bar stays at 1, and the sound
    // count must not go up a second time.
    levels->OnConstraintValueChange(LevelType::Coin, 5);
    Run(1.0);
    EXPECT_EQ(TextAt(goal + "Archive"), std::to_string(target + 5)) << "more than the target still counts";
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(sounds.log.Count(test::Call("PlayOneShot", Hud()->levelTargetArchiveSFX)), 1)
        << "the tick shows once per level";
}

TEST_F(GamePlayViewTest, PauseButtonOpensOnePauseScreen) {
    PlayLevel();
    GameplayManager* flow = Service<GameplayManager>();
    Tap(Part("TopRight/Pause"));
    EXPECT_TRUE(flow->IsGamePause);
    EXPECT_EQ(Time::TimeScale(), 0.0);
    auto pauseScreens = [this] {
        int open = 0;
        // Goes through the open views and counts those with the pause screen's type name. The
        // comparison gives 0 or 1, which is added to the count, and a type whose view is null adds
        // 0.
        for (const std::type_index& type : BaseView::OpenedViews(*world)) {
            const BaseView* view = BaseView::OpenedView(*world, type);
            open += view != nullptr && view->TypeName() == GamePlayView::PauseViewType;
        }
        return open;
    };
    EXPECT_EQ(pauseScreens(), 1);
    Hud()->OnBackgroundClick();  // the back key's way in while the pause screen is up
    Run(kFrame);
    EXPECT_EQ(pauseScreens(), 1) << "no second pause screen over the first";
}

TEST_F(GamePlayViewTest, GoalPresentationBringsTheGoalAndTheLevelsConstraintsIntoTheHud) {
    struct Row {
        bool noTrash, noOrder, noRoom;
    };
    // The second row must write all three flags back to false, because both rows work on the same
    // configuration.
    for (const Row& row : {Row{true, false, true}, Row{false, false, false}}) {
        SCOPED_TRACE(row.noTrash ? "with constraints" : "without constraints");
        Level()->noTrash = row.noTrash;
        Level()->noOrder = row.noOrder;
        Level()->noRoom = row.noRoom;
        Service<GameplayManager>()->InitializeLevel();
        GoalInfoView* presentation = Service<GameplayUiManager>()->GetView<GoalInfoView>();
        ASSERT_NE(presentation, nullptr);
        // The presentation is shown before the HUD, so the HUD opens with it already up and keeps
        // its goal icon transparent until the flight lands.
        presentation->ShowView();
        Hud()->ShowView();
        Image* goal = Part("TopLeft/Goal/Icon")->GetComponent<Image>();
        Image* noTrash = Part("TopLeft/Constraints/NoTrash")->GetComponent<Image>();
        Image* noRoom = Part("TopLeft/Constraints/NoRoom")->GetComponent<Image>();
        EXPECT_EQ(goal->color.a, 0.0f) << "the goal waits for its flight";
        EXPECT_EQ(presentation->Owner()->Find("Rules")->ActiveSelf(), row.noTrash || row.noRoom);
        EXPECT_EQ(Shown("TopLeft/Constraints"), row.noTrash || row.noRoom);

        // 24 frames, enough for the presentation to close and for its pictures to reach the HUD.
        Run(6.0);
        EXPECT_FALSE(presentation->Owner()->ActiveSelf()) << "the presentation hides itself";
        EXPECT_EQ(goal->color.a, 1.0f);
        // A rule must be both shown and fully opaque. A picture still waiting for its flight would
        // be active with an alpha below 1, and Shown alone would let it pass.
        EXPECT_EQ(Shown("TopLeft/Constraints/NoTrash") && noTrash->color.a == 1.0f, row.noTrash);
        EXPECT_EQ(Shown("TopLeft/Constraints/NoRoom") && noRoom->color.a == 1.0f, row.noRoom);
        EXPECT_FALSE(Shown("TopLeft/Constraints/NoOrder"));
        EXPECT_EQ(Hud()->FlightsInAir(), 0);
        // Hides the HUD so that the next row's ShowView opens it anew.
        Hud()->HideView();
    }
}

TEST_F(GamePlayViewTest, ObjectiveMessagePictureGrowsOutOfTheGoalIconOverAPausedGame) {
    PlayLevel();
    Service<GameplayManager>()->PauseGame();
    ObjectiveMessageView* message = Service<GameplayUiManager>()->GetView<ObjectiveMessageView>();
    ASSERT_NE(message, nullptr);
    message->ShowView("Objective's not Completed", "art/icons/coin.svg");
    EXPECT_EQ(message->Message(), "Objective's not Completed");
    ASSERT_NE(message->iconImage.Get(), nullptr);
    GameObject* icon = message->iconImage->Owner();
    ASSERT_NE(icon, nullptr);
    // Compares centres in screen space, since the message's icon and the HUD's icon have different
    // parents and their local positions cannot be compared.
    auto centre = [](const GameObject* object) { return object->GetComponent<RectTransform>()->ScreenRect().Center(); };
    const Vec2 goal = centre(Part("TopLeft/Goal/Icon"));
    EXPECT_NEAR(centre(icon).x, goal.x, 1.0f) << "it starts on the HUD's goal icon";
    EXPECT_NEAR(centre(icon).y, goal.y, 1.0f);
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, message->fromScale);

    // The extra frame covers the rounding at the end of the animation. The game is paused here, so
    // an animation that followed game time would still be on the goal icon.
    Run(message->animationTime + kFrame);
    const Vec2 settled = centre(icon);
    EXPECT_GT(Vec2::Distance(settled, goal), 100.0f) << "real time moves it while the game is paused";
    EXPECT_FLOAT_EQ(icon->transform.localScale.x, message->toScale);
    Run(1.0);
    // Exact equality is meant: a second later the icon may not have moved at all.
    EXPECT_EQ(centre(icon), settled) << "and it rests at its place";
}

}  // namespace
}  // namespace bellhop
