/*
 * Checks how a station takes up the template of its current upgrade level when InitNode runs.
 * SetUp writes desk and coffee templates as JSON; a test names the station's upgrade line, calls
 * InitNode and then reads the attached CountingUpgrade, the item behind it, the effects and the
 * stored flags. A raised level shows only after another InitNode, so SetLevel is followed by one.
 * Effects and object removal need game time, so the world is stepped before they are checked.
 */
#include "FloorFixture.h"
#include "TestNodes.h"
#include "floor/stations/BaseItem.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/render/Animator.h"

namespace bellhop::test {
namespace {

using nlohmann::json;

// The animator has the single state the effects play. An empty CurrentState therefore means the
// effect was built but not started.
json Sparkle(const char* name) {
    return {{"name", name},
            {"components", json::array({{{"type", "Animator"}, {"states", {{{"name", "PlayingAnimation"}}}}}})}};
}

// itemScale is written in hundredths: 80 here comes back as 0.8 from ItemScale().
json Item(const char* level) {
    return {{"name", std::string("Coffee-") + level},
            {"components", json::array({{{"type", "BaseItem"},
                                         {"itemId", "Coffee"},
                                         {"itemSprite", std::string("art/items/coffee-") + level + ".svg"},
                                         {"itemScale", 80}}})}};
}

class UpgradeBindingTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        // The templates name their component by a string, so this test class has to be registered
        // under that name before a template using it is built.
        ComponentRegistry::Register<CountingUpgrade>("CountingUpgrade");
        // Level 0 of the desk makes coffee and sparkles once; level 1 refuses taps.
        data.Write(
            "Test-Hotel/Stations/Desk/Desk-0",
            json{{"name", "Desk-0"},
                 {"components", json::array({{{"type", "CountingUpgrade"},
                                              {"itemUpgradeName", "Coffee"},
                                              {"upgradeAnimation",
                                               {{{"kind", "NodeAnimatorAnimation"}, {"animator", "Desk-0/Sparkle"}}}},
                                              {"itemUpgradeAnimation",
                                               {{{"kind", "NodeAnimatorAnimation"}, {"animator", "Desk-0/Steam"}}}}}})},
                 {"children", json::array({Sparkle("Sparkle"), Sparkle("Steam")})}}
                .dump());
        // This level names no animations and has no children, which exercises the path where a
        // level has nothing to play.
        data.Write(
            "Test-Hotel/Stations/Desk/Desk-1",
            json{{"name", "Desk-1"},
                 {"components",
                  json::array({{{"type", "CountingUpgrade"}, {"itemUpgradeName", "Coffee"}, {"canClick", false}}})}}
                .dump());
        // Both coffee levels use the same layout as the desk: hotel, Stations, line, then line and
        // level joined by a dash.
        data.Write("Test-Hotel/Stations/Coffee/Coffee-0", Item("0").dump());
        data.Write("Test-Hotel/Stations/Coffee/Coffee-1", Item("1").dump());
    }

    // upgradeName has to be set before InitNode, because the template path and the particle key
    // are built from it.
    BaseNode* Desk() {
        BaseNode* desk = MakeNode("Desk", {300, 0}, 5);
        desk->upgradeName = "Desk";
        return desk;
    }
    // Gives null both for an empty handle and for an upgrade of another type, so callers assert on
    // the result before using it.
    static CountingUpgrade* Attached(BaseNode* node) { return dynamic_cast<CountingUpgrade*>(node->upgrade.Get()); }
    // A key that was never written reads as false, the same as a stored false.
    bool Stored(const std::string& key) { return PlayerPrefsHelper::GetBool(key, false); }
};

