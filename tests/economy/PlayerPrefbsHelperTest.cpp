/*
 * Pins down the static preference helper as a typed cache in front of a key-value store, with
 * listeners per key and JSON text for dates, time spans, lists and records. Tests write through
 * the helper and look at the store directly, or the reverse, to tell cached values from saved
 * ones. Setting the same store again empties the caches, which is how a test forces the next read
 * to decode the stored text. The helper's state is shared by the whole process, so the previous
 * store is put back after each test.
 */
#include "economy/PlayerPrefbsHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryStore.h"

namespace bellhop {
namespace {

// Resumes one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t CountOf(const std::string& text, const std::string& fragment) {
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// Each test gets an empty store and cold caches. Listeners are process-wide,
// so every test uses keys of its own and removes what it registers.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can reinstate it; setting the test's own store is also what makes
        // the caches cold.
        previous_ = PlayerPrefbsHelper::Store();
        PlayerPrefbsHelper::SetStore(&store);
    }
    void TearDown() override { PlayerPrefbsHelper::SetStore(previous_); }

    MemoryStore store;

private:
    KeyValueStore* previous_ = nullptr;
};

// The first read of an absent key caches its default, so 5 wins over the later 7 until a write
// replaces it. The store shows that reading alone saves nothing.
TEST_F(PrefsTest, FirstReadCachesTheDefaultWithoutWritingIt) {
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("X", 5), 5);
    EXPECT_FALSE(store.HasKey("X"));
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("X", 7), 5);

    PlayerPrefbsHelper::SetInt("X", 2);
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("X", 5), 2);
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("X", 7), 2);
    EXPECT_EQ(store.GetInt("X", 0), 2);
}

