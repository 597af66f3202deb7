/*
 * Checks the patience bubble over a waiting guest, built from its real template: three timed
 * stages from green through yellow to red, then the break. Start launches the bubble with
 * callbacks that record the told stages and the game time of giving up, and the tests step time
 * and compare those records with the bubble's state and visible parts. Other tests cover pausing,
 * freezing, resetting and jumping between stages, the small waiting form, the round style and the
 * smile. The last one goes through a guest controller that carries its own bubble.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floor/characters/CustomerCharacterController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/FillSprite.h"
#include "presentation/PresentationFixture.h"
#include "presentation/Smile.h"
#include "presentation/Timer.h"
#include "presentation/TimerAnimation.h"

namespace bellhop::test {
namespace {

// A little over the frame each stage's follow-up waits.
constexpr double kStageSlack = 0.1;

class PatienceBubbleTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // Captures the log while the template loads, so a complaint about a part or picture fails
        // each test here at once.
        LogCapture capture;
        root = world.Instantiate("Characters/Parts/PatienceTimer");
        // GoogleTest skips the test body after a fatal failure in SetUp, which is why the tests
        // use root and bubble without checking them again.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(capture.Text(), "") << "the bubble template loads without complaints";
        bubble = root->GetComponent<Timer>();
        ASSERT_NE(bubble, nullptr);
        EXPECT_FALSE(bubble->IsActive()) << "hidden until a guest starts it";
    }

    void Start(IntVector3 durations, bool canShowItem = true, bool showSmile = false, bool freeze = false,
               bool round = false) {
        // StartTimer takes the round flag first, while this helper takes it last. Start(d, true,
        // false, true) therefore means item shown, no smile, frozen and not round. A second Start
        // in one test adds to the same record of told stages.
        bubble->StartTimer(
            durations, [this] { gaveUpAt = world.Time().time; }, [this](TimerState state) { told.push_back(state); },
            "Coffee", round, canShowItem, showSmile, freeze);
    }

    GameObject* Part(const char* path) const { return root->Find(path); }
    float Scale() const { return root->transform.localScale.x; }

    GameObject* root = nullptr;
    Timer* bubble = nullptr;
    std::vector<TimerState> told;
    // Negative means the guest has not given up, as game time begins at zero.
    double gaveUpAt = -1.0;
};

// The guest gives up when the three stages have run, however long the game stood paused.
class GiveUpTest : public PatienceBubbleTest, public ::testing::WithParamInterface<double> {};

TEST_P(GiveUpTest, TheGuestGivesUpWhenRedEndsAndTheBrokenBubbleStaysThreeSeconds) {
    const double pause = GetParam();
    Start(IntVector3(10, 5, 5));
    EXPECT_TRUE(bubble->IsActive());
    EXPECT_EQ(Part("Body")->GetComponent<Animator>()->CurrentState(), Timer::GreenState);

    Run(7.0);
    // Read three seconds before green ends, while the fill is still moving, so that an exact match
    // after the pause proves it stood still.
    const float fillBefore = Part("Body/GreenFill")->GetComponent<FillSprite>()->fillAmount;
    world.Time().timeScale = 0.0;
    Run(pause);
    world.Time().timeScale = 1.0;
    EXPECT_EQ(bubble->State, TimerState::Green);
    EXPECT_EQ(Part("Body/GreenFill")->GetComponent<FillSprite>()->fillAmount, fillBefore) << "a pause holds the fill";

    // Brings play to about 19.9 s, just short of the 10 + 5 + 5 seconds of the three stages.
    Run(19.9 - 7.0);
    EXPECT_LT(gaveUpAt, 0.0) << "still waiting just before 20 s of play";
    EXPECT_EQ(told, (std::vector<TimerState>{TimerState::Green, TimerState::Yellow, TimerState::Red}));
    EXPECT_EQ(Part("Body")->GetComponent<Animator>()->CurrentState(), Timer::RedState);
    EXPECT_TRUE(Part("Body/RedBG")->ActiveSelf());
    EXPECT_FALSE(Part("Body/GreenBG")->ActiveSelf());

    // RunUntil gives -1 when the limit passes, so a result of zero or more means the guest gave up
    // within the second.
    ASSERT_GE(RunUntil([&] { return gaveUpAt >= 0.0; }, 1.0), 0.0);
    EXPECT_NEAR(gaveUpAt, 20.0, kStageSlack) << "given up after 20 s of play";
    // Real time includes the pause: 20 s of play and a 30 s pause make 50. Together with the check
    // above, this shows that patience follows game time.
    EXPECT_NEAR(world.Time().unscaledTime, 20.0 + pause, kStageSlack);
    EXPECT_TRUE(bubble->IsBroken());
    EXPECT_EQ(Part("Body")->GetComponent<Animator>()->CurrentState(), Timer::BreakState);
    EXPECT_TRUE(Part("Body/GrayBG")->ActiveSelf());
    EXPECT_FALSE(Part("Body/RedBG")->ActiveSelf());

    // Counted from the break: the picture is gone by 1.1 s, the bubble is still there at 2.9 s,
    // and 0.4 s more covers both the end of its three seconds and the shrink.
    Run(1.1);
    EXPECT_FALSE(Part("Body/Item")->ActiveSelf()) << "the picture bursts away after a second";
    Run(2.9 - 1.1);
    EXPECT_TRUE(bubble->IsActive()) << "the broken bubble stays";
    Run(0.4);
    EXPECT_FALSE(bubble->IsActive()) << "and is gone after three seconds and its shrink";
    EXPECT_EQ(told.size(), 3u) << "no stage is told after the break";
}

// Thirty seconds is longer than all three stages together, so a timer on real time would give up
// during the pause. The names are spelled out because GoogleTest does not accept a dot in them.
INSTANTIATE_TEST_SUITE_P(Pauses, GiveUpTest, ::testing::Values(0.0, 30.0),
                         [](const auto& info) { return info.param > 0.0 ? "Paused30s" : "Unpaused"; });

TEST_F(PatienceBubbleTest, AFrozenBubbleStaysGreenUntilItIsReset) {
    Start(IntVector3(2, 2, 2), true, false, true);
    // Ten times the six seconds that the stages would take if they were running.
    Run(60.0);
    EXPECT_EQ(bubble->State, TimerState::Green);
    EXPECT_EQ(told, std::vector<TimerState>{TimerState::Green});
    EXPECT_EQ(Part("Body/GreenFill")->GetComponent<FillSprite>()->fillAmount, 0.0f);

    bubble->ResetTimer();
    // A reset tells green again even though the bubble never left it, so listeners must accept the
    // same stage twice in a row.
    EXPECT_EQ(told, (std::vector<TimerState>{TimerState::Green, TimerState::Green}));
    Run(2.2);
    EXPECT_EQ(bubble->State, TimerState::Yellow) << "a reset unfreezes";
}

TEST_F(PatienceBubbleTest, PausingDuringTheLollipopHoldsTheStageAndAResetRefillsGreen) {
    Start(IntVector3(2, 2, 2));
    Run(2.5);
    ASSERT_EQ(bubble->State, TimerState::Yellow);
    bubble->PauseTime();
    // Yellow and red have 3.5 s left together, so without the hold the bubble would have broken by
    // now.
    Run(10.0);
    EXPECT_EQ(bubble->State, TimerState::Yellow);
    bubble->ResetTimer();
    EXPECT_EQ(bubble->State, TimerState::Green);
    EXPECT_TRUE(Part("Body/GreenBG")->ActiveSelf());
    EXPECT_EQ(Part("Body/YellowFill")->GetComponent<FillSprite>()->fillAmount, 0.0f);
    // The reset also ends the pause: green lasts its full two seconds from here, with yellow
    // reached between 1.9 and 2.1 s.
    Run(1.9);
    EXPECT_EQ(bubble->State, TimerState::Green) << "full green time again";
    Run(0.2);
    EXPECT_EQ(bubble->State, TimerState::Yellow);
}

struct JumpCase {
    const char* name;
    TimerState state;
    // The whole expected record, beginning with the green told by Start.
    std::vector<TimerState> told;
    // Counted from the jump and not from the start of the timer.
    double giveUpAfter;  // negative: never
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpTest : public PatienceBubbleTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, SetTimerStateTellsTheStateAndRunsOnFromThatStage) {
    const JumpCase& c = GetParam();
    Start(IntVector3(10, 5, 5));
    Run(1.0);
    bubble->SetTimerState(c.state);
    EXPECT_EQ(bubble->State, c.state);
    // Guards back(), which must not be called on an empty vector.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), c.state) << "told at once";
    // The limit is longer than all the stages, so -1 here means that the timer really stands
    // still.
    const double took = RunUntil([&] { return gaveUpAt >= 0.0; }, 30.0);
    EXPECT_EQ(told, c.told);
    if (c.giveUpAfter < 0.0) {
        EXPECT_LT(took, 0.0) << "the fills stay stopped";
        EXPECT_EQ(bubble->State, TimerState::Green);
    } else {
        EXPECT_NEAR(took, c.giveUpAfter, kStageSlack);
    }
}

// A jump gives the new stage its full time: yellow leaves 5 + 5 = 10 s, red 5 s, whatever was used
// of green before. The target stage appears twice in the record. Jumping to green is different, as
// the timer does not run on from there.
INSTANTIATE_TEST_SUITE_P(
    Stages, JumpTest,
    ::testing::Values(JumpCase{"Yellow",
                               TimerState::Yellow,
                               {TimerState::Green, TimerState::Yellow, TimerState::Yellow, TimerState::Red},
                               10.0},
                      JumpCase{"Red", TimerState::Red, {TimerState::Green, TimerState::Red, TimerState::Red}, 5.0},
                      JumpCase{"Green", TimerState::Green, {TimerState::Green, TimerState::Green}, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PatienceBubbleTest, AGuestBehindTheFrontOneShowsASmallBubbleUntilItsTurn) {
    Start(IntVector3(10, 5, 5), false);
    EXPECT_FLOAT_EQ(Scale(), Timer::WaitingScale);
    EXPECT_FALSE(Part("Body/Item")->ActiveSelf());
    // The picture is already chosen while its object is hidden.
    EXPECT_EQ(Part("Body/Item")->GetComponent<SpriteRenderer>()->image, "art/items/coffee.svg");

    bubble->ShowItem();
    // Six frames, about 0.09 s, catch the bubble in mid-growth; ten more bring it to 0.25 s and
    // full size.
    Run(0.1);
    EXPECT_GT(Scale(), Timer::WaitingScale);
    EXPECT_LT(Scale(), 1.0f);
    Run(0.15);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Part("Body/Item")->ActiveSelf());
    EXPECT_FALSE(Part("Body/RoundItem")->ActiveSelf()) << "only the plain style's picture";

    bubble->Hide();
    // Hiding takes time as well: the object stays active while it shrinks and is switched off by
    // about 0.19 s.
    Run(0.1);
    EXPECT_TRUE(bubble->IsActive()) << "shrinking";
    Run(0.1);
    EXPECT_FALSE(bubble->IsActive());
    EXPECT_EQ(told.size(), 1u) << "hidden, it stops before yellow";
}

TEST_F(PatienceBubbleTest, TheRoundStyleSwapsTheFrameAndPlacesItsPicture) {
    Start(IntVector3(10, 5, 5), true, false, false, true);
    EXPECT_TRUE(bubble->isRounded);
    EXPECT_EQ(Part("Body/Frame")->GetComponent<SpriteRenderer>()->image, "art/feedback/patience_bubble_round.svg");
    EXPECT_TRUE(Part("Body/RoundItem")->ActiveSelf());
    EXPECT_FALSE(Part("Body/Item")->ActiveSelf());
    // The rectangle is given by its corner, while the picture is placed by its middle: -10 + 20 /
    // 2 = 0 and 0 + 30 / 2 = 15.
    bubble->SetImageSizeAndPosition(Rect{-10.0f, 0.0f, 20.0f, 30.0f});
    EXPECT_EQ(Part("Body/RoundItem")->transform.localPosition, (Vec2{0.0f, 15.0f}));
    EXPECT_EQ(Part("Body/RoundItem")->GetComponent<SpriteRenderer>()->size, (Vec2{20.0f, 30.0f}));

    // Restarted plain, the same bubble goes back to the plain frame.
    Start(IntVector3(10, 5, 5));
    EXPECT_EQ(Part("Body/Frame")->GetComponent<SpriteRenderer>()->image, "art/feedback/patience_bubble.svg");
    EXPECT_TRUE(Part("Body/Item")->ActiveSelf());
}

TEST_F(PatienceBubbleTest, TheSmilePopsInLateAndGoesWithGreen) {
    Start(IntVector3(2, 2, 2), true, true);
    Smile* smile = bubble->smileImage.Get();
    ASSERT_NE(smile, nullptr);
    EXPECT_TRUE(smile->IsActive());
    // Exactly 24 frames. The smile is already active but has no size, so being active does not
    // mean that it can be seen.
    Run(0.375);
    EXPECT_EQ(smile->Owner()->transform.localScale.x, 0.0f) << "waits before growing";
    Run(0.5);
    EXPECT_FLOAT_EQ(smile->Owner()->transform.localScale.x, 1.0f);
    // Makes 2.375 s in all, past the two seconds of green.
    Run(1.5);
    EXPECT_EQ(bubble->State, TimerState::Yellow);
    EXPECT_FALSE(smile->IsActive());
}

TEST_F(PatienceBubbleTest, AGuestThatTurnedYellowIsGreenAgainAfterAResetButCannotSmile) {
    // Spans the whole test, so the last check also covers messages logged while the guest is
    // created.
    LogCapture capture;
    GameObject* guestObject = world.Instantiate("Characters/Guest-1");
    ASSERT_NE(guestObject, nullptr);
    world.Step(kFrame);
    auto* guest = guestObject->GetComponent<CustomerCharacterController>();
    ASSERT_NE(guest, nullptr);
    // The guest hands out its timer as an interface; the cast gives null if there is none or if it
    // is not this bubble.
    auto* guestBubble = dynamic_cast<Timer*>(guest->GetTimer());
    ASSERT_NE(guestBubble, nullptr) << "the guest template carries the bubble";
    EXPECT_EQ(guestBubble->Owner()->Parent(), guestObject);

    guest->StartTimer(IntVector3(2, 2, 2), {}, "Coffee", false, true, true);
    EXPECT_TRUE(guest->IsTimerActive());
    EXPECT_TRUE(guest->CanGiveSmile());
    Run(2.2);
    EXPECT_EQ(guest->GetTimerState(), TimerState::Yellow);

    // The reset brings back the stage but not the chance of a smile, so green alone does not tell
    // whether a guest can still give one.
    guest->ResetTimer();
    EXPECT_EQ(guest->GetTimerState(), TimerState::Green);
    EXPECT_EQ(guestBubble->State, TimerState::Green);
    EXPECT_FALSE(guest->CanGiveSmile()) << "the smile was lost at yellow";
    EXPECT_FALSE(guestBubble->smileImage->IsActive());
    EXPECT_FALSE(capture.Contains("patience bubble")) << capture.Text();
}

}  // namespace
}  // namespace bellhop::test
