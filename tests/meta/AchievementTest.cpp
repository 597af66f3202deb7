// Achievements counted from reports: tiers, claims, hotel binding, the controllers and the
// saved data, on achievement files of the tests' own in a hand-built world.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerManager.h"
#include "interfaces/LevelRun.h"
#include "meta/AchievementManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "support/FakeLevelRun.h"
#include "support/SavedGameEnvironment.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// One achievement file: tiers as (taskCount, gemsReward).
std::string Achievement(int id, const std::string& key, const std::string& controller,
                        const std::vector<std::pair<int, int>>& tiers, const std::string& hotel = "") {
    // The task list starts as an empty array so the loop below can append to it, and so an
    // achievement without tiers still has the key. The #value# marks in the detail are filled with
    // the current tier's taskCount: with tiers 10 and 50, the second tier reads "Do it 50 times
    // (50)".
    nlohmann::json file = {{"id", id},
                           {"achievementKey", key},
                           {"title", key},
                           {"icon", "art/achievements/" + key + ".svg"},
                           {"detail", "Do it #value# times (#value#)"},
                           {"findAction", {{"kind", "PlayLevelFindAction"}}},
                           {"achievementController", {{"kind", controller}}},
                           {"achievementTaskConfigs", nlohmann::json::array()}};
    // An unbound achievement has no hotelName key at all, rather than an empty one.
    if (!hotel.empty()) file["hotelName"] = hotel;
    for (auto [count, gems] : tiers)
        file["achievementTaskConfigs"].push_back({{"taskCount", count}, {"gemsReward", gems}});
    return file.dump();
}

// Fixture that writes the achievement files in SetUp and leaves building the world to Open, so a
// test can put a save in place first. Saved data outlives a world, which makes a second Open act
// as a restart of the game.
class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        coins.key = "Coins";
        gems.key = "Gems";
        // The tiers are far enough apart that one report of 25 passes the first (10) and leaves 15
        // towards the second (50).
        folder.Write("Achievements/Achievement-1",
                     Achievement(1, "Tiered", "CountAchievementController", {{10, 2}, {50, 5}}));
        folder.Write("Achievements/Achievement-2",
                     Achievement(2, "Streak", "WinStreakController", {{3, 1}, {6, 2}, {10, 3}}));
        folder.Write("Achievements/Achievement-3",
                     Achievement(3, "Seaside", "CountAchievementController", {{5, 1}}, "Hotel-2"));
        folder.Write("Achievements/Achievement-4", Achievement(4, "Tidy", "WaiterItemDiscardController", {{100, 1}}));
        folder.Write("Achievements/Achievement-5",
                     Achievement(5, "Attentive", "ServeAllCustomerController", {{100, 1}}));
        // No test reports this key itself: its progress comes from coins gained, and 1000 is high
        // enough that a gain of 400 stays within its one tier.
        folder.Write("Achievements/Achievement-6",
                     Achievement(6, "WealthOfNewYork", "CountAchievementController", {{1000, 1}}));
        // Only known through saved data: not common.
        folder.Write("Achievements/Achievement-7", Achievement(7, "Saved", "CountAchievementController", {{4, 1}}));
        // Same key as 1: never loaded beside it.
        folder.Write("Achievements/Achievement-8", Achievement(8, "Tiered", "CountAchievementController", {{1, 9}}));
    }
    // Ends the world while the currencies, flow and folder it was given still exist.
    void TearDown() override { world.reset(); }

    // Builds a fresh world over the same files and saved data. The default list leaves out 7,
    // which only a save can bring in, and holds 8, whose key clashes with that of 1. Pointers and
    // references taken from the earlier world are dead after this call.
    void Open(std::vector<int> common = {1, 2, 3, 4, 5, 6, 8}) {
        // The old world has to go first: assigning over it would build the new one while the old
        // was still alive.
        world.reset();
        world = std::make_unique<World>(folder.Root());
        flow.hotelName = "Hotel-1";
        flow.Register(*world);
        GameObject* dataObject = world->CreateObject("Data");
        // The object stays inactive until its fields are set, so the component does not go live
        // with its default paths and currencies.
        dataObject->SetActive(false);
        DataManager* data = dataObject->AddComponent<DataManager>();
        for (std::string* path : {&data->coinPath, &data->gemsPath, &data->livesPath, &data->superBootPath,
                                  &data->superMachinePath, &data->doubleCoinPath, &data->magicWandPath,
                                  &data->lollipopPath, &data->levelPath, &data->worldDataPath}) {
            path->clear();
        }
        // The fixture owns both currencies and the manager only points at them. Tests can
        // therefore read a paid reward from gems.Value() and cause a coin gain with coins.Add().
        data->coin = &coins;
        data->gems = &gems;
        dataObject->SetActive(true);
        GameObject* object = world->CreateObject("AchievementManager");
        object->SetActive(false);
        manager = object->AddComponent<AchievementManager>();
        // Set before activation, because the achievements are already loaded by the time Open
        // returns.
        manager->commonAchievementIds = std::move(common);
        object->SetActive(true);
        // One frame of zero length lets the new objects run a step without any game time passing.
        world->Step(0.0);
    }

    // The key must belong to a loaded achievement. ASSERT_NE is not possible here because it needs
    // a function returning void, so a wrong key is reported and then dereferenced.
    AchievementConfig& Get(const std::string& key) const {
        AchievementConfig* config = manager->Find(key);
        EXPECT_NE(config, nullptr) << key;
        return *config;
    }
    const AchievementDataConfig& Data(const std::string& key) const { return *Get(key).achievementData; }
    // Reads the stored save rather than the manager's memory, so a test sees what was really
    // written. The ordered JSON keeps the keys in written order, which the comparisons of dumped
    // text rely on; with no save the result is a null value.
    nlohmann::ordered_json Saved() const {
        return PlayerPrefsHelper::GetJson(AchievementManager::AchievementDataKey).value_or(nlohmann::ordered_json());
    }
    GameFlowEvents& Flow() const { return world->SceneLocal<GameFlowEvents>(); }

    // Members are destroyed in reverse order, so the world, declared after everything it points
    // to, would go before them even without TearDown.
    test::SavedGameEnvironment env;
    test::TempFolder folder;
    test::FakeGameFlow flow;
    Currency coins;
    Currency gems;
    std::unique_ptr<World> world;
    AchievementManager* manager = nullptr;
};