TEST_F(PrefsTest, StringAndFloatCacheAndWriteThrough) {
    EXPECT_EQ(PlayerPrefbsHelper::GetString("S", "first"), "first");
    EXPECT_EQ(PlayerPrefbsHelper::GetString("S", "second"), "first");
    EXPECT_FLOAT_EQ(PlayerPrefbsHelper::GetFloat("F", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(PlayerPrefbsHelper::GetFloat("F", 9.0f), 1.5f);
    EXPECT_FALSE(store.HasKey("S"));
    EXPECT_FALSE(store.HasKey("F"));

    PlayerPrefbsHelper::SetString("S", "saved");
    PlayerPrefbsHelper::SetFloat("F", 0.25f);
    EXPECT_EQ(store.GetString("S", ""), "saved");
    EXPECT_FLOAT_EQ(store.GetFloat("F", 0.0f), 0.25f);
    EXPECT_EQ(PlayerPrefbsHelper::GetString("S", "x"), "saved");
    EXPECT_FLOAT_EQ(PlayerPrefbsHelper::GetFloat("F", 0.0f), 0.25f);
}

// The values go in without passing through the helper, before the first read of either key; a read
// made earlier would have cached its default instead.
TEST_F(PrefsTest, ReadsWhatTheStoreAlreadyHolds) {
    store.SetInt("Coins", 1200);
    store.SetString("Hotel", "Hotel-3");
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Coins", 0), 1200);
    EXPECT_EQ(PlayerPrefbsHelper::GetString("Hotel", "Hotel-1"), "Hotel-3");
}

// The cached 5 must not hide the 8 in the second store. Back on the first store, which never got a
// value, the new default 6 shows that the old 5 is gone as well.
TEST_F(PrefsTest, SettingAStoreDropsTheCaches) {
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Swap", 5), 5);
    MemoryStore other;
    other.SetInt("Swap", 8);
    PlayerPrefbsHelper::SetStore(&other);
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Swap", 5), 8);
    // Has to happen before the second store goes out of scope, or the helper would hold a dangling
    // pointer.
    PlayerPrefbsHelper::SetStore(&store);
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Swap", 6), 6);
}

// A stored 2 reads as false even with a default of true, because the default applies to an absent
// key and just 1 counts as true. Writes use 1 and 0.
TEST_F(PrefsTest, BoolIsTrueOnlyForAStoredOne) {
    store.SetInt("Two", 2);
    EXPECT_FALSE(PlayerPrefbsHelper::GetBool("Two", true));
    EXPECT_TRUE(PlayerPrefbsHelper::GetBool("Absent", true));
    EXPECT_FALSE(PlayerPrefbsHelper::GetBool("AbsentFalse", false));

    PlayerPrefbsHelper::SetBool("Flag", true);
    EXPECT_EQ(store.GetInt("Flag", -1), 1);
    EXPECT_TRUE(PlayerPrefbsHelper::GetBool("Flag", false));
    PlayerPrefbsHelper::SetBool("Flag", false);
    EXPECT_EQ(store.GetInt("Flag", -1), 0);
    EXPECT_FALSE(PlayerPrefbsHelper::GetBool("Flag", true));
}

TEST_F(PrefsTest, DeleteKeyRemovesEverywhereWithoutTellingListeners) {
    int calls = 0;
    const PlayerPrefbsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    // The registration outlives the test unless removed, and the lambda holds a reference to the
    // local counter, hence the RemoveEvent at the end.
    PlayerPrefbsHelper::RegisterEvent("Del", listener);

    PlayerPrefbsHelper::SetInt("Del", 4);
    PlayerPrefbsHelper::SetString("Del", "text");
    PlayerPrefbsHelper::SetFloat("Del", 2.0f);
    EXPECT_EQ(calls, 3);

    // One delete has to clear the integer, string and float caches together: each read below gets
    // its new default instead of 4, "text" or 2.
    PlayerPrefbsHelper::DeleteKey("Del");
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(store.HasKey("Del"));
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Del", 9), 9);
    EXPECT_EQ(PlayerPrefbsHelper::GetString("Del", "fresh"), "fresh");
    EXPECT_FLOAT_EQ(PlayerPrefbsHelper::GetFloat("Del", 3.0f), 3.0f);

    PlayerPrefbsHelper::RemoveEvent("Del", listener);
}

TEST_F(PrefsTest, DeleteAllEmptiesStoreAndCachesButKeepsListeners) {
    int calls = 0;
    const PlayerPrefbsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefbsHelper::RegisterEvent("All", listener);
    PlayerPrefbsHelper::SetInt("All", 1);
    PlayerPrefbsHelper::SetString("Other", "x");

    // Raises no call of its own, so the count stays at 1; the registration survives it, and the
    // next write makes 2.
    PlayerPrefbsHelper::DeleteAllkey();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(store.HasKey("All"));
    EXPECT_FALSE(store.HasKey("Other"));
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("All", 7), 7);
    EXPECT_EQ(PlayerPrefbsHelper::GetString("Other", "gone"), "gone");

    PlayerPrefbsHelper::SetInt("All", 2);
    EXPECT_EQ(calls, 2);
    PlayerPrefbsHelper::RemoveEvent("All", listener);
}

TEST_F(PrefsTest, ListenersRunAfterTheValueIsSavedAndOnlyForTheirKey) {
    std::vector<int> seen;
    // Reads both the cache and the store from inside the callback. Two sixes mean that both were
    // updated before the listener ran; the write to the other key adds nothing.
    const PlayerPrefbsHelper::Listener listener(&seen, "seen", [this, &seen] {
        seen.push_back(PlayerPrefbsHelper::GetInt("Watched", -1));
        seen.push_back(store.GetInt("Watched", -1));
    });
    PlayerPrefbsHelper::RegisterEvent("Watched", listener);
    PlayerPrefbsHelper::SetInt("Watched", 6);
    PlayerPrefbsHelper::SetInt("NotWatched", 1);
    EXPECT_EQ(seen, (std::vector<int>{6, 6}));
    PlayerPrefbsHelper::RemoveEvent("Watched", listener);
}

// Two registrations give 2 calls, one removal leaves a single call for the next write, 2 + 1 = 3,
// and after the second removal the count stands still.
TEST_F(PrefsTest, DuplicateListenerRunsTwiceAndRemoveTakesOneOccurrence) {
    int calls = 0;
    const PlayerPrefbsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefbsHelper::RegisterEvent("Twice", listener);
    PlayerPrefbsHelper::RegisterEvent("Twice", listener);

    PlayerPrefbsHelper::SetInt("Twice", 1);
    EXPECT_EQ(calls, 2);

    PlayerPrefbsHelper::RemoveEvent("Twice", listener);
    PlayerPrefbsHelper::SetInt("Twice", 2);
    EXPECT_EQ(calls, 3);

    PlayerPrefbsHelper::RemoveEvent("Twice", listener);
    PlayerPrefbsHelper::RemoveEvent("Twice", listener);  // nothing left: harmless
    PlayerPrefbsHelper::RemoveEvent("NeverRegistered", listener);
    PlayerPrefbsHelper::SetInt("Twice", 3);
    EXPECT_EQ(calls, 3);
}

TEST_F(PrefsTest, WalkPicksUpListenersAddedMeanwhileAndSkipsEmptyOnes) {
    std::vector<std::string> order;
    const PlayerPrefbsHelper::Listener late(&order, "late", [&order] { order.push_back("late"); });
    bool added = false;
    const PlayerPrefbsHelper::Listener first(&order, "first", [&] {
        order.push_back("first");
        // Without the flag each run of this listener would register the late one again.
        if (!added) {
            added = true;
            PlayerPrefbsHelper::RegisterEvent("Walk", late);
        }
    });
    PlayerPrefbsHelper::RegisterEvent("Walk", PlayerPrefbsHelper::Listener());
    PlayerPrefbsHelper::RegisterEvent("Walk", first);

    // The empty listener in front is passed over, and the walk reaches the entry appended while it
    // is under way, so "late" runs for this same write.
    PlayerPrefbsHelper::SetInt("Walk", 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));

    PlayerPrefbsHelper::RemoveEvent("Walk", first);
    PlayerPrefbsHelper::RemoveEvent("Walk", late);
    PlayerPrefbsHelper::RemoveEvent("Walk", PlayerPrefbsHelper::Listener());
}

