/*
 * Checks how a hotel's progress is read, repaired, advanced and saved, and how gifts, upgrades and
 * the authoring checks work on it. An authored hotel acts as the asset; GetData lays the stored
 * record over it and returns a separate working copy, which play then changes and saves under the
 * hotel's name. Tests plant raw text in the store before GetData, or read the stored text back
 * after a change. Restart stands for a new run of the game and is needed before a record is read
 * afresh. The DataManager pointer of the fixture is null unless a test starts one, and several
 * tests rely on that.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ContentFixture.h"
#include "content/HotelDataConfig.h"
#include "content/HotelProgressRecord.h"
#include "economy/LevelCurrency.h"
#include "support/FailingStore.h"
#include "support/FakeFloor.h"
#include "support/FakeMeta.h"

namespace bellhop {
namespace {

using nlohmann::json;
using test::ContentFixture;
using test::FakeUpgradeManager;

using HotelDataConfigTest = ContentFixture;

// A missing key is parsed as JSON null, so a comparison with the expected value fails in the
// ordinary way instead of the parser throwing on an empty text.
json StoredRecord(MemoryStore& store, const std::string& key) { return json::parse(store.GetString(key, "null")); }

// Takes ordered_json because the plain json type sorts its members by name, which would hide the
// order in which the record was written.
std::vector<std::string> MemberNames(const nlohmann::ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& [name, value] : object.items()) names.push_back(name);
    return names;
}

TEST_F(HotelDataConfigTest, NeverPlayedHotelStartsFromItsAuthoredValues) {
    auto hotel = MakeHotel(4);
    // The authored progress differs from the zero defaults, so the checks can tell values taken
    // from the asset from values never filled in.
    hotel->levelIndex = 2;
    hotel->extraLevelIndex = 2;
    hotel->uniquePlayedLevel = {0, 1};
    hotel->claimRewardId = {1};
    hotel->upgradeConfig.currentUpgrade = {{"Room", 1}};

    LogCapture cap;
    auto data = hotel->GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_NE(data, hotel);
    EXPECT_EQ(data->levelIndex, 2);
    EXPECT_EQ(data->extraLevelIndex, 2);
    EXPECT_EQ(data->uniquePlayedLevel, (std::vector<int>{0, 1}));
    EXPECT_EQ(data->claimRewardId, (std::vector<int>{1}));
    EXPECT_EQ(data->upgradeConfig.currentUpgrade.at("Room"), 1);
    EXPECT_EQ(data->levels.size(), 4u);
    // Reading the asset's own record writes nothing.
    EXPECT_FALSE(store.HasKey("Hotel-T"));
    EXPECT_TRUE(cap.Contains("Get Data : {\"upgradeConfig\""));
    EXPECT_TRUE(cap.Contains("\"levelIndex\":2"));

    // One copy per asset; play changes it, never the asset.
    EXPECT_EQ(hotel->GetData(), data);
    // Changing the copy must leave the asset at 2. Otherwise a later run that starts from authored
    // values would inherit this session's progress.
    data->levelIndex = 3;
    EXPECT_EQ(hotel->levelIndex, 2);
}

TEST_F(HotelDataConfigTest, SavedRecordHasExactlyItsMembers) {
    auto hotel = MakeHotel(3);
    // The next hotel, shop levels, upgrade order and upgrade lists are authored content. They are
    // filled in to show that none of them ends up in the record.
    hotel->nextHotelData = NextHotelData{"Next!", "Hotel-U", "Hotel-U"};
    hotel->upgradeShopShowLevels = {1};
    hotel->upgradeConfig.upgradeOrder = {"Room"};
    hotel->upgradeConfig.upgrades["Room"].resize(2);
    hotel->levelIndex = 1;
    hotel->isHotelCompleteRewardClaimed = true;
    hotel->extraLevelIndex = 1;
    hotel->uniquePlayedLevel = {0, 1};
    hotel->claimRewardId = {0};
    hotel->upgradeConfig.currentUpgrade = {{"Room", 1}};
    hotel->upgradeConfig.newUpgrade = {"Room"};
    hotel->upgradeConfig.upgradeTime = {{"Room", DateTime(2024, 6, 1, 10, 45, 30, DateTimeKind::Local)}};
    hotel->SaveData();

    const auto record = nlohmann::ordered_json::parse(store.GetString("Hotel-T", ""));
    // The exact list pins the names and their order, so an added, dropped or moved member fails
    // here.
    EXPECT_EQ(MemberNames(record), (std::vector<std::string>{"hotelName", "mapName", "upgradeConfig", "levelIndex",
                                                             "isHotelCompleteRewardClaimed", "extraLevelIndex",
                                                             "uniquePlayedLevel", "claimRewardId"}));
    EXPECT_EQ(MemberNames(record["upgradeConfig"]),
              (std::vector<std::string>{"upgradeTime", "currentUpgrade", "newUpgrade"}));
    EXPECT_EQ(record["hotelName"], "Hotel-T");
    EXPECT_EQ(record["mapName"], "Hotel-T-Map");
    EXPECT_EQ(record["levelIndex"], 1);
    EXPECT_EQ(record["isHotelCompleteRewardClaimed"], true);
    EXPECT_EQ(record["uniquePlayedLevel"], json::array({0, 1}));
    EXPECT_EQ(record["claimRewardId"], json::array({0}));
    EXPECT_EQ(record["upgradeConfig"]["currentUpgrade"], json({{"Room", 1}}));
    EXPECT_EQ(record["upgradeConfig"]["newUpgrade"], json::array({"Room"}));
    // The store's date-time text, inside the record as a plain string.
    EXPECT_EQ(record["upgradeConfig"]["upgradeTime"]["Room"], "2024-06-01T10:45:30+01:00");
}

TEST_F(HotelDataConfigTest, SavedRecordRoundTripsIntoTheNextRun) {
    auto hotel = MakeHotel(3);
    auto data = hotel->GetData();
    // The values are picked to expose lossy saving: a count beyond the three levels, played levels
    // with a gap, and claims out of numeric order, which must come back as 2, 0 and not sorted.
    data->levelIndex = 2;
    data->extraLevelIndex = 4;
    data->isHotelCompleteRewardClaimed = true;
    data->uniquePlayedLevel = {0, 2};
    data->claimRewardId = {2, 0};
    data->upgradeConfig.currentUpgrade = {{"Room", 2}, {"Shelf", 1}};
    data->upgradeConfig.newUpgrade = {"Shelf"};
    // The 250 ms must survive as well; a time text cut to whole seconds would make the comparison
    // below fail.
    const DateTime due(2024, 6, 1, 11, 0, 0, 250, DateTimeKind::Local);
    data->upgradeConfig.upgradeTime = {{"Shelf", due}};
    data->SaveData();

    // Ends the run, so that the values checked next come from the stored text and not from the
    // copy that was just saved.
    Restart();
    auto fresh = MakeHotel(3);
    auto next = fresh->GetData();
    EXPECT_EQ(next->levelIndex, 2);
    EXPECT_EQ(next->extraLevelIndex, 4);
    EXPECT_TRUE(next->isHotelCompleteRewardClaimed);
    EXPECT_EQ(next->uniquePlayedLevel, (std::vector<int>{0, 2}));
    EXPECT_EQ(next->claimRewardId, (std::vector<int>{2, 0}));
    EXPECT_EQ(next->upgradeConfig.currentUpgrade, (std::map<std::string, int>{{"Room", 2}, {"Shelf", 1}}));
    EXPECT_EQ(next->upgradeConfig.newUpgrade, (std::vector<std::string>{"Shelf"}));
    ASSERT_EQ(next->upgradeConfig.upgradeTime.count("Shelf"), 1u);
    EXPECT_EQ(next->upgradeConfig.upgradeTime.at("Shelf"), due);
    // Writing the record that was read gives the same text again, so a load followed by a save
    // changes nothing in the store.
    EXPECT_EQ(fresh->GetJsonData(), store.GetString("Hotel-T", ""));
}

TEST_F(HotelDataConfigTest, ReaderIgnoresUnknownMembersAndDefaultsMissingOnes) {
    auto hotel = MakeHotel(3);
    // Authored progress is filled in so that a member absent from the record shows which rule
    // applies: it reads as 0 or empty, and the authored 1 or Room does not shine through.
    hotel->levelIndex = 1;
    hotel->extraLevelIndex = 1;
    hotel->uniquePlayedLevel = {0};
    hotel->upgradeConfig.currentUpgrade = {{"Room", 1}};
    hotel->upgradeConfig.newUpgrade = {"Room"};
    // The record also names another hotel and carries levels and upgrades. These belong to the
    // asset, so the name and the three authored levels must stay as they are.
    store.SetString("Hotel-T", R"({"levelIndex": 2, "levels": [{"targetValue": 5}], "hotelName": "Elsewhere",
                                   "upgradeConfig": {"upgrades": {"Room": 3}, "newUpgrade": ["Shelf"]},
                                   "unknown": {"deep": [1, 2]}})");
    auto data = hotel->GetData();
    EXPECT_EQ(data->levelIndex, 2);
    EXPECT_EQ(data->hotelName, "Hotel-T");
    EXPECT_EQ(data->levels.size(), 3u);
    EXPECT_EQ(data->upgradeConfig.newUpgrade, (std::vector<std::string>{"Shelf"}));
    // Absent from the record: the saved value is "none", not the authored one.
    EXPECT_EQ(data->extraLevelIndex, 0);
    EXPECT_TRUE(data->uniquePlayedLevel.empty());
    EXPECT_TRUE(data->upgradeConfig.currentUpgrade.empty());
    EXPECT_FALSE(data->isHotelCompleteRewardClaimed);
}

TEST_F(HotelDataConfigTest, UnreadableRecordIsKeptAsideAndTheHotelStartsFresh) {
    // One wrong member spoils the whole record; the readable rest is not used. The last row would
    // become 5 if it were cut to 32 bits, since 4294967301 - 4294967296 = 5, and 5 would pass for
    // a real level.
    const std::vector<std::string> cases = {
        "{\"levelIndex\": 3",                                       // cut off mid-write
        "not json at all",                                          //
        "[1, 2, 3]",                                                // not an object
        "7",                                                        //
        R"({"levelIndex": "three"})",                               // wrong types, member by member
        R"({"levelIndex": 1.5})",                                   //
        R"({"levelIndex": -1})",                                    //
        R"({"isHotelCompleteRewardClaimed": 1})",                   //
        R"({"uniquePlayedLevel": {"0": 1}})",                       //
        R"({"claimRewardId": [1, "x"]})",                           //
        R"({"upgradeConfig": []})",                                 //
        R"({"upgradeConfig": {"currentUpgrade": {"Room": "2"}}})",  //
        R"({"upgradeConfig": {"upgradeTime": {"Room": "soon"}}})",  //
        R"({"upgradeConfig": {"newUpgrade": [1]}})",                //
        "null",                                                     // the game never writes one
        R"({"levelIndex": 4294967301})",                            // 2^32 + 5 is no int, not level 6
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // Every row needs an empty store, because a copy kept from the row before would push the
        // next one to a numbered key.
        store.DeleteAll();
        Restart();
        store.SetString("Hotel-T", text);
        auto hotel = MakeHotel(3);
        // Set apart from the defaults, so that a fallback to the authored state gives 1 and a
        // plain reset would give 0.
        hotel->levelIndex = 1;
        hotel->claimRewardId = {0};

        LogCapture cap;
        auto data = hotel->GetData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->levelIndex, 1);
        EXPECT_EQ(data->claimRewardId, (std::vector<int>{0}));
        EXPECT_EQ(store.GetString("Hotel-T.unreadable", ""), text);
        EXPECT_TRUE(cap.Contains("Saved progress of Hotel-T is unreadable"));

        // The next save replaces the broken record but not the copy.
        data->IncreaseLevel(this->data);
        EXPECT_EQ(StoredRecord(store, "Hotel-T")["levelIndex"], 2);
        EXPECT_EQ(store.GetString("Hotel-T.unreadable", ""), text);
    }
}

TEST_F(HotelDataConfigTest, ANumberWhereTheRecordBelongsIsKeptAsideToo) {
    auto hotel = MakeHotel(3);
    hotel->levelIndex = 1;
    // The key exists but holds an integer, so reading it as text alone would make the hotel look
    // never played. The number is kept aside as the text 7.
    store.SetInt("Hotel-T", 7);
    LogCapture cap;
    auto data = hotel->GetData();
    EXPECT_EQ(data->levelIndex, 1);
    EXPECT_EQ(store.GetString("Hotel-T.unreadable", ""), "7");
    EXPECT_TRUE(cap.Contains("Saved progress of Hotel-T is unreadable")) << cap.Text();
}

TEST_F(HotelDataConfigTest, AFurtherUnreadableRecordGetsACopyOfItsOwn) {
    // With the first copy key taken, the new text goes to the key ending in -2 and the older copy
    // is left as it was.
    store.SetString("Hotel-T.unreadable", "[\"an older copy\"]");
    store.SetString("Hotel-T", "[2]");
    MakeHotel(3)->GetData();
    EXPECT_EQ(store.GetString("Hotel-T.unreadable", ""), "[\"an older copy\"]");
    EXPECT_EQ(store.GetString("Hotel-T.unreadable-2", ""), "[2]");

    // The same text read again (the game closed before it saved) is not copied twice.
    Restart();
    MakeHotel(3)->GetData();
    EXPECT_FALSE(store.HasKey("Hotel-T.unreadable-3"));
}

// Values of the right type but outside this hotel: the nearest inside, the original kept aside.
TEST_F(HotelDataConfigTest, SavedProgressOutsideTheHotelReadsAsTheNearestInside) {
    // Raw record text and the values it must read as. Members a row's record does not name are
    // expected at 0 or empty.
    struct Case {
        const char* record;
        int levelIndex;
        int extraLevelIndex;
        std::vector<int> played;
        std::vector<int> claimed;
        std::map<std::string, int> upgrades;
        bool held;  // something was changed: logged and kept aside
    };
    // One below the maximum leaves room for one more win, which takes the count to exactly
    // 2147483647 without overflowing.
    const int justBelowTheLimit = std::numeric_limits<int>::max() - 1;
    // The hotel has three levels, so valid indices are 0 to 2 and 100000 reads as 2. Lists lose
    // the entries outside that range: 0, 3, 1, 100 becomes 0, 1. Room has levels 0 to 2, so 9
    // becomes 2 and -3 becomes 0. The unknown upgrade Gone has no range to be held to and keeps
    // its 4.
    const Case cases[] = {
        {R"({"levelIndex": 100000})", 2, 0, {}, {}, {}, true},  // showed "Level 100001"
        // Finished and counting on past the last level: all in range.
        {R"({"levelIndex": 2, "extraLevelIndex": 7, "isHotelCompleteRewardClaimed": true})", 2, 7, {}, {}, {}, false},
        // Counting on only starts at the last level.
        {R"({"levelIndex": 0, "extraLevelIndex": 3})", 0, 0, {}, {}, {}, true},
        {R"({"levelIndex": 2, "extraLevelIndex": 2147483647})", 2, justBelowTheLimit, {}, {}, {}, true},
        {R"({"levelIndex": 1, "extraLevelIndex": 1, "uniquePlayedLevel": [0, 3, 1, 100], "claimRewardId": [0, 2147483647]})",
         1,
         1,
         {0, 1},
         {0},
         {},
         true},
        {R"({"upgradeConfig": {"currentUpgrade": {"Room": 9, "Gone": 4}}})",
         0,
         0,
         {},
         {},
         {{"Room", 2}, {"Gone", 4}},
         true},
        {R"({"upgradeConfig": {"currentUpgrade": {"Room": -3}}})", 0, 0, {}, {}, {{"Room", 0}}, true},
        {R"({"levelIndex": 1, "extraLevelIndex": 1, "upgradeConfig": {"currentUpgrade": {"Room": 2}}})",
         1,
         1,
         {},
         {},
         {{"Room", 2}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        store.DeleteAll();
        Restart();
        store.SetString("Hotel-T", c.record);
        auto hotel = MakeHotel(3);
        hotel->upgradeConfig.upgrades["Room"].resize(3);  // levels 0..2

        LogCapture cap;
        auto data = hotel->GetData();
        EXPECT_EQ(data->levelIndex, c.levelIndex);
        EXPECT_EQ(data->extraLevelIndex, c.extraLevelIndex);
        EXPECT_EQ(data->uniquePlayedLevel, c.played);
        EXPECT_EQ(data->claimRewardId, c.claimed);
        EXPECT_EQ(data->upgradeConfig.currentUpgrade, c.upgrades);
        // Whatever the record said, the position read must point at a level that exists.
        EXPECT_NE(data->GetCurrentLevel(), nullptr);
        // Checked in both directions: an adjusted record must be reported, and a valid one, such
        // as the finished hotel with a count of 7, must not be.
        EXPECT_EQ(cap.Contains("Saved progress of Hotel-T is outside the hotel"), c.held) << cap.Text();
        EXPECT_EQ(store.GetString("Hotel-T.unreadable", ""), c.held ? c.record : "");

        // The next win goes on from the value read, never past the int limit.
        data->IncreaseLevel(nullptr);
        EXPECT_GE(StoredRecord(store, "Hotel-T")["extraLevelIndex"].get<int64_t>(), c.extraLevelIndex);
    }
}

TEST_F(HotelDataConfigTest, LevelsAdvanceUntilTheLastAndThenCountOn) {
    // Needed before GetData here, because the test follows a win beyond the hotel's own record
    // into the level currency and the world data.
    StartDataManager();
    auto hotel = MakeHotel(3)->GetData();
    ASSERT_EQ(hotel->GetCurrentLevel(), &hotel->levels[0]);
    EXPECT_TRUE(hotel->CanLoadNextLevel());

    // One win moves both numbers while there is a next level: levelIndex is the position,
    // extraLevelIndex the count of wins. The record is saved within the same call.
    hotel->IncreaseLevel(data);
    EXPECT_EQ(hotel->levelIndex, 1);
    EXPECT_EQ(hotel->extraLevelIndex, 1);
    EXPECT_EQ(data->GetLevelCurrency()->PlayedLevelMap().at("Hotel-T"), 1);
    EXPECT_EQ(worldData->GetHotelUnlockDataConfig("Hotel-T")->levelCompleted, 1);
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["extraLevelIndex"], 1);

    hotel->IncreaseLevel(data);
    EXPECT_EQ(hotel->levelIndex, 2);
    // Index 2 is the last of three levels. From here a win no longer moves the position.
    EXPECT_FALSE(hotel->CanLoadNextLevel());
    ASSERT_EQ(hotel->GetCurrentLevel(), &hotel->levels[2]);

    // The last level won twice: the position stays, the count goes on, the
    // world never hears more than the number of levels.
    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        hotel->IncreaseLevel(data);
        EXPECT_EQ(hotel->levelIndex, 2);
        EXPECT_EQ(hotel->extraLevelIndex, 2 + win);
        EXPECT_EQ(worldData->GetHotelUnlockDataConfig("Hotel-T")->levelCompleted, 3);
        EXPECT_TRUE(worldData->IsHotelOpen("Hotel-T"));
        EXPECT_EQ(data->GetLevelCurrency()->PlayedLevelMap().at("Hotel-T"), 2);
        const json record = StoredRecord(store, "Hotel-T");
        EXPECT_EQ(record["levelIndex"], 2);
        EXPECT_EQ(record["extraLevelIndex"], 2 + win);
    }
    // The capped number must also have reached the store, under the world data's own key.
    const json saved = json::parse(store.GetString("FreeCoinData", "{}"));
    EXPECT_EQ(saved["Hotel-T"]["levelCompleted"], 3);
}

TEST_F(HotelDataConfigTest, LevelWinWithoutADataManagerStillSaves) {
    // Guards the premise: with a manager present, the missing FreeCoinData key at the end would
    // mean nothing.
    ASSERT_EQ(data, nullptr);
    auto hotel = MakeHotel(2)->GetData();
    hotel->IncreaseLevel(data);
    hotel->IncreaseLevel(data);
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["extraLevelIndex"], 2);
    EXPECT_FALSE(store.HasKey("FreeCoinData"));
}

TEST_F(HotelDataConfigTest, PlayedMarksReachTheStoreOnlyWithTheNextSave) {
    auto hotel = MakeHotel(3)->GetData();
    EXPECT_FALSE(hotel->IsLevelPlayed());
    hotel->MarkAsPlayedLevel();
    // The second mark must not add a second entry; the list below holds 0 once.
    hotel->MarkAsPlayedLevel();
    EXPECT_TRUE(hotel->IsLevelPlayed());
    EXPECT_EQ(hotel->uniquePlayedLevel, (std::vector<int>{0}));
    EXPECT_FALSE(store.HasKey("Hotel-T"));
    // The win moves on to level 1, which is not marked, so the same question now answers false.
    // Its save is also what carries the mark for level 0 to the store.
    hotel->IncreaseLevel(data);
    EXPECT_FALSE(hotel->IsLevelPlayed());
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["uniquePlayedLevel"], json::array({0}));
}

// Two bands: keys 4 and 9 in the first, 9 again and 11 in the second.
std::shared_ptr<HotelDataConfig> GiftHotel() {
    auto hotel = ContentFixture::MakeHotel(12);
    // Builds a reward of one gem entry. Different sizes let the balance tell which key and which
    // band paid.
    auto gems = [](int size) { return RewardConfig{{Reward{RewardType::Gems, size, 0}}}; };
    LevelProgressionRewardConfig first;
    first.startLevel = 0;
    first.endLevel = 9;
    first.giftEndLevel = 9;
    first.progressionRewards = {{4, gems(5)}, {9, gems(10)}};
    LevelProgressionRewardConfig second;
    second.startLevel = 9;
    second.endLevel = 11;
    second.giftEndLevel = 11;
    // Key 9 is in both bands on purpose; the 99 would stand out in the balance if the second band
    // were the one to pay.
    second.progressionRewards = {{9, gems(99)}, {11, gems(20)}};
    hotel->levelProgressionRewardConfigs = {first, second};
    return hotel;
}

TEST_F(HotelDataConfigTest, LevelGiftIsPaidOnceForTheLevelJustWon) {
    StartDataManager();
    auto hotel = GiftHotel()->GetData();
    const int gemsBefore = data->Gems()->Value();

    // The gift key is the count minus one. These counts ask for keys -1, 0, 3 and 5, which no band
    // has; 4 and 6 are the neighbours of the count 5 that does pay.
    for (int extra : {0, 1, 4, 6}) {
        hotel->extraLevelIndex = extra;
        EXPECT_FALSE(hotel->IsLevelGiftAvailable()) << extra;
        EXPECT_EQ(hotel->GetLevelProgressionReward(), nullptr) << extra;
    }
    ASSERT_EQ(hotel->GetCurrentReward(), &hotel->levelProgressionRewardConfigs[0]);

    hotel->levelIndex = 5;
    // A count of 5 asks for key 4, worth 5 gems. Paying it adds the key to claimRewardId and
    // saves, which is what makes the second request below do nothing.
    hotel->extraLevelIndex = 5;  // the fifth level (index 4) was just won
    ASSERT_TRUE(hotel->IsLevelGiftAvailable());
    EXPECT_EQ(hotel->GetLevelProgressionReward(), &hotel->levelProgressionRewardConfigs[0].progressionRewards.at(4));
    hotel->GiveLevelProgressionReward(data);
    EXPECT_EQ(data->Gems()->Value(), gemsBefore + 5);
    EXPECT_EQ(hotel->claimRewardId.back(), 4);
    EXPECT_EQ(hotel->LastClaimIndex(), 4);
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["claimRewardId"], json::array({4}));
    EXPECT_FALSE(hotel->IsLevelGiftAvailable());

    // Asking again pays nothing.
    hotel->GiveLevelProgressionReward(data);
    EXPECT_EQ(data->Gems()->Value(), gemsBefore + 5);
    EXPECT_EQ(hotel->claimRewardId, (std::vector<int>{4}));

    // A key in two bands: the first band in list order pays.
    hotel->extraLevelIndex = 10;
    hotel->GiveLevelProgressionReward(data);
    EXPECT_EQ(data->Gems()->Value(), gemsBefore + 15);
    EXPECT_EQ(hotel->LastClaimIndex(), 9);
    // Claiming 9, the first band's giftEndLevel, makes the second band the current one. Claiming
    // 11 ends that band as well, so no current reward is left.
    EXPECT_EQ(hotel->GetCurrentReward(), &hotel->levelProgressionRewardConfigs[1]);
    hotel->extraLevelIndex = 12;
    hotel->GiveLevelProgressionReward(data);
    EXPECT_EQ(hotel->LastClaimIndex(), 11);
    EXPECT_EQ(hotel->GetCurrentReward(), nullptr);
}

// The disk fills up after any one of the gift's writes: the save holds the
// gift paid and claimed, or neither, so a restart never pays it twice.
TEST_F(HotelDataConfigTest, AGiftIsPaidAndClaimedInTheSaveTogetherOrNotAtAll) {
    StartDataManager();
    // The two halves that must change together: the stored gem balance and the hotel's stored
    // record. The defaulted comparison treats a difference in either one as a different state.
    struct Saved {
        int gems;
        std::string record;
        bool operator==(const Saved&) const = default;
    };
    // Reads the inner store directly, so it sees what was really written and not what the game
    // still holds in memory.
    auto read = [this](test::FailingStore& disk) {
        return Saved{disk.inner.GetInt(data->Gems()->key, -1), disk.inner.GetString("Hotel-T", "")};
    };
    std::optional<Saved> before, paid;
    // The unlimited pass has to come first, as it supplies the two reference states. The others
    // allow 0 to 3 writes before the disk is full.
    for (int room : {test::FailingStore::Unlimited, 0, 1, 2, 3}) {
        SCOPED_TRACE(room);
        test::FailingStore disk;
        PlayerPrefsHelper::SetStore(&disk);
        auto hotel = GiftHotel()->GetData();
        hotel->levelIndex = 5;
        hotel->extraLevelIndex = 5;
        hotel->SaveData();
        // Brings the balance to the same 10 in every pass, whatever the pass before paid, so that
        // the states before the gift can be compared.
        data->Gems()->SetValue(10);
        if (!before) before = read(disk);
        EXPECT_EQ(read(disk), *before);
        // The limit is set only after the preparation has been saved, so it counts the gift's
        // writes alone.
        disk.writesLeft = room;
        {
            LogCapture quiet;
            hotel->GiveLevelProgressionReward(data);
        }
        if (!paid) {
            paid = read(disk);
            // If the unlimited gift changed nothing, both references would be equal and the
            // limited passes could not tell paid from unpaid.
            ASSERT_NE(*paid, *before);
            continue;
        }
        EXPECT_TRUE(read(disk) == *before || read(disk) == *paid)
            << "half a gift saved: gems " << read(disk).gems << ", record " << read(disk).record;
    }
    // Each disk lives for one pass, so the last one set as the store is already gone; the fixture
    // has to start over before anything touches the store again.
    Restart();
}

TEST_F(HotelDataConfigTest, GiftWithoutADataManagerIsStillMarkedPaid) {
    auto hotel = GiftHotel()->GetData();
    hotel->extraLevelIndex = 5;
    LogCapture cap;
    // Key 4 is marked as claimed although nothing could be paid, so the same gift is not offered
    // again on the next visit.
    hotel->GiveLevelProgressionReward(nullptr);  // no DataManager: nothing to pay into, logged
    EXPECT_EQ(hotel->claimRewardId, (std::vector<int>{4}));
    EXPECT_TRUE(cap.Contains("No currency to pay a reward of Gems into"));
}

// The upgrade manager's mark, as the level run hands it to the record.
HotelDataConfig::NewUpgradeMark Marker(FakeUpgradeManager& manager) {
    // The manager is captured by reference, so it has to outlive every use of the returned
    // callback; the tests declare it before the hotel copy.
    return [&manager](const std::string& key) { manager.MarkNewUpgrade(key); };
}

std::shared_ptr<HotelDataConfig> UpgradeHotel() {
    auto hotel = ContentFixture::MakeHotel(6);
    HotelUpgradeDataConfig& upgrades = hotel->upgradeConfig;
    for (const char* key : {"Room", "RoomDoor", "Shelf", "Stove", "Coffee", "Burger"}) {
        // Three entries are the levels 0, 1 and 2, so 2 is the top of every line. The key written
        // into each entry matches the line it is filed under, as the reference check demands.
        upgrades.upgrades[key].resize(3);
        for (auto& level : upgrades.upgrades[key]) level.upgradeKey = key;
    }
    upgrades.connectedUpgrade = {{"Room", {"RoomDoor"}}};
    // RoomDoor is left out although it is connected to Room, so the tests can see its entry being
    // created. Shelf starts at the top and Burger at 1, the two cases that must not rise by
    // themselves.
    upgrades.currentUpgrade = {{"Room", 0}, {"Shelf", 2}, {"Stove", 0}, {"Coffee", 0}, {"Burger", 1}};
    return hotel;
}

TEST_F(HotelDataConfigTest, UpgradeAtItsTopLevelStaysButIsStillMarkedAndSaved) {
    FakeUpgradeManager manager;
    auto hotel = UpgradeHotel()->GetData();
    // Shelf is already at 2, so the level is held there, yet the call is not skipped: the mark is
    // made and the record is saved.
    hotel->UpgradeItem("Shelf", Marker(manager));
    EXPECT_EQ(hotel->upgradeConfig.currentUpgrade.at("Shelf"), 2);
    EXPECT_EQ(manager.log.Matching("MarkNewUpgrade"), (std::vector<std::string>{"MarkNewUpgrade:Shelf"}));
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["upgradeConfig"]["currentUpgrade"]["Shelf"], 2);

    // A key with no levels at all cannot rise above 0.
    hotel->UpgradeItem("Unknown", Marker(manager));
    EXPECT_EQ(hotel->upgradeConfig.currentUpgrade.at("Unknown"), 0);
}

TEST_F(HotelDataConfigTest, WithoutTheManagerTheNewMarkIsKeptInTheRecord) {
    auto hotel = UpgradeHotel()->GetData();
    // No callback is passed, so the mark goes into newUpgrade of the record instead. The second
    // call must not list Shelf twice.
    hotel->UpgradeItem("Shelf");
    hotel->UpgradeItem("Shelf");
    EXPECT_EQ(hotel->upgradeConfig.newUpgrade, (std::vector<std::string>{"Shelf"}));
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["upgradeConfig"]["newUpgrade"], json::array({"Shelf"}));
}

TEST_F(HotelDataConfigTest, ConnectedUpgradesFollowTheirLine) {
    FakeUpgradeManager manager;
    auto hotel = UpgradeHotel()->GetData();
    ASSERT_FALSE(hotel->upgradeConfig.currentUpgrade.contains("RoomDoor"));
    hotel->UpgradeItem("Room", Marker(manager));
    EXPECT_EQ(hotel->upgradeConfig.currentUpgrade.at("Room"), 1);
    // RoomDoor had no entry before; raising Room creates it at Room's new level.
    EXPECT_EQ(hotel->upgradeConfig.currentUpgrade.at("RoomDoor"), 1);
    hotel->upgradeConfig.currentUpgrade["RoomDoor"] = 0;  // out of step: the next rise brings it back
    hotel->UpgradeItem("Room", Marker(manager));
    // Room rises from 1 to 2 and RoomDoor is set to the same 2. Counting it up from 0 would have
    // given 1.
    EXPECT_EQ(hotel->upgradeConfig.currentUpgrade.at("RoomDoor"), 2);
    // Two rises give two marks, both for Room. The connected RoomDoor follows silently and is not
    // announced as new.
    EXPECT_EQ(manager.log.Matching("MarkNewUpgrade"),
              (std::vector<std::string>{"MarkNewUpgrade:Room", "MarkNewUpgrade:Room"}));
    EXPECT_EQ(StoredRecord(store, "Hotel-T")["upgradeConfig"]["currentUpgrade"]["RoomDoor"], 2);
}

TEST_F(HotelDataConfigTest, LinesRiseByThemselvesOnceUnlocked) {
    auto hotel = UpgradeHotel()->GetData();
    // Each entry holds the level that unlocks the line and whether the line then rises by itself.
    // A rise needs the level reached, the flag set and a current level of 0; every row but the
    // first misses one of these.
    hotel->upgradeConfig.upgradeUnlockLevel = {
        {"Room", {2, true}},     // reached, at 0, rises
        {"Stove", {4, true}},    // not reached yet
        {"Coffee", {1, false}},  // reached but only becomes available
        {"Burger", {0, true}},   // already past level 0
        {"Shelf", {0, true}},    // at its top and not at 0
        {"Missing", {0, true}},  // no entry in currentUpgrade
    };
    hotel->levelIndex = 3;
    hotel->UpgradeIfUnlock(nullptr);
    // A reference into the working copy, so the later checks see the result of the later calls
    // without fetching it again.
    const auto& levels = hotel->upgradeConfig.currentUpgrade;
    EXPECT_EQ(levels.at("Room"), 1);
    EXPECT_EQ(levels.at("RoomDoor"), 1);
    EXPECT_EQ(levels.at("Stove"), 0);
    EXPECT_EQ(levels.at("Coffee"), 0);
    EXPECT_EQ(levels.at("Burger"), 1);
    EXPECT_EQ(levels.at("Shelf"), 2);
    EXPECT_FALSE(levels.contains("Missing"));

    // Room is at 1 now and no longer at 0, so it is left alone even though its unlock level is
    // still reached.
    hotel->UpgradeIfUnlock(nullptr);  // nothing is raised twice
    EXPECT_EQ(levels.at("Room"), 1);
    // Equal is enough: Stove unlocks at 4 and rises once levelIndex is exactly 4.
    hotel->levelIndex = 4;
    hotel->UpgradeIfUnlock(nullptr);
    EXPECT_EQ(levels.at("Stove"), 1);
}

TEST_F(HotelDataConfigTest, AuthoringChecksNameTheLevelsAtFault) {
    auto hotel = MakeHotel(3);
    hotel->levels[1].customers.resize(3);
    // Guest numbers in the report count from 0 while level names count from 1, so levels[1] with
    // customers[2] left unset is reported as Hotel-T-Level-2 : 2. The line break in the expected
    // text makes sure no further guest follows on that line.
    hotel->levels[1].customers[1].roomType = RoomType::RoomB;  // guest 2 keeps None
    hotel->levels[2].levelTimeInSeconds = 0;
    hotel->levels[0].levelDifficulty = LevelDifficulty::Hard;
    hotel->levels[2].levelDifficulty = LevelDifficulty::Hard;

    LogCapture cap;
    EXPECT_EQ(hotel->CheckRoomType(), 1);
    EXPECT_TRUE(cap.Contains("Hotel-T-Level-2 : 2\n"));
    EXPECT_FALSE(cap.Contains("Hotel-T-Level-1 :"));
    EXPECT_EQ(hotel->CheckTime(), 1);
    EXPECT_TRUE(cap.Contains("Time is not valid : Hotel-T-Level-3\n"));
    EXPECT_FALSE(cap.Contains("Time is not valid : Hotel-T-Level-1"));

    // Starts from a wrong list to show that it is rebuilt from the Hard levels, 0 and 2, and that
    // the old entry 1 is not kept.
    hotel->upgradeShopShowLevels = {1};
    hotel->SetUpgradeShopLevel();
    EXPECT_EQ(hotel->upgradeShopShowLevels, (std::vector<int>{0, 2}));
}

TEST_F(HotelDataConfigTest, ReferenceCheckFindsBrokenLinks) {
    // Works on the authored hotel itself, not on a copy from GetData. One fault of each kind is
    // planted below.
    auto hotel = UpgradeHotel();
    hotel->upgradeConfig.upgradeOrder = {"Room", "Lift"};
    hotel->upgradeConfig.connectedUpgrade["Shelf"] = {"Cupboard"};
    hotel->upgradeConfig.upgrades["Shelf"][1].upgradeKey = "Stove";
    hotel->levels[0].customers[0].hasFixOrder = false;  // and no dynamic orders
    hotel->levels[1].targetValue = 0;
    LevelProgressionRewardConfig band;
    // Six levels have the indices 0 to 5, so key 6 is the first one past the end.
    band.progressionRewards[6] = RewardConfig{{Reward{RewardType::Coin, 10, 0}}};
    hotel->levelProgressionRewardConfigs = {band};
    // A Hard level is added without rebuilding upgradeShopShowLevels, which leaves the list out of
    // step.
    hotel->levels[3].levelDifficulty = LevelDifficulty::Hard;

    const std::vector<std::string> problems = hotel->FindProblems();
    // Looks for a fragment inside any of the problem texts, so neither their order nor the words
    // around the fragment matter.
    auto has = [&](std::string_view fragment) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("upgradeOrder names unknown upgrade Lift"));
    EXPECT_TRUE(has("connectedUpgrade Shelf names unknown upgrade Cupboard"));
    EXPECT_TRUE(has("upgrade Shelf level 1 is filed as Stove"));
    EXPECT_TRUE(has("Hotel-T-Level-1 has guests without a fixed order but no dynamic orders"));
    EXPECT_TRUE(has("Hotel-T-Level-2 has no target"));
    EXPECT_TRUE(has("gift band 0 has key 6 past the last level"));
    EXPECT_TRUE(has("upgradeShopShowLevels is not the list of Hard levels"));
    // Seven planted faults must give exactly seven problems, which rules out follow-up reports and
    // false alarms on the parts left intact.
    EXPECT_EQ(problems.size(), 7u);
}

}  // namespace
}  // namespace bellhop
