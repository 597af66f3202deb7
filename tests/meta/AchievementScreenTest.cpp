// The shipped achievements in the Hotel-1 scene: the game's reports reach them, the map's
// notices wait for some progress and follow one another, and the achievement screen, opened
// from the map's button, orders its cards and pays claims tier by tier.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Meta.h"
#include "meta/AchievementCardItem.h"
#include "meta/AchievementManager.h"
#include "meta/AchievementView.h"
#include "meta/UpgradeView.h"
#include "platform/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/ui/Image.h"
#include "screens/BaseView.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelInfoView.h"
#include "support/HotelSceneTest.h"
#include "support/TextFit.h"

namespace bellhop {
namespace {

// Plays the shipped hotel scene and reads it the way a player would, by object paths, shown texts
// and button presses. Open() starts a scene from saved data, and a test may call it more than
// once. The manager pointer is fetched anew each time, so one kept from an earlier Open() must not
// be used.
class AchievementScreenTest : public test::HotelSceneTest {
protected:
    // Hotel-1 on `levelIndex` (its level progress then reads the same), with `saved` achievement data;
    // two seconds on the map let the flow's own look at the notices go by.
    void Open(int levelIndex, const nlohmann::ordered_json& saved = nlohmann::ordered_json::object()) {
        // Stored before the hotel opens, because the manager takes its saved state from there as
        // the scene starts.
        PlayerPrefsHelper::SetJson(AchievementManager::AchievementDataKey, saved);
        const std::string level = std::to_string(levelIndex);
        OpenHotel(R"({"upgradeConfig":{"upgradeTime":{},"currentUpgrade":{},"newUpgrade":[]},"levelIndex":)" + level +
                  R"(,"isHotelCompleteRewardClaimed":false,"extraLevelIndex":)" + level +
                  R"(,"uniquePlayedLevel":[],"claimRewardId":[0,1,2,3,4,5,6,7,8,9,10]})");
        Run(2.0);
        manager = Service<AchievementManager>();
        ASSERT_NE(manager, nullptr);
    }

    // Gives an empty string while the panel is hidden, so one comparison checks both that a notice
    // is up and which one it is.
    std::string Notice() const {
        return Shown("AchievementNotification/Panel") ? TextAt("AchievementNotification/Panel/Title") : "";
    }
    int Gems() const { return Service<DataManager>()->Gems()->Value(); }
    // The names come in the order the view holds its cards, and each card's object is named after
    // its achievement key.
    std::vector<std::string> CardKeys() const {
        std::vector<std::string> keys;
        for (const Handle<AchievementCardItem>& card :
             Service<GameplayUiManager>()->GetView<AchievementView>()->Cards())
            keys.push_back(card->Owner()->Name());
        return keys;
    }
    std::string Card(const std::string& key, const std::string& part) const {
        return "AchievementView/Panel/List/Content/" + key + "/" + part;
    }

