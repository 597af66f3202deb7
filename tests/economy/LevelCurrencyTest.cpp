/*
 * Checks how LevelCurrency turns progress in separate hotels into one number: the full sizes of
 * the hotels listed before the furthest one, plus the level reached there. Add updates a map of
 * levels and the furthest hotel's name, both saved under keys built from the currency's own, and
 * Init works the value out again from them. Some tests go in through Add, others put damaged text
 * straight into the store before Init.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "EconomyFixture.h"
#include "economy/LevelCurrency.h"

namespace bellhop {
namespace {

class LevelCurrencyTest : public test::EconomyFixture {
protected:
    // The sizes must be set before Init. Hotel-2 starts from 30, Hotel-3 from 70, and anything
    // beyond the list from 120.
    LevelCurrency* MakeLevel() {
        LevelCurrency* made = Make<LevelCurrency>("UniqueLevel", 0);
        made->levelSize = {{"Hotel-1", 30}, {"Hotel-2", 40}, {"Hotel-3", 50}};
        return made;
    }
};

TEST_F(LevelCurrencyTest, CountsTheHotelsBeforeTheFurthestPlusItsLevel) {
    LevelCurrency* level = MakeLevel();
    level->Init(*host);
    EXPECT_EQ(level->LastPlayedHotelName(), "Hotel-1");
    EXPECT_EQ(level->Value(), 0);

    std::vector<int> heard;
    level->RegisterOnCurrencyChangeEvent(Action<int>(this, "heard", [&heard](int v) { heard.push_back(v); }));
    level->Add("Hotel-1", 30);
    level->Add("Hotel-2", 5);
    EXPECT_EQ(level->Value(), 35);
    EXPECT_EQ(level->LastPlayedHotelName(), "Hotel-2");

    // An earlier hotel records its progress but stays behind; a lower level never lowers an entry.
    level->Add("Hotel-1", 12);
    level->Add("Hotel-2", 3);
    EXPECT_EQ(level->Value(), 35);
    // Each Add is announced, even the last two, which leave the total at 30 + 5 = 35.
    EXPECT_EQ(heard, (std::vector<int>{30, 35, 35, 35}));
    EXPECT_EQ(level->PlayedLevelMap().at("Hotel-1"), 30);
    EXPECT_EQ(level->PlayedLevelMap().at("Hotel-2"), 5);
    EXPECT_EQ(store.GetString("UniqueLevel_Map", ""), R"({"Hotel-1":30,"Hotel-2":5})");
    EXPECT_EQ(store.GetString("UniqueLevel_HotelName", ""), "Hotel-2");
    // The total is derived, so nothing is saved under the plain key.
    EXPECT_FALSE(store.HasKey("UniqueLevel"));

    // A hotel is valid from the furthest one onwards, so Hotel-1 is now behind.
    EXPECT_FALSE(level->IsValidHotelName("Hotel-1"));
    EXPECT_TRUE(level->IsValidHotelName("Hotel-2"));
    EXPECT_TRUE(level->IsValidHotelName("Hotel-3"));
    // An unlisted name gets the length of the list as its index, which places it after every
    // listed hotel.
    EXPECT_EQ(level->GetHotelIndex("Hotel-9"), 3);

    // A new run reads the same progress back.
    CloseFor(TimeSpan::FromMinutes(1));
    LevelCurrency* next = MakeLevel();
    next->Init(*host);
    EXPECT_EQ(next->Value(), 35);
    EXPECT_EQ(next->LastPlayedHotelName(), "Hotel-2");
}

TEST_F(LevelCurrencyTest, AnUnlistedHotelCountsEveryListedOne) {
    LevelCurrency* level = MakeLevel();
    level->Init(*host);
    level->Add("Hotel-Beta", 2);
    EXPECT_EQ(level->LastPlayedHotelName(), "Hotel-Beta");
    EXPECT_EQ(level->Value(), 30 + 40 + 50 + 2);
}

TEST_F(LevelCurrencyTest, UnreadableProgressStartsFromNothing) {
    store.SetString("UniqueLevel_Map", R"({"Hotel-1": "five", "Hotel-2": 4})");
    store.SetString("UniqueLevel_HotelName", "Hotel-2");
    LogCapture cap;
    LevelCurrency* level = MakeLevel();
    level->Init(*host);
    // Only the bad entry is dropped: Hotel-1's 30 levels plus the readable 4.
    EXPECT_EQ(level->Value(), 34);
    EXPECT_TRUE(cap.Contains("UniqueLevel_Map"));
    EXPECT_EQ(store.GetString("UniqueLevel_Map.unreadable", ""), R"({"Hotel-1": "five", "Hotel-2": 4})");

    store.SetString("UniqueLevel_Map", "[1, 2");
    PlayerPrefsHelper::SetStore(&store);
    // Torn down before the second Init on the same object, which then reads the new text with cold
    // caches.
    level->Teardown();
    level->Init(*host);
    EXPECT_TRUE(level->PlayedLevelMap().empty());
    // The saved name is still Hotel-2, so Hotel-1 counts in full even though the map is empty.
    EXPECT_EQ(level->Value(), 30);
}

TEST_F(LevelCurrencyTest, SavedProgressOutsideAHotelsLevelsReadsAsTheNearestInside) {
    struct Case {
        const char* map;
        const char* furthest;
        int value;
        bool held;  // logged and kept aside
    };
    // Hotel-2's 40 levels are held to 0 through 39, on top of Hotel-1's 30. 4294967301 is 2^32 +
    // 5, which explains the 5 a narrowing cast would give.
    const Case cases[] = {
        {R"({"Hotel-2": 100000})", "Hotel-2", 30 + 39, true},  // its last level, not level 100001
        {R"({"Hotel-2": -7})", "Hotel-2", 30, true},
        {R"({"Hotel-2": 4294967301})", "Hotel-2", 30, true},  // no int: ignored, not 5
        {R"({"Hotel-1": 29, "Hotel-2": 39})", "Hotel-2", 30 + 39, false},
        // A hotel the asset does not list has no known end; the sum stops at the int limit.
        {R"({"Hotel-9": 2147483647})", "Hotel-9", std::numeric_limits<int>::max(), false},
        {"null", "Hotel-1", 0, true},
        {"[3]", "Hotel-1", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // Also clears the copy set aside by the case before, which would upset the check at the
        // end.
        store.DeleteAll();
        store.SetString("UniqueLevel_Map", c.map);
        store.SetString("UniqueLevel_HotelName", c.furthest);
        PlayerPrefsHelper::SetStore(&store);
        LogCapture cap;
        LevelCurrency* level = MakeLevel();
        level->Init(*host);
        EXPECT_EQ(level->Value(), c.value);
        // The space after the key keeps the longer "UniqueLevel_Map.unreadable" from being
        // counted.
        EXPECT_EQ(Occurrences(cap.Text(), "UniqueLevel_Map "), c.held ? 1u : 0u) << cap.Text();
        EXPECT_EQ(store.GetString("UniqueLevel_Map.unreadable", ""), c.held ? c.map : "");
        // Stops this currency from listening during the next case. The fixture tears it down again
        // at the end, so Teardown has to bear being repeated.
        level->Teardown();
    }
}

}  // namespace
}  // namespace bellhop
