/*
 * Runs DataManager's coin doubling window, its saved settings and its scene fields against an
 * in-memory store and a clock moved by hand. The doubling calls are static and share two saved
 * values, the end of a six-hour window and the doublings left: asking whether one is available may
 * open a window, and each use takes one off the count. Tests read the store directly to see what
 * was saved, or set it again so that the helper starts with cold caches. The scene tests need a
 * World, where fields must be set before the object becomes active, because that is when the log
 * filter is applied.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "economy/DataManager.h"
#include "economy/EconomyComponents.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// Empty store, a stopped clock, and the log filter put back afterwards.
class DataManagerTest : public ::testing::Test {
protected:
    // A fresh run of the game over the same saved data.
    void Restart() { PlayerPrefsHelper::SetStore(&store); }

    test::SavedGameEnvironment env;
    // These refer into env, so env has to be declared before them.
    MemoryStore& store = env.store;
    std::shared_ptr<FakeClock>& clock = env.clock;
};

TEST_F(DataManagerTest, FirstCheckOpensAWindowOfThreeDoublings) {
    const DateTime now = clock->Now();
    // The question itself writes: with nothing saved it stores the count and the window's end.
    EXPECT_TRUE(DataManager::IsDoubleCoinAvailable());
    // The odd default tells a missing key apart from any count the code would store here.
    EXPECT_EQ(store.GetInt("DoubleCoinCount", -99), 3);
    Restart();
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("DoubleCoinDate", DateTime::MinValue()), now.AddHours(6));
}

TEST_F(DataManagerTest, WindowRunsOutThenReopensOnceItHasPassed) {
    ASSERT_TRUE(DataManager::IsDoubleCoinAvailable());
    for (int i = 0; i < 3; ++i) {
        // Asking again does not use up a doubling or refill the count; only the update below does,
        // taking it from 3 to 0.
        EXPECT_TRUE(DataManager::IsDoubleCoinAvailable()) << i;
        DataManager::UpdateDoubleCoinDate();
    }
    EXPECT_FALSE(DataManager::IsDoubleCoinAvailable());
    EXPECT_EQ(store.GetInt("DoubleCoinCount", -99), 0);

    // Saved, so a restart does not hand out a new window.
    Restart();
    EXPECT_FALSE(DataManager::IsDoubleCoinAvailable());

    // The window's last instant still belongs to it.
    clock->Advance(TimeSpan(0, 6, 0, 0));
    // The clock now stands exactly on the saved end, and the old window with its count of 0 still
    // applies.
    EXPECT_FALSE(DataManager::IsDoubleCoinAvailable());

    clock->Advance(TimeSpan(0, 0, 0, 1));
    const DateTime now = clock->Now();
    EXPECT_TRUE(DataManager::IsDoubleCoinAvailable());
    EXPECT_EQ(store.GetInt("DoubleCoinCount", -99), 3);
    // The new window runs six hours from the moment of asking, not from the end of the old one.
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("DoubleCoinDate", DateTime::MinValue()), now.AddHours(6));
}

TEST_F(DataManagerTest, DoublingCountHasNoLowerBound) {
    ASSERT_TRUE(DataManager::IsDoubleCoinAvailable());
    // Five uses of three doublings leave 3 - 5 = -2, and a negative count has to read as none
    // left, just like 0.
    for (int i = 0; i < 5; ++i) DataManager::UpdateDoubleCoinDate();
    EXPECT_EQ(store.GetInt("DoubleCoinCount", 0), -2);
    EXPECT_FALSE(DataManager::IsDoubleCoinAvailable());
}

TEST_F(DataManagerTest, AnEditedDoublingCountInAnOpenWindowStaysWithinTheWindow) {
    struct Case {
        int stored;
        int doublings;  // before none are left
    };
    // A stored 1000 is cut to the window's 3, a 2 is within range and stays, and the lowest int
    // gives none.
    for (const Case c : {Case{1000, 3}, Case{2, 2}, Case{std::numeric_limits<int>::min(), 0}}) {
        SCOPED_TRACE(c.stored);
        store.DeleteAll();
        PlayerPrefsHelper::SetStore(&store);
        PlayerPrefsHelper::SetDateTime("DoubleCoinDate", clock->Now().AddHours(1));
        store.SetInt("DoubleCoinCount", c.stored);
        // The count was written past the helper, so its caches are dropped once more before the
        // code reads it.
        PlayerPrefsHelper::SetStore(&store);
        int used = 0;
        // The limit of 10 ends the loop even if a stored 1000 were taken at face value.
        while (DataManager::IsDoubleCoinAvailable() && used < 10) {
            DataManager::UpdateDoubleCoinDate();
            ++used;
        }
        EXPECT_EQ(used, c.doublings);
        DataManager::UpdateDoubleCoinDate();  // one past the lowest int must not wrap (UBSan)
        // The first two cases stand at 0 after the loop, so one more use gives -1; the lowest int
        // must stay negative too.
        EXPECT_LT(store.GetInt("DoubleCoinCount", 0), 0);
    }
}

TEST_F(DataManagerTest, UnreadableWindowDateOpensANewWindowAndIsReported) {
    store.SetString("DoubleCoinDate", "garbage");
    // A count of 0 would refuse a doubling in an open window, so a yes below shows the bad date
    // was treated as no window at all.
    store.SetInt("DoubleCoinCount", 0);
    LogCapture cap;
    EXPECT_TRUE(DataManager::IsDoubleCoinAvailable());
    EXPECT_TRUE(cap.Contains("DoubleCoinDate"));
    EXPECT_EQ(store.GetInt("DoubleCoinCount", -99), 3);
}

TEST_F(DataManagerTest, LastPlayedHotelDefaultsToTheStartHotel) {
    EXPECT_EQ(DataManager::LastPlayedHotel(DataManager::DefaultStartHotel), "Hotel-1");
    // Falling back to the default must not save it, or a later change of the start hotel would
    // have no effect.
    EXPECT_FALSE(store.HasKey("LastPlayedHotel"));

    Restart();
    LogCapture quiet;
    World world;
    GameObject* object = world.CreateObject("Data");
    // Inactive while it is set up, so the hooks that run on activation see startHotel already in
    // place.
    object->SetActive(false);
    auto* manager = object->AddComponent<DataManager>();
    manager->startHotel = 2;
    object->SetActive(true);
    ASSERT_EQ(world.Services().Require<DataManager>("DataManagerTest"), manager);
    EXPECT_EQ(manager->LastPlayedHotel(), "Hotel-2");

    DataManager::SetLastPlayedHotel("Hotel-4");
    EXPECT_EQ(store.GetString("LastPlayedHotel", ""), "Hotel-4");
    // A saved hotel wins over the start hotel authored in the scene, which is still 2.
    EXPECT_EQ(manager->LastPlayedHotel(), "Hotel-4");
}

TEST_F(DataManagerTest, ChristmasFlagIsAStoredBool) {
    EXPECT_FALSE(DataManager::IsChristmasEnable());
    DataManager::SetIsChristmasEnable(true);
    // Stored as the integer 1; the default of -1 would show that nothing was written.
    EXPECT_EQ(store.GetInt("ChristmasEnable", -1), 1);
    Restart();
    EXPECT_TRUE(DataManager::IsChristmasEnable());
}

TEST_F(DataManagerTest, TheRateDefaultsToFiftyCoinsAGem) {
    // Built outside any world, so this is the value a manager has before a scene sets its fields.
    const DataManager unauthored;
    EXPECT_FLOAT_EQ(unauthored.CoinValueForGems(), 50.0f);
}

TEST_F(DataManagerTest, SceneFieldsAreReadAndTheLogFilterFollowsThem) {
    RegisterEconomyComponents();
    LogCapture quiet;
    World world;
    const nlohmann::json nodes = nlohmann::json::array({{
        {"name", "Data"},
        {"components",
         {{{"type", "DataManager"},
           {"coinValueForGems", 40},
           {"isLogEnable", true},
           {"startHotel", 3},
           {"IsDebugEnable", true},
           {"IsDevelopmentBuild", true}}}},
    }});
    std::vector<GameObject*> roots = BuildObjects(world, nodes, nullptr, "test-scene");
    ASSERT_EQ(roots.size(), 1u);
    // Set to a level none of the settings would choose, so the Info found below must come from the
    // creation hooks.
    Log::SetFilter(LogLevel::None);
    world.RunCreationHooks(roots[0]);

    DataManager* manager = world.Services().Require<DataManager>("DataManagerTest");
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->coinValueForGems, 40.0f);
    EXPECT_TRUE(manager->isLogEnable);
    EXPECT_EQ(manager->startHotel, 3);
    EXPECT_TRUE(manager->IsDebugEnable);
    EXPECT_TRUE(manager->IsDevelopmentBuild);
    EXPECT_FLOAT_EQ(manager->CoinValueForGems(), 40.0f);
    // Logging on means info and up: the detail waits for --debug.
    EXPECT_EQ(Log::Filter(), LogLevel::Info);
    EXPECT_EQ(manager->LastPlayedHotel(), "Hotel-3");
}

TEST_F(DataManagerTest, TheLogFilterFollowsTheSettingAndDebug) {
    struct Case {
        bool logEnabled;
        bool debug;
        LogLevel filter;
    };
    // Debug wins over the setting: with logging off and debug on, the filter is still Debug.
    for (const Case& c : {Case{false, false, LogLevel::Error}, Case{true, false, LogLevel::Info},
                          Case{true, true, LogLevel::Debug}, Case{false, true, LogLevel::Debug}}) {
        LogCapture quiet;
        DataManager::SetDebugOverride(c.debug);
        World world;
        GameObject* object = world.CreateObject("Data");
        object->SetActive(false);
        object->AddComponent<DataManager>()->isLogEnable = c.logEnabled;
        object->SetActive(true);
        EXPECT_EQ(Log::Filter(), c.filter) << "logging " << c.logEnabled << ", debug " << c.debug;
        // The override is static and would otherwise carry over into the next case and into later
        // tests.
        DataManager::SetDebugOverride(false);
    }
}

TEST_F(DataManagerTest, WrongFieldTypesKeepTheDefaults) {
    RegisterEconomyComponents();  // the registry knows each type's fields
    LogCapture cap;
    World world;
    DataManager manager;
    LoadContext context(world, "test-scene");
    // Nothing is converted: 2.5 is not cut to 2, and 1 is not taken as true.
    manager.Load({{"coinValueForGems", "lots"}, {"startHotel", 2.5}, {"isLogEnable", 1}}, context);
    EXPECT_FLOAT_EQ(manager.coinValueForGems, 50.0f);
    EXPECT_EQ(manager.startHotel, 1);
    EXPECT_FALSE(manager.isLogEnable);
    EXPECT_TRUE(cap.Contains("coinValueForGems"));
    EXPECT_TRUE(cap.Contains("startHotel"));
}

}  // namespace
}  // namespace bellhop