TEST_F(UpgradeBindingTest, BuildsTheLevelTemplateAndPlaysItsEffectsOncePerHotel) {
    BaseNode* desk = Desk();
    EXPECT_EQ(desk->UpgradePath(), "Test-Hotel/Stations/Desk/Desk-0");
    EXPECT_EQ(desk->ParticlePlayKey(), "ParticlePlayed Test-Hotel-Desk-0");
    desk->InitNode();

    CountingUpgrade* upgrade = Attached(desk);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->Owner()->Parent(), desk->Owner());
    // The template sits under the station's object with no offset, so it follows wherever the
    // station stands.
    EXPECT_EQ(upgrade->Owner()->transform.localPosition, Vec2(0, 0));
    EXPECT_EQ(upgrade->node.Get(), desk);
    // Attaching and applying happen in the same InitNode call, so the count is already 1.
    EXPECT_EQ(upgrade->applied, 1);
    ASSERT_NE(desk->GetUpgradeConfig(), nullptr);
    EXPECT_EQ(desk->GetUpgradeConfig()->label, "Desk 0");
    EXPECT_TRUE(desk->CanClick());

    // The item the desk makes, kept as its template builds it and never shown.
    BaseItem* item = desk->Item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemId(), "Coffee");
    EXPECT_FLOAT_EQ(item->ItemScale(), 0.8f);
    EXPECT_EQ(item->RegionName(), "Coffee-0");
    EXPECT_FALSE(item->Owner()->ActiveInHierarchy());
    ASSERT_NE(upgrade->ItemUpgradeConfig(), nullptr);
    EXPECT_EQ(upgrade->ItemUpgradeConfig()->label, "Coffee 0");

    // Both one-time effects run for a second, then are remembered.
    ASSERT_NE(desk->Owner()->Find("Desk-0/Sparkle"), nullptr);
    ASSERT_NE(desk->Owner()->Find("Desk-0/Steam"), nullptr);
    auto* sparkle = desk->Owner()->Find("Desk-0/Sparkle")->GetComponent<Animator>();
    auto* steam = desk->Owner()->Find("Desk-0/Steam")->GetComponent<Animator>();
    EXPECT_EQ(sparkle->CurrentState(), "PlayingAnimation");
    EXPECT_EQ(steam->CurrentState(), "PlayingAnimation");
    EXPECT_TRUE(EffectPlaying());
    // The flag is written when the effect ends, not when it starts.
    EXPECT_FALSE(Stored("ParticlePlayed Test-Hotel-Desk-0"));
    // 0.75 s is still inside the one-second effect; the further 0.5 s makes 1.25 s and passes its
    // end.
    Run(0.75);
    EXPECT_TRUE(EffectPlaying());
    Run(0.5);
    EXPECT_FALSE(EffectPlaying());
    EXPECT_TRUE(Stored("ParticlePlayed Test-Hotel-Desk-0"));
    EXPECT_TRUE(Stored("ItemParticle Test-Hotel-Coffee-0"));

    // The next level load with the same levels re-applies the same upgrade, quietly.
    desk->InitNode();
    // The same pointer shows that an unchanged level keeps its built template; the count of 2
    // shows it was still applied again.
    EXPECT_EQ(Attached(desk), upgrade);
    EXPECT_EQ(upgrade->applied, 2);
    EXPECT_FALSE(EffectPlaying());

    // Another session of the same hotel builds the station anew but shows no effect again.
    OpenWorld();
    // The pointers taken before OpenWorld belong to the earlier world and must not be used from
    // here on. The stored flags do carry over, and they keep the effect silent.
    BaseNode* again = Desk();
    again->InitNode();
    ASSERT_NE(Attached(again), nullptr);
    EXPECT_FALSE(EffectPlaying());
    ASSERT_NE(again->Owner()->Find("Desk-0/Sparkle"), nullptr);
    EXPECT_TRUE(again->Owner()->Find("Desk-0/Sparkle")->GetComponent<Animator>()->CurrentState().empty());
}