TEST_F(AchievementTest, AReportClimbsAtMostOneTierAndTheLastTierClampsAndCompletes) {
    Open();
    std::vector<std::string> completed;
    manager->onAchievementComplete.RegisterEvent(Action<AchievementConfig*>(
        this, "done", [&](AchievementConfig* c) { completed.push_back(c->achievementKey); }));

    // 25 meets the first tier's 10, and the remaining 15 stays below the second tier's 50.
    manager->ReportAchievement("Tiered", 25);
    EXPECT_EQ(Data("Tiered").tier, 1);
    EXPECT_EQ(Data("Tiered").progress, 15) << "the excess carries into the next tier";
    // The map's key is the tier index, and false means reached but not yet claimed.
    EXPECT_EQ(Data("Tiered").unclaimRewards, (std::map<int, bool>{{0, false}}));
    EXPECT_FALSE(Data("Tiered").isComplete);
    EXPECT_EQ(Get("Tiered").GetDetail(), "Do it 50 times (50)");

    // 15 + 100 = 115 passes 50, but there is no third tier to carry into: progress stops at 50,
    // the tier index stays 1 and the achievement is complete.
    manager->ReportAchievement("Tiered", 100);
    EXPECT_EQ(Data("Tiered").tier, 1);
    EXPECT_EQ(Data("Tiered").progress, 50);
    EXPECT_TRUE(Data("Tiered").isComplete);
    EXPECT_EQ(Data("Tiered").unclaimRewards, (std::map<int, bool>{{0, false}, {1, false}}));
    // The event fires for each tier reached, not just for the last one, hence the same key twice.
    EXPECT_EQ(completed, (std::vector<std::string>{"Tiered", "Tiered"}));
    EXPECT_EQ(manager->PendingNotices().size(), 1u) << "one notice per achievement waiting";
    EXPECT_TRUE(manager->CanShowNotification());
    EXPECT_EQ(manager->CompletedAchievements(), 1);

    // A report far past two tiers still climbs only one.
    Flow().onLevelWin.Invoke();
    // Reported after a win, the state in which this controller counts. 20 - 3 leaves 17, which is
    // already above the second tier's 6, yet that tier is not passed until another report comes.
    manager->ReportAchievement("Streak", 20);
    EXPECT_EQ(Data("Streak").tier, 1);
    EXPECT_EQ(Data("Streak").progress, 17);

    // What is saved is what the game reads back.
    EXPECT_EQ(Saved()["1"].dump(),
              R"({"unclaimRewards":{"0":false,"1":false},"tier":1,"progress":50,"isComplete":true})");
    // The second world has only the stored save to go by, so these values prove the round trip.
    Open();
    EXPECT_EQ(Data("Tiered").unclaimRewards, (std::map<int, bool>{{0, false}, {1, false}}));
    EXPECT_TRUE(Data("Tiered").isComplete);
    EXPECT_TRUE(manager->PendingNotices().empty()) << "notices are not carried over to the next start";
}

