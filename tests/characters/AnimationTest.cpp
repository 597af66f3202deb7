/*
 * Exercises the animation drivers on a layered rig and reads the results back from the rig: the
 * clip it is playing, its clock, and the transforms and face image of its layers. The first
 * fixture drives a bare rig by hand through the base driver. The second puts a customer driver and
 * its guest on one object on a small floor, so timer and order changes made on the guest can be
 * followed into the clips chosen. Time moves as the world is stepped; with kFrame at 0.125 s, a
 * 0.5 s clip spans four frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CharacterFixture.h"
#include "floor/characters/CustomerAnimationController.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/LayeredCharacterRig.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CharacterRigs.h"

namespace bellhop::test {
namespace {

// A rig with its four layers and a face, as the templates build it.
class RigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The time scale is set through Time and not through the World, so a fresh World alone
        // would not undo a value left by an earlier test.
        Time::SetTimeScale(1.0);
        const auto parts = AddLayeredRig<BaseCharacterAnimationController>(world, nullptr);
        root = parts.object;
        body = parts.layers.body;
        head = parts.layers.head;
        face = parts.layers.face;
        face->GetComponent<SpriteRenderer>()->image = "art/characters/face_happy.svg";
        armLeft = parts.layers.armLeft;
        armRight = parts.layers.armRight;
        rig = parts.rig;
        driver = parts.driver;
        driver->idleAnimation = Clip("Idle");
        // The walk clip names a different face from the one set above, so a test can tell from the
        // image that starting the clip changed it.
        driver->walkAnimation = Clip("Walk", 0.8f, RigMotion::Walk, "art/characters/face_neutral.svg");
        world.Step(kFrame);
    }

    World world;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* head = nullptr;
    GameObject* face = nullptr;
    GameObject* armLeft = nullptr;
    GameObject* armRight = nullptr;
    LayeredCharacterRig* rig = nullptr;
    BaseCharacterAnimationController* driver = nullptr;
};

TEST_F(RigTest, WalkBobsTheBodyAndSwingsTheArmsInTurn) {
    driver->SetWalkingState();
    EXPECT_EQ(rig->CurrentAnimation(), "Walk");
    EXPECT_EQ(face->GetComponent<SpriteRenderer>()->image, "art/characters/face_neutral.svg");
    // Starts at the body's rest height of -2, the same height the idle test expects throughout.
    // The final check therefore asks for a rise of more than two units.
    float highest = -2.0f;
    bool swungBothWays = false;
    for (int i = 0; i < 8; ++i) {
        // Finer steps than kFrame: eight of them cover 0.25 s of the 0.8 s walk, enough samples to
        // catch both the rise and the swing.
        world.Step(1.0 / 32);
        highest = std::max(highest, body->transform.localPosition.y);
        const float left = armLeft->transform.localRotation;
        const float right = armRight->transform.localRotation;
        EXPECT_FLOAT_EQ(left, -right) << "the arms swing against each other";
        if (std::fabs(left) > 10.0f) swungBothWays = true;
    }
    EXPECT_GT(highest, -2.0f + 2.0f) << "the body rises on each step";
    EXPECT_TRUE(swungBothWays);
    EXPECT_EQ(head->transform.localPosition, Vec2(0, 68)) << "the head rides on the body";
}

TEST_F(RigTest, IdleBreathesInPlace) {
    driver->SetIdleState();
    std::vector<float> stretch;
    // Twelve frames are 1.5 s. The scale must pass both below and above 1 in that time while the
    // position stays put, which tells breathing from a bob.
    for (int i = 0; i < 12; ++i) {
        world.Step(kFrame);
        EXPECT_EQ(body->transform.localPosition, Vec2(0, -2));
        stretch.push_back(body->transform.localScale.y);
    }
    const auto [low, high] = std::minmax_element(stretch.begin(), stretch.end());
    EXPECT_LT(*low, 1.0f);
    EXPECT_GT(*high, 1.0f);
    EXPECT_LT(*high - *low, 0.1f) << "slightly";
}

TEST_F(RigTest, FacingMirrorsTheRigAndTheSameAnimationIsNotRestarted) {
    driver->SetCharacterFacing(-1);
    EXPECT_LT(root->transform.localScale.x, 0.0f);
    driver->SetCharacterFacing(1);
    EXPECT_GT(root->transform.localScale.x, 0.0f);

    driver->SetWalkingState();
    world.Step(kFrame);
    world.Step(kFrame);
    // The clock is read before the repeated call and must be unchanged after it; a restart on each
    // call would hold a walk at its first frame.
    const float played = rig->AnimationTime();
    driver->SetWalkingState();  // every frame of a walk
    EXPECT_EQ(rig->AnimationTime(), played);
    EXPECT_NEAR(driver->GetAnimationTime(driver->walkAnimation), 0.8, 1e-6);
    rig->timeScale = 2.0f;
    // The reported length is the clip's own length divided by the rig's time scale: 0.8 / 2 = 0.4.
    EXPECT_NEAR(driver->GetAnimationTime(driver->walkAnimation), 0.4, 1e-6);
}

// The guest's mood picks its idle and walk.
class MoodTest : public FloorFixture {
protected:
    // The station and path manager exist before the guest is initialised on that station, and the
    // driver is on the object before the guest is added. The closing step runs the first frame,
    // after which the guest and the driver are expected to know each other.
    void SetUp() override {
        FloorFixture::SetUp();
        home = AddStation(1, {0, 0});
        BuildPathManager();
        GameObject* object = world.CreateObject("Guest");
        const auto parts = AddRig<CustomerAnimationController>(world, object);
        rig = parts.rig;
        mood = parts.driver;
        mood->idleAnimationList = {Clip("IdleA", 0.5f), Clip("IdleB", 0.5f)};
        mood->idleYellowAnimation = Clip("IdleYellow", 0.5f, RigMotion::Shake);
        mood->idleRedAnimation = Clip("IdleRed");
        mood->idleAngryAnimation = Clip("IdleAngry", 1.0f, RigMotion::Shake);
        mood->walkNormalAnimation = Clip("Walk", 1.0f, RigMotion::Walk);
        mood->walkRedAnimation = Clip("WalkRed", 1.0f, RigMotion::Walk);
        mood->happyAnimation = Clip("Happy", 0.5f, RigMotion::Hop);
        guest = object->AddComponent<CustomerCharacterController>();
        guest->Init(home, CustomerConfig{}, 1, kSpeed);
        Step(1);
    }

    BaseNode* home = nullptr;
    LayeredCharacterRig* rig = nullptr;
    CustomerAnimationController* mood = nullptr;
    CustomerCharacterController* guest = nullptr;
};

TEST_F(MoodTest, ContentGuestsCycleTheirIdles) {
    EXPECT_EQ(guest->GetCustomerAnimationController(), mood);
    EXPECT_EQ(mood->characterController.Get(), guest);
    mood->SetIdleState();
    // The starting idle is read rather than assumed, so the test holds whichever of the two clips
    // comes first. After another 0.5 s the two-clip list has come round again.
    const std::string first = rig->CurrentAnimation();
    Step(4);  // 0.5 s
    EXPECT_NE(rig->CurrentAnimation(), first);
    Step(4);
    EXPECT_EQ(rig->CurrentAnimation(), first);
}

TEST_F(MoodTest, ATurnToYellowShowsOnceThenTheRedIdle) {
    guest->OnTimerStateChange(TimerState::Yellow);
    EXPECT_EQ(rig->CurrentAnimation(), "IdleYellow");
    EXPECT_TRUE(mood->IsOtherAnimationInProgress());
    // Five frames are 0.625 s, just past the 0.5 s yellow clip, so the reaction has ended and the
    // lasting idle has taken over.
    Step(5);
    EXPECT_EQ(rig->CurrentAnimation(), "IdleRed");
    EXPECT_TRUE(mood->isidleYellowPlayed);
    mood->SetIdleState();
    EXPECT_EQ(rig->CurrentAnimation(), "IdleRed") << "the yellow reaction is not shown twice";
}

TEST_F(MoodTest, RedAndLostOrdersShowInTheIdleAndTheWalk) {
    guest->OnTimerStateChange(TimerState::Red);
    EXPECT_EQ(rig->CurrentAnimation(), "IdleRed");
    mood->SetWalkingState();
    EXPECT_EQ(rig->CurrentAnimation(), "WalkRed");

    // Back to green first, so the angry idle and red walk that follow come from the lost order and
    // not from the timer.
    guest->OnTimerStateChange(TimerState::Green);
    mood->SetWalkingState();
    EXPECT_EQ(rig->CurrentAnimation(), "Walk");
    guest->SetIsLastOrderServed(false);
    mood->SetIdleState();
    EXPECT_EQ(rig->CurrentAnimation(), "IdleAngry");
    mood->SetWalkingState();
    EXPECT_EQ(rig->CurrentAnimation(), "WalkRed");
}

TEST_F(MoodTest, AOneOffReactionRunsItsCompletionThenReturnsToTheIdle) {
    int done = 0;
    mood->SetHappyAnimation([&] { ++done; });
    EXPECT_EQ(rig->CurrentAnimation(), "Happy");
    // Three frames are 0.375 s, short of the 0.5 s clip; two more make 0.625 s. The count of
    // exactly 1 also shows the completion is not run again.
    Step(3);
    EXPECT_EQ(done, 0);
    Step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(mood->IsOtherAnimationInProgress());
    EXPECT_TRUE(rig->CurrentAnimation() == "IdleA" || rig->CurrentAnimation() == "IdleB");
}

}  // namespace
}  // namespace bellhop::test
