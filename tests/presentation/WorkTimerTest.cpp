/*
 * Runs the work timer's template by hand-counted time and checks its fill, its two looks and its
 * hiding. Show starts a fill over the given seconds and picks the normal or booster look. At the
 * end the timer either plays its out animation and switches itself off, or stays full until Hide
 * is called. Two further tests cover a Show that overtakes a running Hide, and the receptionist's
 * link to the timer in its own template.
 */
#include <gtest/gtest.h>

#include "floor/characters/ReceptionistController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"
#include "presentation/FillSprite.h"
#include "presentation/PresentationFixture.h"
#include "presentation/SingleTimer.h"

namespace bellhop::test {
namespace {

struct WorkCase {
    const char* name;
    bool autoHide;
    bool booster;
};

// Readable case names in test output instead of raw bytes.
void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

class WorkTimerTest : public PresentationFixture, public ::testing::WithParamInterface<WorkCase> {};

TEST_P(WorkTimerTest, FillsOverTheWorkAndHidesItselfOnlyWhenAsked) {
    const WorkCase& c = GetParam();
    LogCapture capture;
    GameObject* root = world.Instantiate("Characters/Parts/WorkTimer");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(capture.Text(), "");
    auto* timer = root->GetComponent<SingleTimer>();
    ASSERT_NE(timer, nullptr);
    // Both looks have a fill image, though one look is shown at a time.
    ASSERT_EQ(timer->imageFill.size(), 2u) << "one fill per look";
    EXPECT_FALSE(timer->IsActive());

    timer->Show(2.0f, c.autoHide, c.booster);
    EXPECT_TRUE(timer->IsActive());
    EXPECT_EQ(root->Find("Body/Booster")->ActiveSelf(), c.booster);
    EXPECT_EQ(root->Find("Body/Normal")->ActiveSelf(), !c.booster);
    EXPECT_EQ(timer->animator->LastTrigger(), SingleTimer::InTrigger);
    // 1.0 s of a 2.0 s fill gives 0.5. The tolerance of 0.02 allows for 0.04 s of frame rounding.
    Run(1.0);
    EXPECT_NEAR(timer->FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(timer->imageFill.front()->fillAmount, 0.5f, 0.02f);
    // 2.1 s in all, just past the end of the fill, so the out trigger has fired but its animation
    // is still running.
    Run(1.1);
    EXPECT_FLOAT_EQ(timer->FillAmount(), 1.0f);
    if (c.autoHide) {
        EXPECT_EQ(timer->animator->LastTrigger(), SingleTimer::OutTrigger);
        Run(0.5);
        EXPECT_FALSE(timer->IsActive());
    } else {
        Run(5.0);
        EXPECT_TRUE(timer->IsActive()) << "stays full until hidden";
        timer->Hide();
        EXPECT_EQ(timer->animator->LastTrigger(), SingleTimer::OutTrigger);
        // At 0.4 s after Hide the object is still active, and at 0.6 s it is off, so the
        // switch-off falls between the two.
        Run(0.4);
        EXPECT_TRUE(timer->IsActive()) << "the out animation plays first";
        Run(0.2);
        EXPECT_FALSE(timer->IsActive());
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, WorkTimerTest,
                         ::testing::Values(WorkCase{"AutoHide", true, false}, WorkCase{"Kept", false, false},
                                           WorkCase{"BoosterAutoHide", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PresentationFixture, ShowingAgainCancelsAPendingHide) {
    GameObject* root = world.Instantiate("Characters/Parts/WorkTimer");
    auto* timer = root->GetComponent<SingleTimer>();
    timer->Show(1.0f, false, false);
    Run(0.5);
    timer->Hide();
    Run(0.25);
    timer->Show(1.0f, true, false);
    // This is 0.75 s after the Hide, later than the 0.6 s a hide needs, so a pending one would
    // have struck by now. The fill is at 0.5 because it counts from the second Show alone.
    Run(0.5);
    EXPECT_TRUE(timer->IsActive()) << "the earlier hide no longer switches it off";
    EXPECT_NEAR(timer->FillAmount(), 0.5f, 0.02f) << "a fresh fill";
}

TEST_F(PresentationFixture, TheReceptionistFindsTheWorkTimerOfItsTemplate) {
    LogCapture capture;
    GameObject* receptionist = world.Instantiate("Characters/Receptionist");
    ASSERT_NE(receptionist, nullptr);
    world.Step(kFrame);
    EXPECT_EQ(capture.Text(), "");
    auto* controller = receptionist->GetComponent<ReceptionistController>();
    ASSERT_NE(controller, nullptr);
    // The cast gives null both for a missing timer and for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<SingleTimer*>(controller->WorkTimer()), nullptr);
}

}  // namespace
}  // namespace bellhop::test
