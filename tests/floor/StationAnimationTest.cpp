/*
 * Checks the working animations an upgrade template can carry, from the authored JSON to playing
 * and stopping. The fixture writes an item and its animation as data, builds a machine template
 * that refers to them, hangs it under a station and applies the upgrade. Tests then take one
 * animation out of upgradeAnimation by its index and mostly drive it directly, so the order of the
 * authored list is a contract between SetUp and the tests.
 */
#include "FloorFixture.h"
#include "floor/stations/NodeAnimatorAnimation.h"
#include "floor/stations/NodeParticleAnimation.h"
#include "floor/stations/NodeUpgradeAnimation.h"
#include "floor/upgrades/BaseUpgrade.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"

namespace bellhop::test {
namespace {

using nlohmann::json;

json Child(const char* name, json components) { return {{"name", name}, {"components", components}}; }

// A machine template whose working animations are all authored inline.
class StationAnimationTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        data.Write("Test-Hotel/Stations/Coffee/Coffee-0",
                   json{{"name", "Coffee"}, {"components", json::array({{{"type", "BaseItem"}, {"itemId", "Coffee"}}})}}
                       .dump());
        data.Write("Test-Hotel/Stations/Coffee/Coffee-0-Animation",
                   json{{"name", "Pour"}, {"components", json::array({{{"type", "Animator"}}})}}.dump());
        // Puff and Smoke share these components. The lifetime of 5 is well beyond the roughly one
        // second the particle test runs before stopping, so an alive count of zero there comes
        // from the stop and not from particles expiring.
        const json particles =
            json::array({{{"type", "ParticleSystem"}, {"image", "art/puff.svg"}, {"burstCount", 3}, {"lifetime", 5}}});
        // The unknown kind sits last, at index 3, so dropping it leaves the known kinds at 0, 1
        // and 2, the indexes the tests pass to Part.
        json machine = {
            {"name", "Machine"},
            {"components",
             json::array({{{"type", "BaseUpgrade"},
                           {"itemUpgradeName", "Coffee"},
                           {"upgradeAnimation", json::array({{{"kind", "NodeUpgradeAnimation"},
                                                              {"animationParent", "Machine/Slot"},
                                                              {"animationTimeInSeconds", 2},
                                                              {"valueType", "ProductionTime"}},
                                                             {{"kind", "NodeParticleAnimation"},
                                                              {"particleAnimationConfigs",
                                                               {{{"wait", 0}, {"particleSystem", "Machine/Puff"}},
                                                                {{"wait", 1}, {"particleSystem", "Machine/Smoke"}}}}},
                                                             {{"kind", "NodeAnimatorAnimation"},
                                                              {"animator", "Machine/Body"},
                                                              {"disableAnimatorOnStop", false}},
                                                             {{"kind", "NoSuchAnimation"}}})}}})},
            {"children", json::array({Child("Slot", json::array()), Child("Puff", particles), Child("Smoke", particles),
                                      Child("Body", json::array({{{"type", "Animator"}}}))})}};
        station = MakeNode("Station", {});
        // The capture has to exist before Build, because the unknown kind is reported while the
        // template is being read. The answer is kept in a field since the capture ends with SetUp.
        LogCapture capture;
        upgrade = Build("Anim/Machine", machine)->GetComponent<BaseUpgrade>();
        unknownKindLogged =
            capture.Contains("upgradeAnimation[3] names an unknown kind \"NoSuchAnimation\" of BaseNodeAnimations");
        upgrade->Owner()->SetParent(station->Owner());
        upgrade->Upgrade(station, "Desk");  // Desk level 0: ProductionTime 4
    }

    // Gives null when the entry is of another kind, which the kind checks rely on; an index past
    // the end throws from at().
    template <typename T>
    T* Part(size_t index) {
        return dynamic_cast<T*>(upgrade->upgradeAnimation.at(index).get());
    }

    BaseNode* station = nullptr;
    BaseUpgrade* upgrade = nullptr;
    bool unknownKindLogged = false;
};

// Four entries are authored and three survive. The two state names were not authored, so those
// checks pin the defaults.
TEST_F(StationAnimationTest, ReadsTheAuthoredKinds) {
    EXPECT_TRUE(unknownKindLogged);
    ASSERT_EQ(upgrade->upgradeAnimation.size(), 3u);
    ASSERT_NE(Part<NodeUpgradeAnimation>(0), nullptr);
    EXPECT_EQ(Part<NodeUpgradeAnimation>(0)->valueType, ValueType::ProductionTime);
    ASSERT_NE(Part<NodeParticleAnimation>(1), nullptr);
    EXPECT_EQ(Part<NodeParticleAnimation>(1)->particleAnimationConfigs.size(), 2u);
    ASSERT_NE(Part<NodeAnimatorAnimation>(2), nullptr);
    EXPECT_EQ(Part<NodeAnimatorAnimation>(2)->startAnimation, "PlayingAnimation");
    EXPECT_EQ(Part<NodeAnimatorAnimation>(2)->stopAnimation, "IdleAnimation");
}