TEST_F(AchievementTest, ClaimsPayTheEarliestUnclaimedTierFirst) {
    Open();
    manager->ReportAchievement("Tiered", 25);
    manager->ReportAchievement("Tiered", 100);
    AchievementConfig& tiered = Get("Tiered");
    int changes = 0;
    // Registered after the two reports, so the counter sees the claims alone.
    manager->OnAchievementDataChange().RegisterEvent(Action<>(this, "change", [&] { ++changes; }));

    // Both tiers are unclaimed here, and the reward shown is that of tier 0, although the
    // achievement already stands at tier 1.
    EXPECT_EQ(tiered.GetReward(), 2);
    tiered.GiveReward();
    EXPECT_EQ(gems.Value(), 2);
    EXPECT_EQ(Data("Tiered").unclaimRewards, (std::map<int, bool>{{0, true}, {1, false}}));
    EXPECT_TRUE(tiered.HasReward());
    EXPECT_EQ(tiered.GetReward(), 5);
    tiered.GiveReward();
    // 2 from the first tier plus 5 from the second.
    EXPECT_EQ(gems.Value(), 7);
    EXPECT_FALSE(tiered.HasReward());
    EXPECT_FALSE(manager->CanShowNotification());
    EXPECT_EQ(changes, 2) << "the map's badge hears of every claim";

    // Nothing left: a further claim pays nothing; the card's reward reads the current tier's.
    tiered.GiveReward();
    // The balance stays at 7 although GetReward still names 5: with nothing unclaimed it falls
    // back to the current tier, so HasReward is what tells whether a claim would pay.
    EXPECT_EQ(gems.Value(), 7);
    EXPECT_EQ(tiered.GetReward(), 5);
    EXPECT_EQ(Saved()["1"]["unclaimRewards"].dump(), R"({"0":true,"1":true})");
}

TEST_F(AchievementTest, AHotelBoundAchievementIgnoresReportsFromOtherHotels) {
    Open();
    // Open has set the current hotel to Hotel-1, while this achievement is bound to Hotel-2.
    manager->ReportAchievement("Seaside", 3);
    EXPECT_EQ(Data("Seaside").progress, 0);
    // The hotel is looked up at each report, so changing it takes effect without reopening the
    // world.
    flow.hotelName = "Hotel-2";
    manager->ReportAchievement("Seaside", 3);
    EXPECT_EQ(Data("Seaside").progress, 3);
}

TEST_F(AchievementTest, ALostLevelUnderTheWinStreakZeroesOnlyTheCurrentTier) {
    Open();
    Flow().onLevelWin.Invoke();
    // Exactly 3 meets the first tier and carries 0 over; the 4 that follows stays below the second
    // tier's 6.
    manager->ReportAchievement("Streak", 3);
    manager->ReportAchievement("Streak", 4);
    ASSERT_EQ(Data("Streak").tier, 1);
    ASSERT_EQ(Data("Streak").progress, 4);

    Flow().onLevelLoss.Invoke();
    EXPECT_EQ(Data("Streak").tier, 1) << "reached tiers stay";
    EXPECT_EQ(Data("Streak").progress, 0);
    // The reward earned before the loss can still be claimed.
    EXPECT_EQ(Data("Streak").unclaimRewards, (std::map<int, bool>{{0, false}}));
    EXPECT_EQ(Saved()["2"]["progress"], 0) << "the reset is saved at once";
    // This report is dropped, not held back: after the next win one more report gives 1, not 2.
    manager->ReportAchievement("Streak", 1);
    EXPECT_EQ(Data("Streak").progress, 0) << "after a loss nothing counts until the next win";
    Flow().onLevelWin.Invoke();
    manager->ReportAchievement("Streak", 1);
    EXPECT_EQ(Data("Streak").progress, 1);
}