// Not built on the fixture, as the helper must have no store here. Values then live in the cache
// alone: 4 is kept after the write and the listener still runs.
TEST(PrefsWithoutStoreTest, ReadsDefaultsWritesCacheAndSaysSoOnce) {
    KeyValueStore* previous = PlayerPrefbsHelper::Store();
    LogCapture cap;
    PlayerPrefbsHelper::SetStore(nullptr);

    int calls = 0;
    const PlayerPrefbsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefbsHelper::RegisterEvent("Loose", listener);
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Loose", 3), 3);
    PlayerPrefbsHelper::SetInt("Loose", 4);
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Loose", 0), 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PlayerPrefbsHelper::GetString("LooseText", "d"), "d");
    PlayerPrefbsHelper::DeleteKey("Loose");
    EXPECT_EQ(PlayerPrefbsHelper::GetInt("Loose", 8), 8);
    EXPECT_EQ(CountOf(cap.Text(), "no store"), 1u);

    PlayerPrefbsHelper::RemoveEvent("Loose", listener);
    PlayerPrefbsHelper::SetStore(previous);
}

// Local time pinned to UTC+02:00 so the stored offset is known.
class EncodingTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // Ignores its argument and gives two hours for every instant, so the expected text does
        // not depend on the machine's time zone.
        DateTime::SetLocalOffsetProvider([](int64_t) { return TimeSpan(0, 2, 0, 0); });
    }
    void TearDown() override {
        DateTime::SetLocalOffsetProvider(nullptr);
        PrefsTest::TearDown();
    }
};