TEST_F(UpgradeBindingTest, FollowsRaisedLevelsOfTheStationAndOfItsItem) {
    BaseNode* desk = Desk();
    desk->InitNode();
    // Lets the level 0 effects finish, so that EffectPlaying below can only speak of level 1.
    Run(1.25);
    CountingUpgrade* first = Attached(desk);
    ASSERT_NE(first, nullptr);

    SetLevel("Desk", 1);
    desk->InitNode();
    CountingUpgrade* second = Attached(desk);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(desk->upgradeId, 1);
    EXPECT_EQ(desk->GetUpgradeConfig()->label, "Desk 1");
    EXPECT_FALSE(desk->CanClick());
    // No effect authored for this level: remembered as shown at once.
    EXPECT_FALSE(EffectPlaying());
    EXPECT_TRUE(Stored("ParticlePlayed Test-Hotel-Desk-1"));
    // The replaced template is removed on the next step, so its owner can still be read here. The
    // handle turns false once the object is gone.
    Handle<GameObject> oldTemplate(first->Owner());
    Run(kFrame);
    EXPECT_FALSE(oldTemplate);

    // Only the item line rises: same station template, new item.
    SetLevel("Coffee", 1);
    desk->InitNode();
    EXPECT_EQ(Attached(desk), second);
    // One application came with attaching the template, the second with this reload for the new
    // item.
    EXPECT_EQ(second->applied, 2);
    EXPECT_EQ(desk->Item()->RegionName(), "Coffee-1");
    EXPECT_EQ(second->ItemUpgradeConfig()->label, "Coffee 1");
    EXPECT_EQ(second->ItemPath(), "Test-Hotel/Stations/Coffee/Coffee-1");

    // Real items come from the same template, initialised.
    GameObject* hand = world->CreateObject("Hand");
    BaseItem* made = second->CreateItem(hand);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner()->Parent(), hand);
    EXPECT_TRUE(made->Owner()->ActiveInHierarchy());
    EXPECT_EQ(made->ItemSprite(), "art/items/coffee-1.svg");
    EXPECT_EQ(made->GetUpgradeConfig()->label, "Coffee 1");
    // Removal is deferred as well: the owner is still readable on the next line, and the handle
    // empties after one frame.
    made->RemoveItem();
    Handle<GameObject> madeObject(made->Owner());
    Run(kFrame);
    EXPECT_FALSE(madeObject);
}

TEST_F(UpgradeBindingTest, AMissingTemplateIsLoggedAndTheAuthoredUpgradeStays) {
    BaseNode* lamp = MakeNode("Lamp", {});
    lamp->upgradeName = "Lamp";
    auto* authored = world->CreateObject("LampLook", lamp->Owner())->AddComponent<CountingUpgrade>();
    lamp->upgrade = authored;
    // Capturing starts before InitNode, which is the call that logs.
    LogCapture capture;
    lamp->InitNode();
    EXPECT_TRUE(capture.Contains("Lamp Not Found"));
    EXPECT_TRUE(capture.Contains("Test-Hotel/Stations/Lamp/Lamp-0"));
    EXPECT_EQ(lamp->upgrade.Get(), authored);
    // Failing to find a template does not skip the apply step; the upgrade already in place gets
    // it.
    EXPECT_EQ(authored->applied, 1);
    EXPECT_FALSE(EffectPlaying());
}

TEST_F(UpgradeBindingTest, AStationWithoutAnUpgradeLineLogsNothingAndReappliesItsOwnUpgrade) {
    BaseNode* hall = MakeNode("Hall", {});
    auto* authored = world->CreateObject("Look", hall->Owner())->AddComponent<CountingUpgrade>();
    hall->upgrade = authored;
    LogCapture capture;
    hall->InitNode();
    hall->InitNode();
    EXPECT_TRUE(capture.Text().empty()) << capture.Text();
    EXPECT_EQ(hall->upgrade.Get(), authored);
    EXPECT_EQ(authored->applied, 2);
    // Without an upgrade line the station counts as already played, so no effect starts, and the
    // loop below checks that no key is stored for it.
    EXPECT_TRUE(hall->IsParticlePlayed());
    EXPECT_FALSE(EffectPlaying());
    for (const std::string& key : store.Keys()) EXPECT_EQ(key.find("ParticlePlayed"), std::string::npos) << key;
}

}  // namespace
}  // namespace bellhop::test
