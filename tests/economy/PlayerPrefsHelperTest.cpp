/*
 * Checks the preference helper from both sides, through its typed calls and directly in the store
 * beneath, covering caching, listeners, batched commits and the JSON text of dates, time spans,
 * lists and records. A write updates the cache, goes to the store and calls the key's listeners;
 * inside a batch the store part waits until the outermost batch ends or Commit is called.
 * Installing a store empties the caches, so the next read decodes what was saved. Store, caches
 * and listeners are shared by the process, which is why the tests undo their own changes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/PlayerPrefsHelper.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "support/FailingStore.h"

namespace bellhop {
namespace {

// The step of one character lets matches overlap, and no match gives 0.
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
        // SetStore replaces the installed store and empties the caches, so the old pointer has to
        // be read first.
        previous_ = PlayerPrefsHelper::Store();
        PlayerPrefsHelper::SetStore(&store);
    }
    void TearDown() override { PlayerPrefsHelper::SetStore(previous_); }

    MemoryStore store;

private:
    KeyValueStore* previous_ = nullptr;
};

// Reading an absent key puts its default in the cache, not in the store: the second read still
// gives 5 although it asks with 7. After the write both defaults are ignored.
TEST_F(PrefsTest, FirstReadCachesTheDefaultWithoutWritingIt) {
    EXPECT_EQ(PlayerPrefsHelper::GetInt("X", 5), 5);
    EXPECT_FALSE(store.HasKey("X"));
    EXPECT_EQ(PlayerPrefsHelper::GetInt("X", 7), 5);

    PlayerPrefsHelper::SetInt("X", 2);
    EXPECT_EQ(PlayerPrefsHelper::GetInt("X", 5), 2);
    EXPECT_EQ(PlayerPrefsHelper::GetInt("X", 7), 2);
    EXPECT_EQ(store.GetInt("X", 0), 2);
}

TEST_F(PrefsTest, StringAndFloatCacheAndWriteThrough) {
    EXPECT_EQ(PlayerPrefsHelper::GetString("S", "first"), "first");
    EXPECT_EQ(PlayerPrefsHelper::GetString("S", "second"), "first");
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("F", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("F", 9.0f), 1.5f);
    EXPECT_FALSE(store.HasKey("S"));
    EXPECT_FALSE(store.HasKey("F"));

    PlayerPrefsHelper::SetString("S", "saved");
    PlayerPrefsHelper::SetFloat("F", 0.25f);
    EXPECT_EQ(store.GetString("S", ""), "saved");
    EXPECT_FLOAT_EQ(store.GetFloat("F", 0.0f), 0.25f);
    EXPECT_EQ(PlayerPrefsHelper::GetString("S", "x"), "saved");
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("F", 0.0f), 0.25f);
}

// Works because neither key has been read before; an earlier read would have cached the default
// and hidden a value put directly in the store.
TEST_F(PrefsTest, ReadsWhatTheStoreAlreadyHolds) {
    store.SetInt("Coins", 1200);
    store.SetString("Hotel", "Hotel-3");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Coins", 0), 1200);
    EXPECT_EQ(PlayerPrefsHelper::GetString("Hotel", "Hotel-1"), "Hotel-3");
}

TEST_F(PrefsTest, SettingAStoreDropsTheCaches) {
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Swap", 5), 5);
    MemoryStore other;
    other.SetInt("Swap", 8);
    PlayerPrefsHelper::SetStore(&other);
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Swap", 5), 8);
    // The other store is a local, so the helper must let go of it before the test returns.
    PlayerPrefsHelper::SetStore(&store);
    // Asking with 6 tells a fresh default from the 5 cached at the start, since this store never
    // held the key.
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Swap", 6), 6);
}

// Booleans are integers in the store. The default covers an absent key; a stored 2 is neither
// absent nor 1, so it reads as false despite the default of true.
TEST_F(PrefsTest, BoolIsTrueOnlyForAStoredOne) {
    store.SetInt("Two", 2);
    EXPECT_FALSE(PlayerPrefsHelper::GetBool("Two", true));
    EXPECT_TRUE(PlayerPrefsHelper::GetBool("Absent", true));
    EXPECT_FALSE(PlayerPrefsHelper::GetBool("AbsentFalse", false));

    PlayerPrefsHelper::SetBool("Flag", true);
    EXPECT_EQ(store.GetInt("Flag", -1), 1);
    EXPECT_TRUE(PlayerPrefsHelper::GetBool("Flag", false));
    PlayerPrefsHelper::SetBool("Flag", false);
    EXPECT_EQ(store.GetInt("Flag", -1), 0);
    EXPECT_FALSE(PlayerPrefsHelper::GetBool("Flag", true));
}

TEST_F(PrefsTest, DeleteKeyRemovesEverywhereWithoutTellingListeners) {
    int calls = 0;
    // The lambda refers to a local counter while registrations last beyond the test, so the
    // listener is removed before returning.
    const PlayerPrefsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefsHelper::RegisterEvent("Del", listener);

    PlayerPrefsHelper::SetInt("Del", 4);
    PlayerPrefsHelper::SetString("Del", "text");
    PlayerPrefsHelper::SetFloat("Del", 2.0f);
    EXPECT_EQ(calls, 3);

    // Silent, unlike the three sets before it. Afterwards each typed read returns its new default,
    // so no cache still holds the key.
    PlayerPrefsHelper::DeleteKey("Del");
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(store.HasKey("Del"));
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Del", 9), 9);
    EXPECT_EQ(PlayerPrefsHelper::GetString("Del", "fresh"), "fresh");
    EXPECT_FLOAT_EQ(PlayerPrefsHelper::GetFloat("Del", 3.0f), 3.0f);

    PlayerPrefsHelper::RemoveEvent("Del", listener);
}

TEST_F(PrefsTest, DeleteAllEmptiesStoreAndCachesButKeepsListeners) {
    int calls = 0;
    const PlayerPrefsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefsHelper::RegisterEvent("All", listener);
    PlayerPrefsHelper::SetInt("All", 1);
    PlayerPrefsHelper::SetString("Other", "x");

    // Listeners are neither called nor dropped: the count stays at 1 here and the next write to
    // the key takes it to 2.
    PlayerPrefsHelper::DeleteAllKey();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(store.HasKey("All"));
    EXPECT_FALSE(store.HasKey("Other"));
    EXPECT_EQ(PlayerPrefsHelper::GetInt("All", 7), 7);
    EXPECT_EQ(PlayerPrefsHelper::GetString("Other", "gone"), "gone");

    PlayerPrefsHelper::SetInt("All", 2);
    EXPECT_EQ(calls, 2);
    PlayerPrefsHelper::RemoveEvent("All", listener);
}

TEST_F(PrefsTest, ListenersRunAfterTheValueIsSavedAndOnlyForTheirKey) {
    std::vector<int> seen;
    // Looks at the cache and the store during the call, so the two sixes show the order: save
    // first, then notify.
    const PlayerPrefsHelper::Listener listener(&seen, "seen", [this, &seen] {
        seen.push_back(PlayerPrefsHelper::GetInt("Watched", -1));
        seen.push_back(store.GetInt("Watched", -1));
    });
    PlayerPrefsHelper::RegisterEvent("Watched", listener);
    PlayerPrefsHelper::SetInt("Watched", 6);
    PlayerPrefsHelper::SetInt("NotWatched", 1);
    EXPECT_EQ(seen, (std::vector<int>{6, 6}));
    PlayerPrefsHelper::RemoveEvent("Watched", listener);
}

// Registrations are not merged. Counts run 2 for the first write, 2 + 1 = 3 after one removal, and
// stay at 3 once both are gone.
TEST_F(PrefsTest, DuplicateListenerRunsTwiceAndRemoveTakesOneOccurrence) {
    int calls = 0;
    const PlayerPrefsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefsHelper::RegisterEvent("Twice", listener);
    PlayerPrefsHelper::RegisterEvent("Twice", listener);

    PlayerPrefsHelper::SetInt("Twice", 1);
    EXPECT_EQ(calls, 2);

    PlayerPrefsHelper::RemoveEvent("Twice", listener);
    PlayerPrefsHelper::SetInt("Twice", 2);
    EXPECT_EQ(calls, 3);

    PlayerPrefsHelper::RemoveEvent("Twice", listener);
    PlayerPrefsHelper::RemoveEvent("Twice", listener);  // nothing left: harmless
    PlayerPrefsHelper::RemoveEvent("NeverRegistered", listener);
    PlayerPrefsHelper::SetInt("Twice", 3);
    EXPECT_EQ(calls, 3);
}

TEST_F(PrefsTest, WalkPicksUpListenersAddedMeanwhileAndSkipsEmptyOnes) {
    std::vector<std::string> order;
    const PlayerPrefsHelper::Listener late(&order, "late", [&order] { order.push_back("late"); });
    bool added = false;
    const PlayerPrefsHelper::Listener first(&order, "first", [&] {
        order.push_back("first");
        // Registers the late listener on the first run alone; a later write would otherwise add it
        // again.
        if (!added) {
            added = true;
            PlayerPrefsHelper::RegisterEvent("Walk", late);
        }
    });
    // Placed first so that the walk has to step over it to reach the real listener.
    PlayerPrefsHelper::RegisterEvent("Walk", PlayerPrefsHelper::Listener());
    PlayerPrefsHelper::RegisterEvent("Walk", first);

    PlayerPrefsHelper::SetInt("Walk", 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));

    PlayerPrefsHelper::RemoveEvent("Walk", first);
    PlayerPrefsHelper::RemoveEvent("Walk", late);
    PlayerPrefsHelper::RemoveEvent("Walk", PlayerPrefsHelper::Listener());
}

// A batch reaches the store in one commit, however deep it nests, while the
// cache and the listeners hear each write at once; a batch the store refuses
// leaves the store as it was and the session's values in the cache.
TEST(PrefsBatchTest, WritesReachTheStoreTogetherAndListenersAtOnce) {
    KeyValueStore* previous = PlayerPrefsHelper::Store();
    test::FailingStore disk;
    PlayerPrefsHelper::SetStore(&disk);
    int heard = 0;
    const PlayerPrefsHelper::Listener listener(&heard, "count", [&heard] { ++heard; });
    PlayerPrefsHelper::RegisterEvent("BatchCoins", listener);

    // Outside a batch a write is a commit by itself, which gives the baseline of 1.
    PlayerPrefsHelper::SetInt("BatchCoins", 27);
    ASSERT_EQ(disk.commits, 1);
    {
        // Leaving the block commits whatever the batch has gathered; no explicit Commit is needed
        // here.
        PlayerPrefsHelper::Batch outer;
        PlayerPrefsHelper::SetInt("BatchCoins", 251);
        EXPECT_EQ(heard, 2) << "listeners do not wait for the commit";
        {
            PlayerPrefsHelper::Batch inner;  // e.g. the hotel record's own save inside the win
            PlayerPrefsHelper::SetString("BatchHotel", "level 3");
        }
        EXPECT_EQ(disk.commits, 1) << "the inner batch joined the outer one";
        EXPECT_EQ(PlayerPrefsHelper::GetInt("BatchCoins", 0), 251);
    }
    // Two keys were written, but the count rises by one, from 1 to 2.
    EXPECT_EQ(disk.commits, 2);
    EXPECT_EQ(disk.inner.GetString("BatchHotel", ""), "level 3");

    // Leaves room for one write while the batch below has two, so its commit fails and the first
    // write must not stay behind either.
    disk.writesLeft = 1;
    {
        LogCapture quiet;
        PlayerPrefsHelper::Batch batch;
        PlayerPrefsHelper::SetInt("BatchCoins", 351);
        PlayerPrefsHelper::SetString("BatchHotel", "level 4");
        EXPECT_FALSE(batch.Commit());
        // A refused batch is dropped rather than kept for another try, so there is nothing for
        // this call or the end of the block to write.
        EXPECT_TRUE(batch.Commit()) << "a second commit has nothing left to do";
    }
    // Disk and session now differ: the store still has 251 and level 3, while the cache gives 351.
    // The listener count is 3 for 27, 251 and 351, since the failed commit neither repeats nor
    // takes back a call.
    EXPECT_EQ(disk.inner.GetInt("BatchCoins", 0), 251);
    EXPECT_EQ(disk.inner.GetString("BatchHotel", ""), "level 3");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("BatchCoins", 0), 351);
    EXPECT_EQ(heard, 3);

    PlayerPrefsHelper::RemoveEvent("BatchCoins", listener);
    PlayerPrefsHelper::SetStore(previous);
}

TEST(PrefsWithoutStoreTest, ReadsDefaultsWritesCacheAndSaysSoOnce) {
    KeyValueStore* previous = PlayerPrefsHelper::Store();
    LogCapture cap;
    // With no store the cache carries everything: the written 4 is read back, and deleting the key
    // brings the default 8.
    PlayerPrefsHelper::SetStore(nullptr);

    int calls = 0;
    const PlayerPrefsHelper::Listener listener(&calls, "count", [&calls] { ++calls; });
    PlayerPrefsHelper::RegisterEvent("Loose", listener);
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Loose", 3), 3);
    PlayerPrefsHelper::SetInt("Loose", 4);
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Loose", 0), 4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PlayerPrefsHelper::GetString("LooseText", "d"), "d");
    PlayerPrefsHelper::DeleteKey("Loose");
    EXPECT_EQ(PlayerPrefsHelper::GetInt("Loose", 8), 8);
    EXPECT_EQ(CountOf(cap.Text(), "no store"), 1u);

    PlayerPrefsHelper::RemoveEvent("Loose", listener);
    PlayerPrefsHelper::SetStore(previous);
}

// Local time pinned to UTC+02:00 so the stored offset is known.
class EncodingTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // A fixed two hours for any instant keeps the expected text independent of the machine's
        // time zone.
        DateTime::SetLocalOffsetProvider([](int64_t) { return TimeSpan(0, 2, 0, 0); });
    }
    void TearDown() override {
        DateTime::SetLocalOffsetProvider(nullptr);
        PrefsTest::TearDown();
    }
};

TEST_F(EncodingTest, DateTimesRoundTripInTheirDocumentedText) {
    // Adding 1234567 ticks of 100 ns gives a fraction of 0.1234567 s, which needs all seven
    // decimals.
    const DateTime local =
        DateTime::FromTicks(DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local).Ticks() + 1234567, DateTimeKind::Local);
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
        PlayerPrefsHelper::SetDateTime("When", c.value);
        EXPECT_EQ(store.GetString("When", ""), c.text);
        PlayerPrefsHelper::SetStore(&store);  // cold cache: read back from the store
        const DateTime back = PlayerPrefsHelper::GetDateTime("When", DateTime(1999, 1, 1));
        EXPECT_EQ(back, c.value);
        // A second comparison by text covers the offset as well as the date.
        EXPECT_EQ(back.ToRoundTripString(), c.value.ToRoundTripString());
    }
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("NeverSet", DateTime(1999, 1, 1)), DateTime(1999, 1, 1));
}

// 70 minutes carry over into 01:10:00, a day count gets its own part with a dot, and 15 ticks come
// out as 1.5 microseconds. Reading back with the largest span as default would expose a failed
// decode.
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
        PlayerPrefsHelper::SetTimeSpan("Span", c.value);
        EXPECT_EQ(store.GetString("Span", ""), c.text);
        PlayerPrefsHelper::SetStore(&store);
        EXPECT_EQ(PlayerPrefsHelper::GetTimeSpan("Span", TimeSpan::MaxValue()), c.value);
    }
    EXPECT_EQ(PlayerPrefsHelper::GetTimeSpan("NoSpan", TimeSpan(0, 0, 1, 0)), TimeSpan(0, 0, 1, 0));
}

TEST_F(EncodingTest, IntListsRoundTrip) {
    PlayerPrefsHelper::SetIntList("Offers", {3, 7});
    EXPECT_EQ(store.GetString("Offers", ""), "[3,7]");
    PlayerPrefsHelper::SetStore(&store);
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("Offers"), (std::vector<int>{3, 7}));

    // Stored as [], which is a value and not a gap, so the default {1} is not used.
    PlayerPrefsHelper::SetIntList("Offers", {});
    EXPECT_EQ(store.GetString("Offers", ""), "[]");
    EXPECT_TRUE(PlayerPrefsHelper::GetIntList("Offers", {1}).empty());

    EXPECT_EQ(PlayerPrefsHelper::GetIntList("NoOffers", {5}), (std::vector<int>{5}));
    EXPECT_TRUE(PlayerPrefsHelper::GetIntList("NoOffers2").empty());
}

TEST_F(EncodingTest, MapsAndRecordsKeepTheirShapeAndFieldOrder) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["12"] = 4;  // integer keys travel as strings
    // Inserted after "12" and stays there: ordered_json keeps insertion order and does not sort
    // keys as numbers.
    map["3"] = 1;
    PlayerPrefsHelper::SetJson("Achievements", map);
    EXPECT_EQ(store.GetString("Achievements", ""), "{\"12\":4,\"3\":1}");

    // Field order is the record's, not alphabetical.
    nlohmann::ordered_json record = {{"lastClaimDay", "2024-03-05T14:07:09"}, {"day", 2}, {"claimed", true}};
    PlayerPrefsHelper::SetJson("Daily", record);
    EXPECT_EQ(store.GetString("Daily", ""), "{\"lastClaimDay\":\"2024-03-05T14:07:09\",\"day\":2,\"claimed\":true}");

    PlayerPrefsHelper::SetStore(&store);
    EXPECT_EQ(PlayerPrefsHelper::GetJson("Achievements"), map);
    auto back = PlayerPrefsHelper::GetJson("Daily");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->dump(), record.dump());
    EXPECT_FALSE(PlayerPrefsHelper::GetJson("NoRecord").has_value());
}

// The texts fail at different stages: some are not JSON, some have the wrong type, and 4294967296,
// which is 2^32, does not fit a 32-bit int. A list is taken whole or not at all, so [1,"a"] gives
// {9} and not {1}.
TEST_F(EncodingTest, UnreadableTextGivesTheDefaultAndStaysInTheStore) {
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"BadDateNotJson", "yesterday"},   {"BadDateWrongForm", "\"5 March\""}, {"BadDateNumber", "42"},
        {"BadSpan", "\"ten minutes\""},    {"BadListElement", "[1,\"a\"]"},     {"BadListFraction", "[1.5]"},
        {"BadListTooBig", "[4294967296]"}, {"BadListObject", "{\"a\":1}"},      {"BadJson", "{\"day\":"},
    };
    for (const auto& c : cases) store.SetString(c.key, c.text);

    LogCapture cap;
    const DateTime fallbackDate(2001, 2, 3);
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("BadDateNotJson", fallbackDate), fallbackDate);
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("BadDateWrongForm", fallbackDate), fallbackDate);
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("BadDateNumber", fallbackDate), fallbackDate);
    EXPECT_EQ(PlayerPrefsHelper::GetTimeSpan("BadSpan", TimeSpan(0, 0, 5, 0)), TimeSpan(0, 0, 5, 0));
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("BadListElement", {9}), (std::vector<int>{9}));
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("BadListFraction", {9}), (std::vector<int>{9}));
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("BadListTooBig", {9}), (std::vector<int>{9}));
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("BadListObject", {9}), (std::vector<int>{9}));
    EXPECT_FALSE(PlayerPrefsHelper::GetJson("BadJson").has_value());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetString(c.key, ""), c.text);
        // Copied aside before the game's next write of the key can replace it.
        EXPECT_EQ(store.GetString(std::string(c.key) + ".unreadable", ""), c.text);
        // Matching the wording after the key keeps other log lines that name the key out of the
        // count.
        EXPECT_EQ(CountOf(cap.Text(), std::string(c.key) + " does not hold"), 1u);
    }

    // Asking again does not repeat the report; a fresh write clears it.
    cap.Clear();
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("BadListElement", {9}), (std::vector<int>{9}));
    EXPECT_FALSE(cap.Contains("BadListElement"));
    // A readable value is in place again, so the default {9} is no longer used.
    PlayerPrefsHelper::SetIntList("BadListElement", {1});
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("BadListElement", {9}), (std::vector<int>{1}));
}

TEST_F(EncodingTest, EmptyTextIsTheDefaultWithoutComplaint) {
    store.SetString("Empty", "");
    LogCapture cap;
    // Same default as for unreadable text, but the key must not show up in the log.
    EXPECT_EQ(PlayerPrefsHelper::GetDateTime("Empty", DateTime(2001, 2, 3)), DateTime(2001, 2, 3));
    EXPECT_EQ(PlayerPrefsHelper::GetIntList("Empty", {4}), (std::vector<int>{4}));
    EXPECT_FALSE(PlayerPrefsHelper::GetJson("Empty").has_value());
    EXPECT_FALSE(cap.Contains("Empty"));
}

}  // namespace
}  // namespace bellhop