// Speed is the animation's own time divided by the production time: 2 / 4 = 0.5, and with the
// booster 2 / 2 = 1.
TEST_F(StationAnimationTest, TheItemAnimationRunsAtTheLevelsPace) {
    NodeUpgradeAnimation* pour = Part<NodeUpgradeAnimation>(0);
    pour->Init(upgrade);
    ASSERT_TRUE(pour->animator);
    EXPECT_EQ(pour->animator->Owner()->Parent()->Name(), "Slot");
    EXPECT_FLOAT_EQ(pour->animator->speed, 0.5f);  // 2 s cycle over a 4 s production

    // With the machine booster the production halves, so the animation doubles.
    boosters.superMachine = true;
    // A handle turns false once its object is destroyed, where a raw pointer would dangle. The
    // second Init replaces the animator, and the old object is gone after the next frame.
    Handle<GameObject> previous(pour->animator->Owner());
    pour->Init(upgrade);
    EXPECT_FLOAT_EQ(pour->animator->speed, 1.0f);
    Run(kFrame);
    EXPECT_FALSE(previous);  // the animator of the last binding is gone
    EXPECT_TRUE(pour->animator);

    PlayNodeBaseAnimation(upgrade->upgradeAnimation);
    EXPECT_TRUE(pour->animator->Enabled());
    EXPECT_EQ(pour->animator->CurrentState(), "PlayingAnimation");
    StopNodeBaseAnimation(upgrade->upgradeAnimation);
    EXPECT_FALSE(pour->animator->Enabled());
}

// Plain division would give an infinite speed for 0 s and 2 / -1 = -2 for -1 s; both must fall
// back to 1, with or without the booster.
TEST_F(StationAnimationTest, ALevelWithoutProductionTimeAnimatesAtTheNormalSpeed) {
    NodeUpgradeAnimation* pour = Part<NodeUpgradeAnimation>(0);
    for (float production : {0.0f, -1.0f}) {
        upgrade->upgradeConfig->upgradeValues[ValueType::ProductionTime].value = production;
        for (bool booster : {false, true}) {
            boosters.superMachine = booster;
            pour->Init(upgrade);
            ASSERT_TRUE(pour->animator);
            EXPECT_FLOAT_EQ(pour->animator->speed, 1.0f) << production << " s, booster " << booster;
        }
    }
}

TEST_F(StationAnimationTest, ParticlesStartOneAfterAnotherAndStopTogether) {
    NodeParticleAnimation* smoke = Part<NodeParticleAnimation>(1);
    ParticleSystem* first = smoke->particleAnimationConfigs[0].particleSystem.Get();
    ParticleSystem* second = smoke->particleAnimationConfigs[1].particleSystem.Get();
    ASSERT_TRUE(first && second);

    smoke->SetParent(station->Owner());
    EXPECT_EQ(first->Owner()->Parent(), station->Owner());
    smoke->StartAnimation();
    Run(kFrame);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    Run(1.0);
    EXPECT_TRUE(second->IsPlaying());

    // Stopping before a delayed start cancels it.
    smoke->StopAnimation();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(first->AliveCount(), 0u);
    // Start and stop come with no frame between them. The 1.5 s that follow exceed the longest
    // wait of 1 s, so a delayed start that had survived the stop would show.
    smoke->StartAnimation();
    smoke->StopAnimation();
    Run(1.5);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(StationAnimationTest, AnAnimatorIdlesOrSwitchesOffWhenTheStationStops) {
    NodeAnimatorAnimation* body = Part<NodeAnimatorAnimation>(2);
    body->StartAnimation();
    EXPECT_EQ(body->animator->CurrentState(), "PlayingAnimation");
    body->StopAnimation();
    EXPECT_EQ(body->animator->CurrentState(), "IdleAnimation");
    EXPECT_TRUE(body->animator->Enabled());

    // With the flag set, stopping disables the animator instead of leaving it enabled in its idle
    // state, so the next start has to enable it again.
    body->disableAnimatorOnStop = true;
    body->StopAnimation();
    EXPECT_FALSE(body->animator->Enabled());
    body->StartAnimation();
    EXPECT_TRUE(body->animator->Enabled());
    EXPECT_EQ(body->animator->CurrentState(), "PlayingAnimation");
}

}  // namespace
}  // namespace bellhop::test