TEST_F(AchievementTest, PerLevelControllersCountOnlyInsideACleanLevel) {
    Open();
    // One row of a running story. The expected numbers are totals carried over from the rows
    // above, so rows cannot be reordered or removed without recounting.
    struct Step {
        const char* what;
        std::function<void()> act;
        int tidy;       // progress of the waiter's no-trash achievement after the step and a report of 1
        int attentive;  // progress of the all-served achievement
    };
    CharacterEvents& characters = world->SceneLocal<CharacterEvents>();
    CustomerEvents& customers = world->SceneLocal<CustomerEvents>();
    // The waiter's discard stops only the first count and the unserved order only the second; the
    // receptionist's discard stops neither. A block lasts until the next level start, which is why
    // the first count stays at 2 for two rows and both rise again in the last.
    const std::vector<Step> steps = {
        {"before any level", [] {}, 0, 0},
        {"a level starts", [&] { Flow().onLevelStart.Invoke(0); }, 1, 1},
        {"the receptionist throws away", [&] { characters.onCharacterItemDiscard.Invoke(CharacterType::Receptionist); },
         2, 2},
        {"the waiter throws away", [&] { characters.onCharacterItemDiscard.Invoke(CharacterType::Waiter); }, 2, 3},
        {"an order goes unserved", [&] { customers.onCustomerOrderNotServed.Invoke(); }, 2, 3},
        {"the next level starts", [&] { Flow().onLevelStart.Invoke(1); }, 3, 4},
    };
    for (const Step& step : steps) {
        step.act();
        // Every row reports 1 to both, so a total that does not move means the controller refused
        // the report.
        manager->ReportAchievement("Tidy", 1);
        manager->ReportAchievement("Attentive", 1);
        EXPECT_EQ(Data("Tidy").progress, step.tidy) << step.what;
        EXPECT_EQ(Data("Attentive").progress, step.attentive) << step.what;
    }
}

TEST_F(AchievementTest, KnownAchievementsAreTheCommonOnesAndTheSavedOnes) {
    nlohmann::ordered_json saved = {
        {"7",
         {{"unclaimRewards", nlohmann::ordered_json::object()}, {"tier", 0}, {"progress", 3}, {"isComplete", false}}},
        {"99", {{"tier", 0}, {"progress", 1}}}};  // no asset: skipped
    // Stored before Open, since the manager reads the save while it starts.
    PlayerPrefsHelper::SetJson(AchievementManager::AchievementDataKey, saved);
    Open();
    std::vector<int> ids;
    for (const AchievementConfig* config : manager->Achievements()) ids.push_back(config->id);
    EXPECT_EQ(ids, (std::vector<int>{7, 1, 2, 3, 4, 5, 6})) << "saved first, then the common ones; 8's key is taken";
    EXPECT_EQ(Data("Saved").progress, 3);
    // Nothing has been reported yet, so the record comes from loading alone.
    EXPECT_TRUE(Saved().contains("1")) << "a common achievement gets its record at start";

    manager->ReportAchievement("Nobody", 5);  // no achievement uses it
    manager->ReportAchievement("", 5);
    // No report is made here: the gain reaches the achievement through the currency that the
    // DataManager holds.
    coins.Add(400);
    EXPECT_EQ(Data("WealthOfNewYork").progress, 400) << "every coin gain counts";
    coins.Add(-100);
    EXPECT_EQ(Data("WealthOfNewYork").progress, 400) << "spending is no gain";
}

TEST_F(AchievementTest, AHostileSaveIsReadAsFarAsItMakesSense) {
    // Valid JSON with wrong types inside. Each bad part is dropped on its own: the text tier
    // becomes 0 while progress 7 stays, the "x" reward goes while "0" stays, and the array under
    // "2" leaves that achievement at its start.
    PlayerPrefsHelper::SetString(AchievementManager::AchievementDataKey,
                                 R"({"1": {"tier": "two", "progress": 7, "unclaimRewards": {"0": false, "x": true}},)"
                                 R"( "zz": {}, "2": [1, 2]})");
    Open();
    EXPECT_EQ(Data("Tiered").tier, 0);
    EXPECT_EQ(Data("Tiered").progress, 7);
    EXPECT_EQ(Data("Tiered").unclaimRewards, (std::map<int, bool>{{0, false}}));
    EXPECT_EQ(Data("Streak").progress, 0);

    // A save from longer tiers than the file has now stays inside them.
    PlayerPrefsHelper::SetString(AchievementManager::AchievementDataKey, R"({"1": {"tier": 9, "progress": 3}})");
    Open();
    // The file has two tiers, so the saved index 9 is brought down to the last one, 1.
    EXPECT_EQ(Data("Tiered").tier, 1);
    // 100 alone exceeds the last tier's 50, so this completes the achievement.
    manager->ReportAchievement("Tiered", 100);
    EXPECT_TRUE(Data("Tiered").isComplete);
}

}  // namespace
}  // namespace bellhop