TEST_F(EncodingTest, DateTimesRoundTripInTheirDocumentedText) {
    // 1234567 ticks of 100 ns are 0.1234567 s, which takes all seven decimals of the text.
    const DateTime local = DateTime::FromTicks(DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local).Ticks() + 1234567,
                                               DateTimeKind::Local);
    const struct {
        DateTime value;
        const char* text;
    } cases[] = {
        {local, "\"2024-03-05T14:07:09.1234567+02:00\""},
        {DateTime(2024, 3, 5, 14, 7, 9, 500, DateTimeKind::Local), "\"2024-03-05T14:07:09.5+02:00\""},
        {DateTime::MinValue(), "\"0001-01-01T00:00:00\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefbsHelper::SetDateTime("When", c.value);
        EXPECT_EQ(store.GetString("When", ""), c.text);
        PlayerPrefbsHelper::SetStore(&store);  // cold cache: read back from the store
        const DateTime back = PlayerPrefbsHelper::GetDateTime("When", DateTime(1999, 1, 1));
        EXPECT_EQ(back, c.value);
        // Also compares the written form, so a lost offset would show even if the dates compare
        // equal.
        EXPECT_EQ(back.ToRoundTripString(), c.value.ToRoundTripString());
    }
    EXPECT_EQ(PlayerPrefbsHelper::GetDateTime("NeverSet", DateTime(1999, 1, 1)), DateTime(1999, 1, 1));
}

// A day count goes in front with a dot, as in 2.03:04:05, and 15 ticks of 100 ns are 0.0000015 s.
// The default on reading back is the largest span, which none of the cases uses, so a failed
// decode would show.
TEST_F(EncodingTest, TimeSpansRoundTripInTheirDocumentedText) {
    const struct {
        TimeSpan value;
        const char* text;
    } cases[] = {
        {TimeSpan::FromMinutes(70), "\"01:10:00\""},
        {TimeSpan(2, 3, 4, 5), "\"2.03:04:05\""},
        {-TimeSpan(0, 0, 0, 30), "\"-00:00:30\""},
        {TimeSpan::FromTicks(15), "\"00:00:00.0000015\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefbsHelper::SetTimeSpan("Span", c.value);
        EXPECT_EQ(store.GetString("Span", ""), c.text);
        PlayerPrefbsHelper::SetStore(&store);
        EXPECT_EQ(PlayerPrefbsHelper::GetTimeSpan("Span", TimeSpan::MaxValue()), c.value);
    }
    EXPECT_EQ(PlayerPrefbsHelper::GetTimeSpan("NoSpan", TimeSpan(0, 0, 1, 0)), TimeSpan(0, 0, 1, 0));
}

TEST_F(EncodingTest, IntListsRoundTrip) {
    PlayerPrefbsHelper::SetIntList("Offers", {3, 7});
    EXPECT_EQ(store.GetString("Offers", ""), "[3,7]");
    PlayerPrefbsHelper::SetStore(&store);
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("Offers"), (std::vector<int>{3, 7}));

    // An empty list is a value of its own: it is stored as [] and wins over the default {1}.
    PlayerPrefbsHelper::SetIntList("Offers", {});
    EXPECT_EQ(store.GetString("Offers", ""), "[]");
    EXPECT_TRUE(PlayerPrefbsHelper::GetIntList("Offers", {1}).empty());

    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("NoOffers", {5}), (std::vector<int>{5}));
    EXPECT_TRUE(PlayerPrefbsHelper::GetIntList("NoOffers2").empty());
}

