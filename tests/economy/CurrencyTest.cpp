/*
 * Drives a stored balance and the timed infinite period kept beside it, and checks the
 * notifications, the values read back and the keys left in the store. Tests first fill the store
 * or attach listeners where they need to, then call Init, then change the balance or let game time
 * pass with Run. The store is shared with whatever currency is live on the same key, so a currency
 * is torn down before another is made for that key. Later tests put damaged or extreme data in the
 * save and check what is read, what is logged and how much time is left.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "platform/SqliteStore.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

// Change, earn and spend notifications share one list, so a test can check their order against
// each other; infinite ticks and period ends are kept apart and never disturb that list.
class CurrencyTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Made but not initialised: each test decides what the store holds and who is listening
        // before it calls Init.
        coins = Make<Currency>("Coins", 500);
    }

    // Records every notification of `target` as text, in the order it came.
    void Record(Currency* target) {
        target->RegisterOnCurrencyChangeEvent(
            Action<int>(this, "change", [this](int v) { events.push_back("change " + std::to_string(v)); }));
        target->OnCurrencyEarn.RegisterEvent(
            Action<int>(this, "earn", [this](int v) { events.push_back("earn " + std::to_string(v)); }));
        target->OnCurrencySpend.RegisterEvent(
            Action<int>(this, "spend", [this](int v) { events.push_back("spend " + std::to_string(v)); }));
        target->RegisterOnInfiniteValueChangeEvent(
            Action<TimeSpan>(this, "infinite", [this](TimeSpan left) { infiniteTicks.push_back(left); }));
        target->RegisterOnInfiniteOverEvent(Action<>(this, "over", [this] { ++overs; }));
    }

    Currency* coins = nullptr;
    std::vector<std::string> events;
    std::vector<TimeSpan> infiniteTicks;
    // Counts ended periods for every currency passed to Record, so a test that loops over cases
    // has to set it back to zero.
    int overs = 0;
};

TEST_F(CurrencyTest, AddTellsTheChangeListenersBeforeEarnOrSpend) {
    Record(coins);
    coins->Init(*host);
    EXPECT_EQ(coins->Value(), 500);

    // From 500 this gives 525, then -75 in the store, which listeners are told as 0. Add(0) starts
    // from that 0, not from -75, so it writes 0 back; it also counts as a spend of 0. Spend
    // amounts are reported without their sign.
    coins->Add(25);
    coins->Add(-600);  // the write is not clamped: callers check before spending
    coins->Add(0);
    // Whatever the store holds, a balance never reads below zero.
    EXPECT_EQ(events,
              (std::vector<std::string>{"change 525", "earn 25", "change 0", "spend 600", "change 0", "spend 0"}));
    EXPECT_EQ(store.GetInt("Coins", 0), 0) << "the Add(0) went on from the balance as read";
}

TEST_F(CurrencyTest, EveryWriteOfTheKeyReachesTheChangeListenersOnly) {
    Record(coins);
    coins->Init(*host);
    // Neither a direct set nor a write that bypasses the currency counts as earning or spending.
    // AddInfinite leaves the balance alone and so adds no event, while Delete drops the key, which
    // makes the balance read as its default of 500 again.
    coins->SetValue(7);
    PlayerPrefsHelper::SetInt("Coins", 9);  // e.g. restored from the cloud
    coins->AddInfinite(60);
    coins->Delete();
    EXPECT_EQ(events, (std::vector<std::string>{"change 7", "change 9", "change 500"}));
    EXPECT_FALSE(store.HasKey("Coins_Infinite"));
    EXPECT_FALSE(store.HasKey("Coins_Infinite_StartDate"));
}

TEST_F(CurrencyTest, ListenersAreAddedOnceAndRemovedOnlyIfPresent) {
    int calls = 0;
    const Action<int> listener(this, "count", [&calls](int) { ++calls; });
    coins->RegisterOnCurrencyChangeEvent(listener);
    coins->RegisterOnCurrencyChangeEvent(listener);
    // An action under another name is not the registered listener, so removing it must leave the
    // real one in place.
    coins->RemoveOnCurrencyChangeEvent(Action<int>(this, "other", [](int) {}));
    coins->Init(*host);
    coins->Add(1);
    EXPECT_EQ(calls, 1);
    coins->RemoveOnCurrencyChangeEvent(listener);
    // The second removal finds nothing and must do no harm.
    coins->RemoveOnCurrencyChangeEvent(listener);
    coins->Add(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(CurrencyTest, TeardownUnsubscribesAndClearsEarnAndSpend) {
    Record(coins);
    coins->Init(*host);
    coins->Init(*host);  // a second Init must not double the store subscription
    coins->Add(1);
    EXPECT_EQ(events, (std::vector<std::string>{"change 501", "earn 1"}));

    events.clear();
    coins->Teardown();
    EXPECT_EQ(coins->OnCurrencyEarn.Count(), 0u);
    EXPECT_EQ(coins->OnCurrencySpend.Count(), 0u);
    // After Teardown the currency can still write, taking 501 to 502, but nobody hears of it: its
    // store subscription is gone, and so are the earn and spend listeners.
    coins->Add(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(coins->Value(), 502);
}

TEST_F(CurrencyTest, GarbageUnderTheBalanceKeyReadsAsTheDefault) {
    // Text under a key that should hold a number. The first Add counts from the default and
    // replaces the text with 505.
    store.SetString("Coins", "lots");
    coins->Init(*host);
    EXPECT_EQ(coins->Value(), 500);
    coins->Add(5);
    EXPECT_EQ(store.GetInt("Coins", 0), 505);
}

TEST_F(CurrencyTest, InfinitePeriodsStackAndARestartContinuesFromTheStoredStart) {
    coins->Init(*host);
    coins->AddInfinite(1200);
    Run(600);
    ASSERT_EQ(coins->InfiniteTime(), TimeSpan::FromSeconds(600));

    const DateTime restarted = Now();
    // The new length is the time left plus the addition, 600 + 3600 = 4200 s, counted from now.
    // Storing 1200 + 3600 with the new start would give the 600 s already used back to the player.
    coins->AddInfinite(3600);
    EXPECT_EQ(coins->InfiniteTime(), TimeSpan::FromSeconds(4200));
    EXPECT_EQ(store.GetString("Coins_Infinite", ""), "\"01:10:00\"");
    EXPECT_EQ(StoredDate("Coins_Infinite_StartDate"), restarted);

    // The game closes and opens 1,000 s later.
    coins->Teardown();
    CloseFor(TimeSpan::FromSeconds(1000));
    Currency* next = Make<Currency>("Coins", 500);
    Record(next);
    next->Init(*host);
    EXPECT_TRUE(next->IsInfiniteOnGoing());
    // 4200 s less the 1000 s the game was closed; the stored start is left as it was.
    EXPECT_EQ(next->InfiniteTime(), TimeSpan::FromSeconds(3200));
    EXPECT_EQ(next->InfiniteStartDate(), restarted);

    // One second short of the end, so the last tick reports 1 s and the period is still open. The
    // next second ends it and removes both keys.
    Run(3199);
    EXPECT_EQ(overs, 0);
    EXPECT_EQ(infiniteTicks.back(), TimeSpan::FromSeconds(1));
    Run(1);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(next->IsInfiniteOnGoing());
    EXPECT_FALSE(next->IsInfiniteCountdownRunning());
    EXPECT_FALSE(store.HasKey("Coins_Infinite"));
    EXPECT_FALSE(store.HasKey("Coins_Infinite_StartDate"));
}

TEST_F(CurrencyTest, CountdownTicksOnGameTimeAgainstTheWallClockEnd) {
    Record(coins);
    coins->Init(*host);
    coins->AddInfinite(5);
    Run(2);
    EXPECT_EQ(infiniteTicks, (std::vector<TimeSpan>{TimeSpan::FromSeconds(4), TimeSpan::FromSeconds(3)}));

    // Paused for 10 s: no ticks, but the end stays where it was on the clock.
    world->Time().timeScale = 0.0;
    Run(10);
    // By now 12 s have passed on the clock for a 5 s period, yet its end is not announced until a
    // tick comes. The first tick after the pause announces it, and the time left reads as zero,
    // not as -8 s.
    EXPECT_EQ(infiniteTicks.size(), 2u);
    EXPECT_EQ(overs, 0);
    world->Time().timeScale = 1.0;
    Run(1);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(coins->InfiniteTime(), TimeSpan::Zero());
}

TEST_F(CurrencyTest, PeriodThatEndedWhileClosedIsRemovedAndALaterOneCountsInFull) {
    // A 30 minute period that began an hour ago ended half an hour before Init. Init itself
    // announces the end, so the listeners have to be attached before it.
    PlayerPrefsHelper::SetTimeSpan("Coins_Infinite", TimeSpan::FromMinutes(30));
    StoreDate("Coins_Infinite_StartDate", Now() - TimeSpan::FromHours(1));
    Record(coins);
    coins->Init(*host);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(coins->IsInfiniteOnGoing());
    EXPECT_FALSE(store.HasKey("Coins_Infinite"));
    EXPECT_FALSE(store.HasKey("Coins_Infinite_StartDate"));

    // The half hour overdue is not carried into the next period.
    coins->AddInfinite(1800);
    EXPECT_EQ(coins->InfiniteTime(), TimeSpan::FromSeconds(1800));
    EXPECT_EQ(store.GetString("Coins_Infinite", ""), "\"00:30:00\"");
    Run(1799);
    EXPECT_EQ(overs, 1);
    Run(1);
    EXPECT_EQ(overs, 2);
}

TEST_F(CurrencyTest, UnreadableInfiniteKeysAreReportedOnceAndCountAsAbsent) {
    struct Case {
        const char* start;   // stored start text
        const char* length;  // stored length text
        // The key the log must name exactly once; a null pointer skips that check.
        const char* reported;
        int overs;  // an unreadable length is no length: the period is over at once
    };
    const Case cases[] = {
        {"\"soon\"", "\"00:30:00\"", "Coins_Infinite_StartDate", 0},
        {"", "\"00:30:00\"", nullptr, 0},
        {nullptr, "\"half an hour\"", "Coins_Infinite", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        store.DeleteAll();
        PlayerPrefsHelper::SetStore(&store);
        if (c.start != nullptr) {
            store.SetString("Coins_Infinite_StartDate", c.start);
        } else {
            // A null start in the table stands for a readable date one minute ago, which leaves
            // the length as the only bad value.
            StoreDate("Coins_Infinite_StartDate", Now() - TimeSpan::FromMinutes(1));
        }
        store.SetString("Coins_Infinite", c.length);
        PlayerPrefsHelper::SetStore(&store);
        overs = 0;

        Currency* next = Make<Currency>("Coins", 500);
        Record(next);
        LogCapture cap;
        next->Init(*host);
        next->Teardown();
        // Initialising again reads the keys a second time, so a report made on every read would be
        // counted twice.
        next->Init(*host);
        EXPECT_FALSE(next->IsInfiniteOnGoing());
        EXPECT_EQ(overs, c.overs);
        if (c.reported != nullptr) {
            EXPECT_EQ(Occurrences(cap.Text(), std::string(c.reported) + " does not"), 1u);
        }
        // Bad leftovers must not eat into a new period: 60 s added are 60 s left.
        next->AddInfinite(60);
        EXPECT_EQ(next->InfiniteTime(), TimeSpan::FromSeconds(60));
        next->Teardown();
    }
}

// Balances edited in the save: never below zero, never so high that the game's additions saturate.
TEST_F(CurrencyTest, SavedBalancesOutsideTheirRangeReadAsTheNearestAndAreReportedOnce) {
    constexpr int Max = Currency::MaxBalance;
    constexpr int IntMin = std::numeric_limits<int>::min();
    constexpr int IntMax = std::numeric_limits<int>::max();
    struct Case {
        int stored;
        int read;
    };
    // Values on both sides of the range, its two ends, and one inside that must come back
    // unchanged.
    for (const Case c : {Case{-50, 0}, Case{IntMin, 0}, Case{Max + 1, Max}, Case{IntMax, Max}, Case{0, 0},
                         Case{Max, Max}, Case{251, 251}}) {
        SCOPED_TRACE(c.stored);
        store.SetInt("Coins", c.stored);
        store.SetInt("Lives", c.stored);
        PlayerPrefsHelper::SetStore(&store);
        Currency* balance = Make<Currency>("Coins", 500);
        CurrencyTimeBase* lives = Make<CurrencyTimeBase>("Lives", 5);
        LogCapture cap;
        balance->Init(*host);
        lives->Init(*host);
        EXPECT_EQ(balance->Value(), c.read);
        // Read twice on purpose: the out-of-range report must still appear only once in the log.
        EXPECT_EQ(balance->Value(), c.read);
        EXPECT_EQ(lives->Value(), c.read);
        EXPECT_EQ(lives->IsTimerRunning(), c.read < 5) << "a life short of the cap refills";
        EXPECT_EQ(Occurrences(cap.Text(), "Coins holds"), c.read != c.stored ? 1u : 0u) << cap.Text();
        EXPECT_EQ(store.GetInt("Coins", 0), c.stored) << "reading writes nothing";

        balance->Add(10);
        // The addition starts from the corrected value: a stored -50 reads as 0 and becomes 10,
        // not -40. At the top the store then holds Max + 10, as the write itself is not limited.
        EXPECT_EQ(store.GetInt("Coins", 0), c.read + 10);
        balance->Teardown();
        lives->Teardown();
    }
}

// The save as the game keeps it on disk, edited to 2^32 + 5 coins.
TEST_F(CurrencyTest, A64BitBalanceInTheSaveFileIsNotCutTo32Bits) {
    test::TempFolder folder;
    {
        auto file = SqliteStore::Open(folder.Root());
        ASSERT_NE(file, nullptr);
        // Creates the row that the UPDATE below changes. The block then closes this store before
        // the file is edited directly.
        ASSERT_TRUE(file->SetInt("Coins", 251));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Root() / "save.db").c_str(), &db), SQLITE_OK);
    // Written in plain SQL because SetInt takes an int. The low 32 bits of this number are 5,
    // which is what a careless narrowing would show as the balance.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET ival = 4294967301 WHERE key = 'Coins'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto file = SqliteStore::Open(folder.Root());
    ASSERT_NE(file, nullptr);
    PlayerPrefsHelper::SetStore(file.get());
    LogCapture cap;
    coins->Init(*host);
    EXPECT_EQ(coins->Value(), 500) << "unreadable: the default, not 5";
    EXPECT_EQ(Occurrences(cap.Text(), "Coins does not hold an int"), 1u) << cap.Text();
    coins->Teardown();
    // The helper must point back at the fixture's store before the local file store is destroyed
    // at the end of the test.
    PlayerPrefsHelper::SetStore(&store);
}

TEST_F(CurrencyTest, SavedInfinitePeriodsNeverRunLongerThanTheyAre) {
    struct Case {
        const char* length;
        TimeSpan startAgo;  // negative: a start after now
        TimeSpan left;
    };
    // In turn: an ordinary period with 10 of its 60 minutes used; a start in the future, which
    // gives the full hour and not ten years more; a huge length, cut to the longest allowed; and a
    // negative length, which leaves nothing.
    const Case cases[] = {
        {"\"01:00:00\"", TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(50)},
        {"\"01:00:00\"", -TimeSpan::FromDays(3650), TimeSpan::FromHours(1)},  // started ten years from now
        {"\"10675199.00:00:00\"", TimeSpan::Zero(), TimeSpan::FromDays(Currency::MaxInfiniteDays)},
        {"\"-01:00:00\"", TimeSpan::Zero(), TimeSpan::Zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        store.DeleteAll();
        PlayerPrefsHelper::SetStore(&store);
        // Subtracting a negative startAgo puts the stored start after now.
        StoreDate("Coins_Infinite_StartDate", Now() - c.startAgo);
        store.SetString("Coins_Infinite", c.length);
        PlayerPrefsHelper::SetStore(&store);
        Currency* next = Make<Currency>("Coins", 500);
        next->Init(*host);
        EXPECT_EQ(next->InfiniteTime(), c.left);
        next->Teardown();
    }
}

}  // namespace
}  // namespace bellhop