    AchievementManager* manager = nullptr;
};

TEST_F(AchievementScreenTest, TheGamesReportsReachTheSceneManager) {
    Open(0);
    // Game code reports through the interface, so the service found that way has to be the very
    // object the tests inspect.
    EXPECT_EQ(world->Services().Optional<IAchievementManager>(), static_cast<IAchievementManager*>(manager));
    EXPECT_EQ(manager->Achievements().size(), 19u) << "every shipped achievement loads";
    for (const AchievementConfig* config : manager->Achievements()) {
        EXPECT_TRUE(std::filesystem::exists(world->GetResources().Root() / config->icon)) << config->icon;
        EXPECT_NE(config->GetDetail().find(std::to_string(config->CurrentTask()->taskCount)), std::string::npos)
            << config->achievementKey << ": its detail names the target";
    }
    // No report is made by hand here: adding coins to the currency is enough to move the
    // achievement's progress.
    Service<DataManager>()->Coin()->Add(120);
    EXPECT_EQ(manager->Find("WealthOfNewYork")->Progress(), 120);
}

TEST_F(AchievementScreenTest, NoticesWaitUntilLevelProgressTenThenFollowEachOtherTwoSecondsEach) {
    Open(9);
    manager->ReportAchievement("WarmWelcome", 1);
    manager->ReportAchievement("ThrillSeeker", 1);
    manager->ShowCompletedAchievementNotice();
    Run(3.0);
    EXPECT_EQ(Notice(), "") << "level progress 9: nothing yet";
    EXPECT_EQ(manager->PendingNotices().size(), 2u) << "they keep";

    // A new scene with empty achievement data, so the reports from the first half are gone and
    // have to be made again.
    Open(10);
    manager->ReportAchievement("WarmWelcome", 1);
    manager->ReportAchievement("ThrillSeeker", 1);
    EXPECT_EQ(Notice(), "") << "only the map's flow asks for them";
    manager->ShowCompletedAchievementNotice();
    Run(1.0);
    EXPECT_EQ(Notice(), "Warm Welcome");
    // Asking again must not restart the notice or skip to the next one.
    manager->ShowCompletedAchievementNotice();  // asked again while one is up: it stays first
    // 2.25 s after the first request the first notice is still up. At 3.25 s the second has
    // replaced it, and by 6.5 s that one has gone too.
    Run(1.25);
    EXPECT_EQ(Notice(), "Warm Welcome") << "2 s up after sliding in";
    Run(1.0);
    EXPECT_EQ(Notice(), "Thrill Seeker") << "the next follows once the first has gone";
    Run(3.25);
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(manager->PendingNotices().empty());
    EXPECT_TRUE(Shown("MapView/Buttons/Achievements/Badge")) << "their gems wait";
}

TEST_F(AchievementScreenTest, TheScreenOrdersItsCardsAndAClaimPaysTierByTier) {
    // Entries are stored by achievement id: 1 is WarmWelcome, 11 LikeTheWind and 16 Jeweler. Under
    // unclaimRewards, false marks a tier whose reward still waits and true one already collected,
    // so WarmWelcome has two to claim and LikeTheWind none.
    nlohmann::ordered_json saved = {
        {"1", {{"unclaimRewards", {{"0", false}, {"1", false}}}, {"tier", 2}, {"progress", 3}, {"isComplete", false}}},
        {"11",
         {{"unclaimRewards", {{"0", true}, {"1", true}, {"2", true}}},
          {"tier", 2},
          {"progress", 20},
          {"isComplete", true}}},
        {"16",
         {{"unclaimRewards", nlohmann::ordered_json::object()}, {"tier", 0}, {"progress", 4}, {"isComplete", false}}}};
    Open(3, saved);
    EXPECT_TRUE(Shown("MapView/Buttons/Achievements/Badge"));
    Press("MapView/Buttons/Achievements");
    Run(0.5);
    ASSERT_TRUE(Shown("AchievementView/Panel"));

    const std::vector<std::string> keys = CardKeys();
    ASSERT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys.front(), "WarmWelcome") << "a reward waits";
    EXPECT_EQ(keys.back(), "LikeTheWind") << "complete and claimed";
    EXPECT_EQ(keys[1], "Jeweler") << "then the others in load order: saved ones before the common ones";
    EXPECT_EQ(keys[2], "WinningStreak");
    // Only LikeTheWind is complete; rewards that wait do not count here.
    EXPECT_EQ(TextAt("AchievementView/Panel/Counter/Count"), "1/19");

    // Four tiers, the third being filled: two stars lit.
    const std::vector<std::string> lit = {"art/achievements/star_on.svg", "art/achievements/star_on.svg",
                                          "art/achievements/star_off.svg", "art/achievements/star_off.svg"};
    // The saved tier counts from 0, so tier 2 is the third one. The stars before it, 0 and 1, are
    // lit.
    for (size_t i = 0; i < lit.size(); ++i)
        EXPECT_EQ(Find(Card("WarmWelcome", "Stars/Star-" + std::to_string(i)))->GetComponent<Image>()->image, lit[i]);
    EXPECT_EQ(TextAt(Card("WarmWelcome", "Detail")), "Win 50 levels");
    EXPECT_EQ(TextAt(Card("WarmWelcome", "Bar/Count")), "3/50");
    // The card shows the reward of the earliest unclaimed tier, 2 gems, not that of the tier being
    // filled.
    EXPECT_EQ(TextAt(Card("WarmWelcome", "Reward/Label")), AchievementCardItem::RewardText(2));
    // Go gives way to Claim while a reward waits, and comes back after the last one is collected.
    EXPECT_FALSE(Shown(Card("WarmWelcome", "Go")));
    EXPECT_TRUE(Shown(Card("LikeTheWind", "Complete")));
    EXPECT_FALSE(Shown(Card("LikeTheWind", "Bar")));
    EXPECT_FALSE(Shown(Card("LikeTheWind", "Stars/Star-3"))) << "three tiers, three stars";
    EXPECT_TRUE(Shown(Card("Jeweler", "Go")));
    EXPECT_TRUE(Shown(Card("Jeweler", "Reward")));