// ordered_json keeps the order of insertion, where the library's plain json sorts its keys;
// "claimed" would then come first in the record below.
TEST_F(EncodingTest, MapsAndRecordsKeepTheirShapeAndFieldOrder) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["12"] = 4;  // integer keys travel as strings
    map["3"] = 1;
    PlayerPrefbsHelper::SetJson("Achievements", map);
    EXPECT_EQ(store.GetString("Achievements", ""), "{\"12\":4,\"3\":1}");

    // Field order is the record's, not alphabetical.
    nlohmann::ordered_json record = {{"lastClaimDay", "2024-03-05T14:07:09"}, {"day", 2}, {"claimed", true}};
    PlayerPrefbsHelper::SetJson("Daily", record);
    EXPECT_EQ(store.GetString("Daily", ""), "{\"lastClaimDay\":\"2024-03-05T14:07:09\",\"day\":2,\"claimed\":true}");

    PlayerPrefbsHelper::SetStore(&store);
    EXPECT_EQ(PlayerPrefbsHelper::GetJson("Achievements"), map);
    auto back = PlayerPrefbsHelper::GetJson("Daily");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->dump(), record.dump());
    EXPECT_FALSE(PlayerPrefbsHelper::GetJson("NoRecord").has_value());
}

// One bad element rejects a whole list: [1,"a"] gives {9}, not {1}. The fraction is not rounded,
// and 4294967296 is 2^32, too big for a 32-bit int. The remaining texts are broken JSON, JSON of
// the wrong type or strings in the wrong form.
TEST_F(EncodingTest, UnreadableTextGivesTheDefaultAndStaysInTheStore) {
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"BadDateNotJson", "yesterday"},
        {"BadDateWrongForm", "\"5 March\""},
        {"BadDateNumber", "42"},
        {"BadSpan", "\"ten minutes\""},
        {"BadListElement", "[1,\"a\"]"},
        {"BadListFraction", "[1.5]"},
        {"BadListTooBig", "[4294967296]"},
        {"BadListObject", "{\"a\":1}"},
        {"BadJson", "{\"day\":"},
    };
    for (const auto& c : cases) store.SetString(c.key, c.text);

    LogCapture cap;
    const DateTime fallbackDate(2001, 2, 3);
    EXPECT_EQ(PlayerPrefbsHelper::GetDateTime("BadDateNotJson", fallbackDate), fallbackDate);
    EXPECT_EQ(PlayerPrefbsHelper::GetDateTime("BadDateWrongForm", fallbackDate), fallbackDate);
    EXPECT_EQ(PlayerPrefbsHelper::GetDateTime("BadDateNumber", fallbackDate), fallbackDate);
    EXPECT_EQ(PlayerPrefbsHelper::GetTimeSpan("BadSpan", TimeSpan(0, 0, 5, 0)), TimeSpan(0, 0, 5, 0));
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("BadListElement", {9}), (std::vector<int>{9}));
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("BadListFraction", {9}), (std::vector<int>{9}));
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("BadListTooBig", {9}), (std::vector<int>{9}));
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("BadListObject", {9}), (std::vector<int>{9}));
    EXPECT_FALSE(PlayerPrefbsHelper::GetJson("BadJson").has_value());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The default is handed out without replacing the text, and each key is named once in the
        // log.
        EXPECT_EQ(store.GetString(c.key, ""), c.text);
        EXPECT_EQ(CountOf(cap.Text(), c.key), 1u);
    }

    // Asking again does not repeat the report; a fresh write clears it.
    cap.Clear();
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("BadListElement", {9}), (std::vector<int>{9}));
    EXPECT_FALSE(cap.Contains("BadListElement"));
    PlayerPrefbsHelper::SetIntList("BadListElement", {1});
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("BadListElement", {9}), (std::vector<int>{1}));
}

// The default comes back as for unreadable text, but the log must not mention the key.
TEST_F(EncodingTest, EmptyTextIsTheDefaultWithoutComplaint) {
    store.SetString("Empty", "");
    LogCapture cap;
    EXPECT_EQ(PlayerPrefbsHelper::GetDateTime("Empty", DateTime(2001, 2, 3)), DateTime(2001, 2, 3));
    EXPECT_EQ(PlayerPrefbsHelper::GetIntList("Empty", {4}), (std::vector<int>{4}));
    EXPECT_FALSE(PlayerPrefbsHelper::GetJson("Empty").has_value());
    EXPECT_FALSE(cap.Contains("Empty"));
}

}  // namespace
}  // namespace bellhop
