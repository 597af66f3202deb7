/*
 * Exercises a life counter with a cap of 5 that gains one life per 1800 s, during play, across a
 * closed game, after background time and after clock changes. A test seeds the saved value and
 * interval start, moves the clock, then calls Init, which catches up and starts the timer when
 * lives are missing. Results are read from the value, the timer state, the stored interval start
 * and the events that Listen collects. Listeners must be in place before the call whose first tick
 * is checked, because that tick is sent at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EconomyFixture.h"
#include "core/TimeManager.h"
#include "economy/CurrencyTimeBase.h"

namespace bellhop {
namespace {

// Lives as authored: cap 5, one life per 30 minutes.
class LivesTest : public test::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        lives = MakeLives();
    }

    CurrencyTimeBase* MakeLives() {
        CurrencyTimeBase* made = Make<CurrencyTimeBase>("Lives", 5);
        made->unitTimeUpdateInSeconds = 1800;
        return made;
    }

    // Listens before Init, as the map and HUD do.
    void Listen(CurrencyTimeBase* target) {
        target->RegisterTimerStartOrStop(Action<bool>(this, "startStop", [this](bool on) { startStop.push_back(on); }));
        target->RegisterTimerTick(Action<TimeSpan>(this, "tick", [this](TimeSpan left) { ticks.push_back(left); }));
        target->OnCurrencyEarn.RegisterEvent(Action<int>(this, "earn", [this](int n) { earned.push_back(n); }));
    }

    // Saved state of a previous run.
    void Saved(int value, DateTime intervalStart) {
        // Both keys belong together: Init takes the elapsed time from the start date and adds the
        // refill to the value.
        PlayerPrefsHelper::SetInt("Lives", value);
        StoreDate("Lives_Time", intervalStart);
    }

    // The next life arrives exactly `seconds` from now.
    void ExpectLifeAfter(CurrencyTimeBase* target, double seconds) {
        // Stops one frame short, then runs that frame, so the life is tied to a single frame. The
        // counter must be below the cap with its interval already running.
        const int before = target->Value();
        Run(seconds - kFrame);
        EXPECT_EQ(target->Value(), before) << "too early";
        Run(kFrame);
        EXPECT_EQ(target->Value(), before + 1) << "not after " << seconds << " s";
    }

    CurrencyTimeBase* lives = nullptr;
    std::vector<bool> startStop;
    std::vector<TimeSpan> ticks;
    std::vector<int> earned;
};

TEST_F(LivesTest, FirstRunIsFullWithoutATimerUntilALifeIsSpent) {
    Listen(lives);
    lives->Init(*host);
    EXPECT_EQ(lives->Value(), 5);
    EXPECT_FALSE(lives->IsTimerRunning());
    EXPECT_FALSE(store.HasKey("Lives_Time"));
    EXPECT_TRUE(startStop.empty());
    Run(10);
    EXPECT_FALSE(store.HasKey("Lives_Time"));

    // Going from 5 to 4 starts the timer: the interval start is stored as now, and a first tick
    // with the full 1800 s arrives before any frame runs.
    lives->Add(-1);
    EXPECT_EQ(lives->Value(), 4);
    EXPECT_TRUE(lives->IsTimerRunning());
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), TimeSpan::FromSeconds(1800));
    EXPECT_EQ(StoredDate("Lives_Time"), Now());
    EXPECT_EQ(startStop, std::vector<bool>{true});
}

TEST_F(LivesTest, RefillsForTheTimeTheGameWasClosed) {
    struct Case {
        double intervals;
        int lives;
        bool timer;
        TimeSpan remain;
        double intervalStartAfterMinutes;  // stored interval start, minutes after the close
        std::vector<int> earned;
    };
    // The second case is 45 minutes away: one whole interval makes 2 + 1 = 3 lives, the start
    // moves on by 30 minutes, and 1800 - 900 = 900 s remain. In the last, the start moves on by
    // all ten intervals, 300 minutes, though just three lives fit.
    const std::vector<Case> cases = {
        {0.0, 2, true, TimeSpan::FromSeconds(1800), 0, {}},
        {1.5, 3, true, TimeSpan::FromSeconds(900), 30, {1}},
        // Exactly the missing three: set to the cap, which is no earn.
        {3.0, 5, false, TimeSpan::Zero(), 90, {}},
        {10.0, 5, false, TimeSpan::Zero(), 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intervals);
        // Emptying the store is not enough; setting it again drops the helper's cached values of
        // the previous case.
        store.DeleteAll();
        PlayerPrefsHelper::SetStore(&store);
        const DateTime closed = Now();
        Saved(2, closed);
        CloseFor(TimeSpan::FromSeconds(c.intervals * 1800));

        CurrencyTimeBase* next = MakeLives();
        earned.clear();
        ticks.clear();
        Listen(next);
        next->Init(*host);
        EXPECT_EQ(next->Value(), c.lives);
        EXPECT_EQ(next->IsTimerRunning(), c.timer);
        EXPECT_EQ(ticks.empty(), !c.timer);
        if (c.timer && !ticks.empty()) {
            EXPECT_EQ(ticks.front(), c.remain);
        }
        EXPECT_EQ(StoredDate("Lives_Time"), closed.AddMinutes(c.intervalStartAfterMinutes));
        EXPECT_EQ(earned, c.earned);
        next->Teardown();
    }
}

// 75 minutes have gone by: two whole intervals give 2 + 2 = 4 lives and move the start to 10:50,
// so 15 of the next 30 minutes are used up.
TEST_F(LivesTest, ReopeningAtFivePastElevenAfterAnIntervalStartedAtTenToTen) {
    clock->Set(DateTime(2024, 6, 1, 10, 0, 0, DateTimeKind::Local));
    Saved(2, DateTime(2024, 6, 1, 9, 50, 0, DateTimeKind::Local));
    clock->Set(DateTime(2024, 6, 1, 11, 5, 0, DateTimeKind::Local));
    PlayerPrefsHelper::SetStore(&store);

    Listen(lives);
    lives->Init(*host);
    EXPECT_EQ(lives->Value(), 4);
    EXPECT_EQ(StoredDate("Lives_Time"), DateTime(2024, 6, 1, 10, 50, 0, DateTimeKind::Local));
    EXPECT_TRUE(lives->IsTimerRunning());
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), TimeSpan::FromSeconds(900));
    ExpectLifeAfter(lives, 900);
}

TEST_F(LivesTest, ClockMovedBackwardsRefillsNothingAndRunsAFullInterval) {
    for (TimeSpan back : {TimeSpan::FromMinutes(10), TimeSpan::FromHours(5)}) {
        SCOPED_TRACE(back.ToString());
        store.DeleteAll();
        PlayerPrefsHelper::SetStore(&store);
        Saved(2, Now());
        // A negative span leaves the stored start ahead of the clock. The wait is held to one
        // interval: 1800 s, not 1800 + 600 for the ten-minute step.
        CloseFor(-back);

        CurrencyTimeBase* next = MakeLives();
        earned.clear();
        ticks.clear();
        Listen(next);
        next->Init(*host);
        EXPECT_EQ(next->Value(), 2);
        EXPECT_TRUE(earned.empty());
        EXPECT_TRUE(next->IsTimerRunning());
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front(), TimeSpan::FromSeconds(1800));

        ExpectLifeAfter(next, 1800);
        // The next interval starts from the clock as it is now.
        EXPECT_EQ(StoredDate("Lives_Time"), Now());
        next->Teardown();
    }
}

TEST_F(LivesTest, TimerAddsALifeInRealTimeWhilePausedAndStopsAtTheCap) {
    Saved(4, Now() - TimeSpan::FromSeconds(1790));
    Listen(lives);
    lives->Init(*host);
    // Stops scaled game time, which must not hold up the timer.
    world->Time().timeScale = 0.0;

    Run(9.75);
    EXPECT_EQ(lives->Value(), 4);
    std::vector<TimeSpan> expectedTicks;
    // Ten seconds were left at Init, so the ticks run from 10 to 0, eleven in all; the zero tick
    // comes while the life is still a quarter second away.
    for (int s = 10; s >= 0; --s) expectedTicks.push_back(TimeSpan::FromSeconds(s));
    EXPECT_EQ(ticks, expectedTicks);

    Run(0.25);
    EXPECT_EQ(lives->Value(), 5);
    EXPECT_FALSE(lives->IsTimerRunning());
    EXPECT_EQ(earned, std::vector<int>{1});
    EXPECT_EQ(startStop, (std::vector<bool>{true, false}));

    Run(3 * 1800);
    EXPECT_EQ(lives->Value(), 5);
    EXPECT_EQ(earned.size(), 1u);
}

TEST_F(LivesTest, ALifeFromTheTimerBelowTheCapStartsTheNextInterval) {
    Saved(3, Now() - TimeSpan::FromSeconds(1790));
    lives->Init(*host);
    Run(10);
    EXPECT_EQ(lives->Value(), 4);
    EXPECT_TRUE(lives->IsTimerRunning());
    EXPECT_EQ(StoredDate("Lives_Time"), Now());
    ExpectLifeAfter(lives, 1800);
}

TEST_F(LivesTest, SpendingWhileTheTimerRunsKeepsIt) {
    lives->Init(*host);
    lives->Add(-1);
    const DateTime started = StoredDate("Lives_Time");
    Run(100);
    const TimeSpan left = lives->GetRemainTime();

    // A second spend must not restart the interval: 1800 - 100 = 1700 s are still to go.
    lives->Add(-1);
    EXPECT_EQ(lives->Value(), 3);
    EXPECT_EQ(lives->GetRemainTime(), left);
    EXPECT_EQ(StoredDate("Lives_Time"), started);
    ExpectLifeAfter(lives, 1700);
}

TEST_F(LivesTest, ReturnFromTheBackgroundCatchesUpWithOneTimer) {
    lives->Init(*host);
    lives->Add(-1);
    lives->Add(-1);
    lives->Add(-1);  // 2 lives, interval started now
    Run(100);

    // 2,500 s in the background: no frames ran meanwhile.
    Listen(lives);
    clock->Advance(TimeSpan::FromSeconds(2500));
    // This event triggers the catch-up. 100 + 2500 = 2600 s is one whole interval plus 800 s,
    // hence one life, a start 800 s ago and 1000 s left.
    world->WorldLocal<TimeEvents>().onTimePause.Invoke(TimeSpan::FromSeconds(2500));
    EXPECT_EQ(lives->Value(), 3);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), TimeSpan::FromSeconds(1000));
    EXPECT_EQ(StoredDate("Lives_Time"), Now() - TimeSpan::FromSeconds(800));

    ExpectLifeAfter(lives, 1000);
    // The timer that ran before the pause would have fired by now.
    Run(1000);
    // The old timer had 1700 s left and 2000 s of frames have run, so a leftover would show as a
    // fifth life; the new interval has used just 1000 of its 1800 s.
    EXPECT_EQ(lives->Value(), 4);
}

TEST_F(LivesTest, ReturnFromTheBackgroundFillingUpStopsTheTimer) {
    lives->Init(*host);
    lives->Add(-1);
    Listen(lives);
    clock->Advance(TimeSpan::FromHours(2));
    world->WorldLocal<TimeEvents>().onTimePause.Invoke(TimeSpan::FromHours(2));
    EXPECT_EQ(lives->Value(), 5);
    EXPECT_FALSE(lives->IsTimerRunning());
    ASSERT_FALSE(startStop.empty());
    EXPECT_FALSE(startStop.back());
    Run(1800);
    EXPECT_EQ(lives->Value(), 5);
}

TEST_F(LivesTest, PauseHoldsTheTimerAndResumeGoesOnFromWhatWasLeft) {
    lives->Init(*host);
    lives->Add(-1);
    Run(100);
    const TimeSpan left = lives->GetRemainTime();
    lives->PauseTimer();
    EXPECT_FALSE(lives->IsTimerRunning());
    lives->Add(-1);  // a change while paused does not start it
    EXPECT_FALSE(lives->IsTimerRunning());
    // Longer than the 1700 s that were left, so a timer still running would have added a life.
    Run(2000);
    EXPECT_EQ(lives->Value(), 3);

    Listen(lives);
    lives->ResumeTimer();
    EXPECT_TRUE(lives->IsTimerRunning());
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), left);
    ExpectLifeAfter(lives, left.TotalSeconds());
}

TEST_F(LivesTest, TeardownStopsTheTimerAndBothSubscriptions) {
    lives->Init(*host);
    lives->Add(-1);
    ASSERT_TRUE(lives->IsTimerRunning());
    // Built from the same object and method as the counter's own subscription, so Contains can
    // find it by equality.
    const Action<TimeSpan> resume = Action<TimeSpan>::Of(lives, &CurrencyTimeBase::OnTimeResume);
    ASSERT_TRUE(world->WorldLocal<TimeEvents>().onTimePause.Contains(resume));

    lives->Teardown();
    EXPECT_FALSE(lives->IsTimerRunning());
    EXPECT_FALSE(world->WorldLocal<TimeEvents>().onTimePause.Contains(resume));
    Run(1800);
    EXPECT_EQ(lives->Value(), 4);
    // Spending below the cap normally starts the timer; after Teardown the value change no longer
    // does.
    lives->Add(-1);
    EXPECT_FALSE(lives->IsTimerRunning());
}

TEST_F(LivesTest, UnreadableIntervalStartIsReportedOnceAndReadsAsNow) {
    PlayerPrefsHelper::SetInt("Lives", 2);
    // A valid JSON string, but no date. The interval then counts as starting now: no refill and a
    // full 1800 s.
    store.SetString("Lives_Time", "\"half past nine\"");
    PlayerPrefsHelper::SetStore(&store);
    LogCapture cap;
    Listen(lives);
    lives->Init(*host);
    EXPECT_EQ(lives->Value(), 2);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), TimeSpan::FromSeconds(1800));
    lives->Teardown();
    lives->Init(*host);
    EXPECT_EQ(Occurrences(cap.Text(), "Lives_Time does not"), 1u);
}

}  // namespace
}  // namespace bellhop