    const int before = Gems();
    Press(Card("WarmWelcome", "Claim"));
    EXPECT_EQ(Gems(), before + 2) << "the earliest tier first";
    EXPECT_TRUE(Shown(Card("WarmWelcome", "Claim"))) << "another tier still waits";
    EXPECT_EQ(TextAt(Card("WarmWelcome", "Reward/Label")), AchievementCardItem::RewardText(5));
    // What the claim paid rises over the screen until the player taps it away.
    Run(1.0);
    ASSERT_TRUE(Shown("RewardView/Panel/SingleReward"));
    EXPECT_EQ(TextAt("RewardView/Panel/SingleReward/Amount"), "X 2");
    // The reward view lies over the achievement screen, so it has to be dismissed before the card
    // can be pressed again.
    Press("RewardView/Dim");
    Run(2.0);
    ASSERT_FALSE(Shown("RewardView/Panel"));
    Press(Card("WarmWelcome", "Claim"));
    Run(1.0);
    Press("RewardView/Dim");
    Run(2.0);
    // The two claims together: 2 for the first tier and 5 for the second.
    EXPECT_EQ(Gems(), before + 7);
    EXPECT_FALSE(Shown(Card("WarmWelcome", "Claim")));
    EXPECT_TRUE(Shown(Card("WarmWelcome", "Go")));
    EXPECT_FALSE(Shown("MapView/Buttons/Achievements/Badge")) << "nothing waits any more";

    // Go: the screen leaves and the level's start screen opens.
    Press(Card("WarmWelcome", "Go"));
    Run(0.5);
    EXPECT_FALSE(Shown("AchievementView/Panel"));
    EXPECT_TRUE(BaseView::IsViewOpen<LevelInfoView>(*world));
}

TEST_F(AchievementScreenTest, AGoButtonOpensTheScreenItsFileNames) {
    // Saved progress brings it to the top of the list.
    Open(3, {{"16", {{"tier", 0}, {"progress", 4}}}});
    Press("MapView/Buttons/Achievements");
    Run(0.5);
    // Jeweler leads to the upgrade screen, while WarmWelcome leads to the level's start screen, so
    // the target depends on the achievement.
    Press(Card("Jeweler", "Go"));
    Run(0.5);
    EXPECT_FALSE(Shown("AchievementView/Panel"));
    EXPECT_TRUE(BaseView::IsViewOpen<UpgradeView>(*world));
}

TEST_F(AchievementScreenTest, EveryCardsWordsFitAtTheFirstAndTheLastTierAtBothScreenShapes) {
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    // Measuring text needs a real font; without one the test is skipped and does not count as
    // failed.
    if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    nlohmann::ordered_json lastTiers = nlohmann::ordered_json::object();
    // Covers the ids of all 19 shipped achievements. Tier 9 lies past their last tier, so each
    // card shows its final one.
    for (int id = 1; id <= 19; ++id)
        lastTiers[std::to_string(id)] = {{"tier", 9}, {"progress", 99999}};  // held to the last
    // The empty object stands for the first tiers, since nothing saved means each achievement
    // starts at its beginning.
    for (const nlohmann::ordered_json& saved : {nlohmann::ordered_json::object(), lastTiers}) {
        Open(3, saved);
        // One wide shape and one 4:3 shape, each tried with the screen opened anew after the size
        // changed.
        for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}}) {
            SCOPED_TRACE(static_cast<int>(size.x));
            world->SetScreenSize(size);
            Press("MapView/Buttons/Achievements");
            Run(0.5);
            // Comparing with an empty list makes a failure print the labels that overflow.
            EXPECT_EQ(test::OverflowingLabels(*Find("AchievementView"), fonts), std::vector<std::string>{});
            // Closed again, so that the next size starts from the map, where the button can be
            // pressed.
            Press("AchievementView/Panel/Close");
            Run(0.5);
        }
    }
}

}  // namespace
}  // namespace bellhop
