/*
 * Exercises the saved record of hotels: which are open, how many levels are completed and when the
 * free coins are next due. The tests call WorldData directly, while timed work and coin payments
 * need the DataManager that StartRun puts in the scene. The record lives as one text under the
 * FreeCoinData key of the in-memory store, so a test can plant or compare that text and then use
 * CloseFor to have a new WorldData load it. The `changes` counter follows OnDataChange and is how
 * the tests tell a save or an announcement from silence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/EconomyComponents.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// Step length in seconds; Run(2) makes eight of these steps.
constexpr double kFrame = 0.25;

// The shipped world data and currencies, an in-memory store and a stopped
// clock. Each "run" is a fresh world data object over the same store, as
// after closing and reopening the game.
class WorldDataTest : public ::testing::Test {
protected:
    void SetUp() override { StartRun(); }

    // The world goes first because its DataManager holds a plain pointer into `data`.
    void TearDown() override {
        world.reset();
        data.reset();
    }

    // A scene with a DataManager holding a world data object of its own.
    void StartRun() {
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        auto authored = world->GetResources().LoadJson("World/WorldData");
        ASSERT_TRUE(authored);
        data = WorldData::FromJson(*authored, "World/WorldData");
        ASSERT_TRUE(data);
        // Registered before the manager wakes, so a change raised while the save is being loaded
        // is counted as well.
        data->OnDataChange.RegisterEvent(Action<>(this, "changes", [this] { ++changes; }));
        GameObject* object = world->CreateObject("DataManager");
        // Kept inactive while the fields are filled in; on an active object the manager could wake
        // before it has its world data.
        object->SetActive(false);
        DataManager* manager = object->AddComponent<DataManager>();
        manager->worldData = data.get();
        manager->isLogEnable = true;  // warnings are what the unreadable-save case reads
        object->SetActive(true);
    }

    // The old world is gone before the clock moves, so no cooldown of the old run can notice the
    // jump. The old `data` stays alive until StartRun replaces it, by which time nothing in a
    // scene points at it.
    void CloseFor(TimeSpan away) {
        world.reset();
        clock->Advance(away);
        PlayerPrefsHelper::SetStore(&store);  // cold caches over the same save
        changes = 0;
        StartRun();
    }

    // Game time and the wall clock advance together.
    void Run(double seconds) {
        // The clock moves before the step, so a frame sees the time at which it ends. A length
        // that is no multiple of kFrame rounds up: Run(0.3) makes two steps.
        for (double done = 0; done < seconds; done += kFrame) {
            clock->Advance(TimeSpan::FromSeconds(kFrame));
            world->Step(kFrame);
        }
    }

    // Looked up on each call, because CloseFor replaces the manager along with its world.
    int Coins() const { return world->Services().Require<DataManager>("WorldDataTest")->Coin()->Value(); }

    // Must stay the first member: `store` and `clock` are references into it, and members are
    // destroyed in reverse order, so it outlives the world and the data.
    test::SavedGameEnvironment env;
    MemoryStore& store = env.store;
    std::shared_ptr<FakeClock>& clock = env.clock;
    std::unique_ptr<World> world;
    std::unique_ptr<WorldData> data;
    int changes = 0;
};

TEST_F(WorldDataTest, ShippedWorldListsBothHotelsOnce) {
    // Get returns one shared object, so the tests that unlock hotels work on the fixture's own
    // `data` and their state can't carry over from test to test.
    WorldData* loaded = WorldData::Get(world->GetResources(), "World/WorldData");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(WorldData::Get(world->GetResources(), "World/WorldData"), loaded) << "one asset per process";

    const auto& hotels = loaded->GetWorldConfigs("World-1");
    ASSERT_EQ(hotels.size(), 2u);
    EXPECT_EQ(hotels[0].hotelId, "Hotel-1");
    EXPECT_EQ(hotels[0].freeCoinSize, 100);
    EXPECT_EQ(hotels[0].totalLevelSize, 12);
    EXPECT_TRUE(world->GetResources().Exists(hotels[0].hotelSprite, ""));
    EXPECT_EQ(hotels[1].hotelId, "Hotel-2");
    EXPECT_EQ(hotels[1].freeCoinSize, 150);
    EXPECT_EQ(loaded->StartHotelId(), "Hotel-1");
    EXPECT_TRUE(loaded->KnowsHotel("Hotel-2"));
    EXPECT_FALSE(loaded->KnowsHotel("Hotel-3"));
    EXPECT_TRUE(loaded->GetWorldConfigs("World-9").empty());
}

TEST_F(WorldDataTest, MalformedAuthoredDataIsRefused) {
    LogCapture log;
    // Three ways to break the authored data: no worldMapping key, a hotel without a hotelId, and a
    // hotelId that is a number. The result is null rather than a partly filled object, and the
    // second argument is the label the log uses to tell which asset was refused.
    EXPECT_EQ(WorldData::FromJson(nlohmann::json::parse(R"({"worlds": {}})"), "a"), nullptr);
    EXPECT_EQ(WorldData::FromJson(nlohmann::json::parse(R"({"worldMapping": {"W": [{"hotelName": "x"}]}})"), "b"),
              nullptr);
    EXPECT_EQ(WorldData::FromJson(nlohmann::json::parse(R"({"worldMapping": {"W": [{"hotelId": 3}]}})"), "c"), nullptr);
    EXPECT_TRUE(log.Contains("WorldData a")) << log.Text();
    EXPECT_TRUE(log.Contains("WorldData c")) << log.Text();
}

TEST_F(WorldDataTest, FreshInstallHasFreeCoinsAsSoonAsTheFirstHotelOpens) {
    EXPECT_TRUE(data->hotelUnlockDataConfigs.empty());
    EXPECT_FALSE(data->IsFreeCoinAvailable());
    EXPECT_FALSE(store.HasKey("FreeCoinData"));

    data->UnlockHotel("Hotel-1");
    EXPECT_TRUE(data->IsHotelOpen("Hotel-1"));
    EXPECT_FALSE(data->IsHotelOpen("Hotel-2"));
    EXPECT_TRUE(data->IsFreeCoinAvailable());
    EXPECT_EQ(changes, 1);
    // The whole text is compared, so renaming or reordering a field fails here. A hotel whose
    // coins were not yet claimed stores the minimum date, which lies before any real clock time,
    // and its coins are therefore ready at once.
    EXPECT_EQ(store.GetString("FreeCoinData", ""),
              R"({"Hotel-1":{"isUnlock":true,"freeCoinEndTime":"0001-01-01T00:00:00","levelCompleted":0}})");

    CloseFor(TimeSpan::FromSeconds(10));
    ASSERT_NE(data->GetHotelUnlockDataConfig("Hotel-1"), nullptr);
    EXPECT_TRUE(data->GetHotelUnlockDataConfig("Hotel-1")->isUnlock);
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-1")->freeCoinEndTime, DateTime::MinValue());
    // A hotel that was not reached has no record at all, not a locked one, so callers must expect
    // null.
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-2"), nullptr);
    EXPECT_TRUE(data->IsFreeCoinAvailable());
}

TEST_F(WorldDataTest, ClaimPaysThenCoolsDownForFourHoursAndAnnouncesTheEnd) {
    data->UnlockHotel("Hotel-1");
    const int before = Coins();
    // Unlocking raised a change of its own; clearing the counter leaves just those of the claim.
    changes = 0;

    data->ClaimFreeCoin("Hotel-1", "World-1");
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FALSE(data->IsFreeCoinAvailable());
    EXPECT_TRUE(data->IsCoolingDown("Hotel-1"));
    EXPECT_EQ(changes, 1) << "the save";
    // The stored value is the end of the cooldown, not the time of the claim: the clock stands at
    // 09:30 and four hours later is 13:30.
    EXPECT_NE(store.GetString("FreeCoinData", "").find(R"("freeCoinEndTime":"2024-06-01T13:30:00+01:00")"),
              std::string::npos)
        << store.GetString("FreeCoinData", "");

    // The clock jumps without any frames, to 3 seconds before the end. Run(2) leaves 1 second to
    // go, and the second Run(2) ends 1 second past it. The announcement arrives after about 4
    // seconds of game time, so it must follow the wall clock.
    clock->Advance(TimeSpan::FromSeconds(4 * 3600 - 3));
    Run(2);
    EXPECT_FALSE(data->IsFreeCoinAvailable());
    EXPECT_EQ(changes, 1);

    Run(2);
    EXPECT_TRUE(data->IsFreeCoinAvailable());
    EXPECT_FALSE(data->IsCoolingDown("Hotel-1"));
    EXPECT_EQ(changes, 2) << "the badge comes back without a restart";
    Run(5);
    EXPECT_EQ(changes, 2) << "announced once";
}

TEST_F(WorldDataTest, ReopeningDuringACooldownResumesItAndAfterItFindsTheCoinsReady) {
    data->UnlockHotel("Hotel-2");
    data->ClaimFreeCoin("Hotel-2", "World-1");

    CloseFor(TimeSpan::FromHours(1));
    EXPECT_TRUE(data->IsCoolingDown("Hotel-2"));
    EXPECT_FALSE(data->IsFreeCoinAvailable());
    // One hour passed while closed and three more pass here, which completes the four. The counter
    // was cleared on reopening, so the single change below is the end of the cooldown.
    clock->Advance(TimeSpan::FromHours(3));
    Run(1.5);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(data->IsFreeCoinAvailable());

    data->ClaimFreeCoin("Hotel-2", "World-1");
    // Five hours outlast the four-hour cooldown, so the new run finds it already over.
    CloseFor(TimeSpan::FromHours(5));
    EXPECT_FALSE(data->IsCoolingDown("Hotel-2"));
    EXPECT_TRUE(data->IsFreeCoinAvailable());
    Run(3);
    EXPECT_EQ(changes, 0) << "no sequence was started for a cooldown that ended while closed";
}

TEST_F(WorldDataTest, ClaimChangesNothingForAnUnreachedOrUnlistedHotel) {
    const int before = Coins();
    data->ClaimFreeCoin("Hotel-1", "World-1");  // never reached
    data->UnlockHotel("Hotel-1");
    changes = 0;
    // Taken after the unlock, so any write by the refused claim would show as a difference.
    const std::string saved = store.GetString("FreeCoinData", "");
    data->ClaimFreeCoin("Hotel-1", "World-2");  // not in that world
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(store.GetString("FreeCoinData", ""), saved);
    EXPECT_TRUE(data->IsFreeCoinAvailable());
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-2"), nullptr);
}

TEST_F(WorldDataTest, CompletedLevelsStayWithinTheHotelsLevelCount) {
    struct Case {
        int reported;
        int recorded;
    };
    // Hotel-2 has 12 levels, so reports of 13 and 40 are recorded as 12 and -3 as 0. The last case
    // follows a recorded 12, which shows that a report replaces the earlier number even when it is
    // lower.
    for (Case c : {Case{0, 0}, Case{5, 5}, Case{12, 12}, Case{13, 12}, Case{40, 12}, Case{-3, 0}}) {
        data->UpdateCompleteLevel("Hotel-2", c.reported);
        ASSERT_NE(data->GetHotelUnlockDataConfig("Hotel-2"), nullptr);
        EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-2")->levelCompleted, c.recorded) << c.reported;
        EXPECT_TRUE(data->IsHotelOpen("Hotel-2")) << "a completed level opens the hotel";
    }
    CloseFor(TimeSpan::Zero());
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-2")->levelCompleted, 0);
}

TEST_F(WorldDataTest, UnreadableSaveIsKeptAsideAndReadsAsNoHotels) {
    // The damage sits at different depths: the text, the outer value, one hotel or one field. One
    // bad field is enough to reject the whole record. The last number is 2^32 + 5, which would
    // pass as 5 if it were cut down to 32 bits.
    const char* bad[] = {
        "not json",
        "[1,2]",
        R"({"Hotel-1":{"isUnlock":"yes","freeCoinEndTime":"0001-01-01T00:00:00","levelCompleted":0}})",
        R"({"Hotel-1":{"isUnlock":true,"freeCoinEndTime":"tomorrow","levelCompleted":0}})",
        R"({"Hotel-1":7})",
        "null",
        R"({"Hotel-1":{"isUnlock":true,"freeCoinEndTime":"0001-01-01T00:00:00","levelCompleted":4294967301}})",
    };
    for (const char* text : bad) {
        store.SetString("FreeCoinData", text);
        // Removes the copy left by the previous case, so the check below proves that this one was
        // kept.
        store.DeleteKey("FreeCoinData.unreadable");
        LogCapture log;
        CloseFor(TimeSpan::Zero());
        EXPECT_TRUE(data->hotelUnlockDataConfigs.empty()) << text;
        EXPECT_EQ(store.GetString("FreeCoinData.unreadable", ""), text);
        size_t mentions = 0;
        // Counts lines, not matches: after a hit the search resumes at the next line break, so a
        // message naming both the key and its .unreadable copy counts once. Without a further line
        // break the search ends.
        for (size_t at = log.Text().find("FreeCoinData"); at != std::string::npos;
             at = log.Text().find("FreeCoinData", log.Text().find('\n', at))) {
            ++mentions;
        }
        EXPECT_TRUE(log.Contains("FreeCoinData is unreadable")) << log.Text();
        EXPECT_EQ(mentions, 1u) << "one line: " << log.Text();
    }
    data->UnlockHotel("Hotel-1");
    CloseFor(TimeSpan::Zero());
    EXPECT_TRUE(data->IsHotelOpen("Hotel-1")) << "the next save replaces the unreadable value";
}

TEST_F(WorldDataTest, SavedCompletedLevelsOutsideTheHotelReadAsTheNearestAndTheOriginalIsKept) {
    // Hotel-1 has 12 levels; Hotel-9 is listed nowhere, so nothing bounds it above.
    const std::string text =
        R"({"Hotel-1":{"isUnlock":true,"freeCoinEndTime":"0001-01-01T00:00:00","levelCompleted":100000},)"
        R"("Hotel-2":{"isUnlock":true,"freeCoinEndTime":"0001-01-01T00:00:00","levelCompleted":-4},)"
        R"("Hotel-9":{"isUnlock":true,"freeCoinEndTime":"0001-01-01T00:00:00","levelCompleted":30}})";
    store.SetString("FreeCoinData", text);
    LogCapture log;
    CloseFor(TimeSpan::Zero());
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-1")->levelCompleted, 12);
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-2")->levelCompleted, 0);
    EXPECT_EQ(data->GetHotelUnlockDataConfig("Hotel-9")->levelCompleted, 30);
    // Clamping loses the saved numbers, so the full text is kept aside even though the record was
    // readable.
    EXPECT_EQ(store.GetString("FreeCoinData.unreadable", ""), text);
    EXPECT_TRUE(log.Contains("Hotel-1 100000 as 12")) << log.Text();
}

// A number where the record's text belongs is kept aside like unreadable text.
TEST_F(WorldDataTest, ANumberUnderTheRecordKeyIsKeptAside) {
    // The kept copy is text although the original was an integer.
    store.SetInt("FreeCoinData", 7);
    CloseFor(TimeSpan::Zero());
    EXPECT_TRUE(data->hotelUnlockDataConfigs.empty());
    EXPECT_EQ(store.GetString("FreeCoinData.unreadable", ""), "7");
}

}  // namespace
}  // namespace bellhop
