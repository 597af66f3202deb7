// The level run end to end on a small hotel: fake guests report payments and
// the end of the guest list; the level manager decides, pays and stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/LevelFixture.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CustomerCharacterController.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"
#include "support/FailingStore.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

using test::LevelFixture;

// A typical run opens the hotel scene, shapes the current level, plays until the level timer runs,
// then reports payments and the end of the guest list. Outcomes are read from four places: the
// player's currencies, the store, the HUD values and the calls recorded by the fakes. Time moves
// only when a test steps the world in frames of 0.125 s, so delays are waited out explicitly.
// Level settings have to be changed after Open(), which loads them, and before Play(). Tests that
// run several cases build a new world for each, because SetUp() makes just one per test.
class LevelRunTest : public LevelFixture {};

// Matched as prefixes: "OnLevel" picks up both OnLevelWin and OnLevelLoss, and the other names
// match whatever arguments follow the colon.
const std::vector<std::string> kOutcomeCalls = {
    "OnLevel",           "ShowLevelComplete", "ShowObjectiveMessage", "HideObjectiveMessage", "ShowCustomerOverTimesUp",
    "ShowConstraintFail"};
// Expected in this order and with nothing in between. The last text is the same whether the guests
// or the clock ended the level.
const std::vector<std::string> kLossCalls = {"OnLevelLoss", "ShowObjectiveMessage:Objective's not Completed:coin.svg",
                                             "HideObjectiveMessage", "ShowCustomerOverTimesUp:Guests are over"};

// Runs each case on a cleared store and compares the balances, the save, the failed flag and the
// filtered call list with the row.
TEST_F(LevelRunTest, EachOutcomePaysStoresAndPresentsAsItShould) {
    struct Case {
        const char* name;
        // Takes the test as a parameter because the table's lambdas capture nothing.
        std::function<void(LevelRunTest&)> run;
        int coins;  // paid to the player
        // Measured from before Play(), which takes a life: 0 means the life came back, -1 that it
        // was lost, -2 that two starts each took one.
        int lives;  // change over the run
        bool saved;
        bool lastFailed;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"win: goal met, guests over",
         [](LevelRunTest& t) {
             t.Play();
             // Over the target of 100; the Coin multiplier of 0.5 turns 120 into the 60 coins
             // expected below.
             t.Pay(LevelType::Coin, 120);
             t.GuestsOver();
             t.Wait(LevelManager::WinScreenDelaySeconds);
         },
         60,
         0,
         true,
         false,
         {"OnLevelWin", "ShowLevelComplete"}},
        {"loss by time",
         [](LevelRunTest& t) {
             t.Play();
             t.Pay(LevelType::Coin, 50);
             // Long enough for the 90 s level and the loss presentation that follows it.
             t.Wait(100);
         },
         0, -1, false, true, kLossCalls},
        {"loss by guests",
         [](LevelRunTest& t) {
             t.Play();
             t.Pay(LevelType::Coin, 50);
             t.GuestsOver();
             t.Wait(100);  // the time running out later changes nothing
         },
         0, -1, false, true, kLossCalls},
        {"constraint broken",
         [](LevelRunTest& t) {
             // Switches the rule on for this level; it must be set before Play() starts the run.
             t.Level().noTrash = true;
             t.Play();
             // The goal is already met here, so the failure can only come from the broken
             // constraint. No coins are paid, since the level never reaches its end.
             t.Pay(LevelType::Coin, 120);
             t.LevelRun()->CheckConstraints(ConstraintIcon::NoTrash, nullptr);
             t.Wait(LevelManager::ObjectiveMessageSeconds);
             EXPECT_TRUE(t.gameplay->IsGameStarted) << "a broken constraint does not end the level";
         },
         0,
         -1,
         false,
         true,
         {"ShowObjectiveMessage:Don't Discard a single item until the \n end of the level!:no_trash.svg",
          "HideObjectiveMessage", "ShowConstraintFail:Item Thrown Away!"}},
        {"retry after a loss",
         [](LevelRunTest& t) {
             t.Play();
             t.Pay(LevelType::Coin, 50);
             t.GuestsOver();
             t.Wait(6);
             // Clears the run, then the boosters, and only then loads the same level again. The
             // second start takes a second life, and the outcome list still holds just the first
             // loss.
             t.levels->ResetLevel(false);
             t.boosters->ResetAllBooster();
             t.gameplay->LoadSameLevel();
             t.Wait(GameplayManager::RetryStartDelaySeconds);
             EXPECT_TRUE(t.gameplay->IsGameStarted);
             EXPECT_EQ(t.levels->GetConstraintValue(LevelType::Coin), 0);
             EXPECT_EQ(t.fakes.calls.Count("RemoveAllCustomer"), 1);
         },
         0, -2, false, true, kLossCalls},
        {"debug win",
         [](LevelRunTest& t) {
             t.levels->WinLevel();  // not in play yet: nothing
             t.Play();
             // No guest has paid anything, yet 50 coins are due: the level's full target of 100 at
             // 0.5.
             t.levels->WinLevel();
             t.Wait(LevelManager::WinScreenDelaySeconds);
         },
         50,
         0,
         true,
         false,
         {"OnLevelWin", "ShowLevelComplete"}},
        {"debug loss",
         [](LevelRunTest& t) {
             t.Play();
             t.Pay(LevelType::Coin, 20);
             t.levels->LossLevel();
             t.Wait(6);
         },
         0, -1, false, true, kLossCalls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the store as well, so a win saved by one case cannot move the next one on to
        // level 1 or change its balances.
        NewWorld(true);
        Open();
        // Read before the run starts, so that the life taken at the start is part of the
        // difference.
        const int coins = Coins();
        const int lives = Lives();
        c.run(*this);
        EXPECT_EQ(Coins() - coins, c.coins);
        EXPECT_EQ(Lives() - lives, c.lives);
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_EQ(levels->IsLastLevelFailed(), c.lastFailed);
        EXPECT_EQ(fakes.calls.Only(kOutcomeCalls), c.calls);
        // Only a saved win moves the hotel on, from level 0 to level 1; after a loss the same
        // level is still due.
        EXPECT_EQ(gameplay->GetHotelDataConfig()->levelIndex, c.saved ? 1 : 0);
    }
}

TEST_F(LevelRunTest, TimeRunningOutWithTheGoalExactlyMetIsAWin) {
    Open();
    Play();
    // Exactly the target, with no end of guests reported: the clock alone ends the level, and
    // equality must count as met.
    Pay(LevelType::Coin, 100);
    Wait(90);
    EXPECT_EQ(fakes.calls.Only({"OnLevel"}), std::vector<std::string>{"OnLevelWin"});
    EXPECT_EQ(fakes.hud.timerTexts.back(), "0:00");
    EXPECT_TRUE(Saved());
}

TEST_F(LevelRunTest, ReachingTheGoalEarlyOnlyFillsTheHud) {
    Open();
    Play();
    Pay(LevelType::Coin, 60);
    Pay(LevelType::Coin, 60);
    // Stops the test here if an entry is missing, since the next lines index both.
    ASSERT_EQ(fakes.hud.targetValues.size(), 2u);
    // The first number is the fill, paid over target: 60 / 100 = 0.6, then 120 / 100 = 1.2. The
    // second is the running total.
    EXPECT_FLOAT_EQ(fakes.hud.targetValues[0].first, 0.6f);
    EXPECT_FLOAT_EQ(fakes.hud.targetValues[1].first, 1.2f) << "the fill may pass 1";
    EXPECT_EQ(fakes.hud.targetValues[1].second, 120);
    Wait(40);
    EXPECT_TRUE(gameplay->IsGameStarted) << "play goes on with the goal met";
    EXPECT_EQ(fakes.calls.Count("OnLevelWin"), 0);
    // 40 s off the 90 s clock; the extra frame that Wait() adds is too short to reach the next
    // second.
    EXPECT_EQ(fakes.hud.timerTexts.back(), "0:50");
    GuestsOver();
    // Checked without stepping a frame: the win is announced inside the guests' own report.
    EXPECT_EQ(fakes.calls.Count("OnLevelWin"), 1);
}

TEST_F(LevelRunTest, LikesAndSmilesBesideTheGoalShowOverTheGuestWhoGaveThem) {
    Open();
    Play();
    GameObject* guestObject = world->CreateObject("Guest-7");
    auto* guest = guestObject->AddComponent<CustomerCharacterController>();
    ILevelManager* level = LevelRun();
    ASSERT_NE(level, nullptr);
    // This overload names the guest, so the message can be shown over that guest's object.
    level->OnConstraintValueChange(guest, LevelType::Like, 1);
    level->OnConstraintValueChange(guest, LevelType::Smile, 1);
    level->OnConstraintValueChange(guest, LevelType::Coin, 10);  // the goal: its icon flies instead
    EXPECT_EQ(fakes.calls.Count("ShowLikeMessage:Guest-7"), 1);
    EXPECT_EQ(fakes.calls.Count("ShowSmileMessage:Guest-7"), 1);
    // Three reports but one HUD update: only the goal type, Coin here, moves the target display.
    EXPECT_EQ(fakes.hud.targetValues.size(), 1u);
}

TEST_F(LevelRunTest, HardLevelWithAConstraintPaysItsCountersBonusAndDouble) {
    Open();
    Level().noTrash = true;
    Level().levelDifficulty = LevelDifficulty::Hard;
    Play();
    Pay(LevelType::Coin, 135);
    Pay(LevelType::Like, 2);
    // 135 x 0.5 = 67.5, and the half coin is dropped.
    EXPECT_EQ(levels->GetConstraintReward(LevelType::Coin), 67);
    // Coins give 67, two likes at 5 give 10, and 50 is added on top: 127, doubled to 254.
    EXPECT_EQ(levels->LevelCoins(), (67 + 10 + 50) * 2);
    const int coins = Coins();
    GuestsOver();
    EXPECT_EQ(Coins() - coins, 254);
    // Authored multipliers are decimals: 0.29 x 100 must pay 29.
    LevelConstraint counter(LevelType::Smile, 0.29);
    counter.AddTargetValue(100);
    // As a double, 0.29 x 100 falls just below 29, so plain truncation would pay 28. Rounding to
    // the nearest is no answer either, as the 67.5 above must still pay 67.
    EXPECT_EQ(counter.GetReward(), 29);
}

TEST_F(LevelRunTest, AWinReportsItsAchievementsInOrder) {
    Open();
    Play();
    Pay(LevelType::Like, 3);
    Pay(LevelType::Smile, 2);
    Pay(LevelType::Coin, 100);
    GuestsOver();
    // The 3 and the 2 are the likes and smiles paid above. The whole list is compared, so a change
    // in the order of reports fails as well.
    EXPECT_EQ(fakes.calls.Only({"ReportAchievement"}),
              (std::vector<std::string>{"ReportAchievement:WarmWelcome:1", "ReportAchievement:Thrifty:1",
                                        "ReportAchievement:BestService:3", "ReportAchievement:HappyGuest:2",
                                        "ReportAchievement:WinningStreak:1", "ReportAchievement:UpTheAvenue:1",
                                        "ReportAchievement:Like:3"}));
}

TEST_F(LevelRunTest, TheClocksLastSecondsAreAnnouncedOnceEachTimeItRuns) {
    struct Case {
        int levelSeconds;
        int heardAt;  // seconds left when it is heard
    };
    // A normal level is heard at 10 s left. One of 8 s starts below that mark, so it is heard at
    // its first tick, with 7 s left.
    for (const Case& c : {Case{90, 10}, Case{8, 7}}) {
        SCOPED_TRACE(c.levelSeconds);
        NewWorld(true);
        Open();
        // The scene gives no sound for this, so the test names one that it can count.
        levels->timeRunningOutSFX = "Hurry";
        Level().levelTimeInSeconds = c.levelSeconds;
        Play();
        while (levels->RemainTime() > c.heardAt + 1) Step(1);
        EXPECT_EQ(fakes.calls.Count("PlayOneShot:Hurry"), 0);
        while (levels->RemainTime() > c.heardAt) Step(1);
        EXPECT_EQ(fakes.calls.Count("PlayOneShot:Hurry"), 1) << "as the clock shows " << c.heardAt << " s";
        // Runs the clock out and waits through the loss presentation, up to the point where extra
        // time can be bought.
        Wait(c.heardAt + LevelManager::LossPresentationDelaySeconds + LevelManager::ObjectiveMessageSeconds);
        EXPECT_EQ(fakes.calls.Count("PlayOneShot:Hurry"), 1) << "once, not every second";

        // The extra minute of a second chance runs the clock again, to its own last seconds.
        ASSERT_TRUE(levels->BuyExtraTimeAndCustomer());
        while (levels->RemainTime() > 10) Step(1);
        // The bought minute starts above 10 s, so the warning is due again when the clock comes
        // back down to 10.
        EXPECT_EQ(fakes.calls.Count("PlayOneShot:Hurry"), 2);
    }
}

TEST_F(LevelRunTest, TheExtraTimerAddsSixtySecondsToWhatWasLeft) {
    struct Case {
        const char* name;
        bool byGuests;
        int remainingAtEnd;
        const char* firstTick;
    };
    // In the second case 2.75 s pass after the clock shows 14 (two frames, then the 2.5 s delay).
    // Two whole seconds tick off, leaving 12; with the extra 60 that is 72, and the first tick
    // shows 1:11.
    for (const Case& c : {Case{"time over", false, 0, "0:59"}, Case{"guests over at 0:14.25", true, 12, "1:11"}}) {
        SCOPED_TRACE(c.name);
        // Clearing the store also resets the gems, so the purchase leaves the same 5 in both
        // cases.
        NewWorld(true);
        Open();
        Play();
        if (c.byGuests) {
            while (levels->RemainTime() > 14) Step(1);
            Step(2);
            GuestsOver();
            // The timer runs on through the 2.5 s before the failure presentation stops it.
            Wait(LevelManager::LossPresentationDelaySeconds);
        } else {
            Wait(90 + LevelManager::LossPresentationDelaySeconds);
        }
        ASSERT_FALSE(levels->IsTimerRunning());
        EXPECT_EQ(levels->RemainTime(), c.remainingAtEnd);
        Wait(LevelManager::ObjectiveMessageSeconds);
        ASSERT_EQ(fakes.calls.Count("ShowCustomerOverTimesUp:Guests are over"), 1);

        ASSERT_TRUE(levels->BuyExtraTimeAndCustomer());
        EXPECT_EQ(Gems(), 5);
        EXPECT_EQ(levels->RemainTime(), c.remainingAtEnd + 60);
        EXPECT_TRUE(gameplay->IsGameGoingOn());
        EXPECT_EQ(fakes.calls.Count("StartSendingExtraCustomer"), 1);
        // Eight frames of 0.125 s make exactly one second, hence one tick.
        Step(8);
        EXPECT_EQ(fakes.hud.timerTexts.back(), c.firstTick);
        // The same end check runs again at the next end.
        Pay(LevelType::Coin, 100);
        // The earlier failure must not stick: with the goal now met, this second end is a win.
        GuestsOver();
        EXPECT_EQ(fakes.calls.Count("OnLevelWin"), 1);
    }
}

TEST_F(LevelRunTest, AQuitLevelsTimerNeverEndsTheNextOne) {
    Open();
    Play();
    while (levels->RemainTime() > 2) Step(1);
    levels->ResetLevel(true);  // the quit screen, 2 s before time-out
    EXPECT_EQ(fakes.calls.Count("RemoveAllCustomer"), 1);
    EXPECT_FALSE(gameplay->IsGameStarted);
    gameplay->StartLevel();
    // Play() is not used here because it would step on until the new timer runs.
    fakes.screens.FinishLoading();
    // Longer than the 2 s the old timer had left, so a leftover timer would fire now, but shorter
    // than the 3 s before the new one starts.
    Wait(2.5);  // the goal presentation: the new level's full time stands still
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_EQ(fakes.calls.Only({"OnLevel"}), std::vector<std::string>{});
    EXPECT_EQ(levels->RemainTime(), 90);
    EXPECT_EQ(fakes.hud.timerTexts.back(), "1:30");
}

TEST_F(LevelRunTest, ExtraGuestsAreDrawnFromTheLevelsOwnAndWrapAround) {
    Open();
    // Three guests from a level of two: each must appear before either is repeated. Which one
    // comes twice is left to chance, so the check accepts 1 or 2 of the first; 0 or 3 would mean a
    // guest was skipped.
    const std::vector<CustomerConfig> extra = levels->GetExtraCustomer();
    ASSERT_EQ(extra.size(), 3u);
    int first = 0;
    for (const CustomerConfig& guest : extra) {
        ASSERT_TRUE(guest.checkinWaitInSeconds == 1 || guest.checkinWaitInSeconds == 2);
        if (guest.checkinWaitInSeconds == 1) ++first;
    }
    EXPECT_TRUE(first == 1 || first == 2) << "both guests, one of them twice";
    levels->extraCustomerCount = 0;
    EXPECT_TRUE(levels->GetExtraCustomer().empty());
}

TEST_F(LevelRunTest, LivesAreUntouchedDuringAnUnlimitedPeriod) {
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "loss");
        NewWorld(true);
        Open();
        Data()->Lives()->AddInfinite(3600);
        // Read after the unlimited period is added, so only the level's own effect is compared.
        const int lives = Lives();
        Play();
        // Without this payment the end of the guests is a loss, so one loop covers both outcomes.
        if (win) Pay(LevelType::Coin, 100);
        GuestsOver();
        Wait(6);
        EXPECT_EQ(Lives(), lives);
    }
}

TEST_F(LevelRunTest, AWinGivesBackOnlyALifeThatWasTaken) {
    for (int start : {0, 3}) {
        SCOPED_TRACE(start);
        NewWorld(true);
        Open();
        Data()->Lives()->SetValue(start);
        Play();
        // Starting at 3 leaves 2, and the win restores 3. Starting at 0 stays at 0, and a win that
        // always gave a life would wrongly end at 1.
        EXPECT_EQ(Lives(), std::max(start - 1, 0));
        Pay(LevelType::Coin, 100);
        GuestsOver();
        Wait(6);
        EXPECT_EQ(Lives(), start) << "a level started at 0 lives took none and gives none";
    }
}

TEST_F(LevelRunTest, AWonLevelIsStillWonAfterTheSaveFileIsReopened) {
    // Declared before the store, so it is destroyed after it and the database is closed before its
    // folder goes.
    test::TempFolder saveFolder;
    auto store = SqliteStore::Open(saveFolder.Root());
    ASSERT_NE(store, nullptr);
    PlayerPrefsHelper::SetStore(store.get());
    // Called without clearing, here and after the reopening; clearing the second time would wipe
    // the very save under test.
    NewWorld();
    Open();
    Play();
    Pay(LevelType::Coin, 100);
    GuestsOver();
    const int coins = Coins();

    // The order matters: the world goes first, then the helper is pointed at another store, and
    // only then is the database closed. The helper is given a raw pointer, which would otherwise
    // dangle.
    world.reset();
    PlayerPrefsHelper::SetStore(&env.store);
    store.reset();
    store = SqliteStore::Open(saveFolder.Root());
    ASSERT_NE(store, nullptr);
    PlayerPrefsHelper::SetStore(store.get());
    NewWorld();
    Open();
    EXPECT_EQ(gameplay->LevelIndex(), 1);
    EXPECT_EQ(gameplay->GetHotelDataConfig()->extraLevelIndex, 1);
    EXPECT_EQ(Coins(), coins);
    world.reset();
    // The local store dies with this test, so the helper must be back on the fixture's own store
    // by then.
    PlayerPrefsHelper::SetStore(&env.store);
}

// The disk fills up after any one of the win's writes: the save holds the
// whole win (coins, the life given back, the next level) or none of it.
TEST_F(LevelRunTest, AWinReachesTheSaveWholeOrNotAtAll) {
    // One snapshot of what the win changes in the store. Inside this test the name hides the
    // fixture's Saved().
    struct Saved {
        int coins, lives;
        std::string record;
        bool operator==(const Saved&) const = default;
    };
    std::optional<Saved> before, won;
    // The unlimited round must come first: it records the states before and after a complete win,
    // which the limited rounds are compared with.
    for (int room : {test::FailingStore::Unlimited, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(room);
        auto disk = std::make_unique<test::FailingStore>();
        PlayerPrefsHelper::SetStore(disk.get());
        NewWorld();
        Open();
        Data()->Lives()->SetValue(3);
        Play();
        Pay(LevelType::Coin, 100);
        // Reads the store beneath the failing layer, not the game's values in memory, which may
        // already show the win. A missing number reads as -1.
        auto read = [this, &disk] {
            return Saved{disk->inner.GetInt(Data()->Coin()->key, -1), disk->inner.GetInt(Data()->Lives()->key, -1),
                         disk->inner.GetString(kHotel, "")};
        };
        if (!before) before = read();
        // Every round must start from the same saved state, or comparing it with the first round's
        // snapshots would mean nothing.
        EXPECT_EQ(read(), *before);
        // Set only now, so that the setup and the life taken at the start are written in full and
        // the limit falls on the win's writes alone.
        disk->writesLeft = room;
        {
            LogCapture quiet;
            GuestsOver();
            Wait(6);
        }
        if (!won) {
            won = read();
            // If the complete win looked like the state before it, the either-or check in the
            // later rounds could not tell them apart.
            ASSERT_NE(won->coins, before->coins);
            ASSERT_NE(won->record, before->record);
        } else {
            EXPECT_TRUE(read() == *before || read() == *won) << "half a win saved: coins " << read().coins << ", lives "
                                                             << read().lives << ", record " << read().record;
        }
        // The disk is destroyed at the end of this round, so the world goes and the helper is
        // switched back first.
        world.reset();
        PlayerPrefsHelper::SetStore(&env.store);
    }
}

TEST_F(LevelRunTest, AGoalWithoutACounterIsALossAndIsLogged) {
    Open();
    Level().levelType = LevelType::Room;
    // Removed after loading and before Play(), so the level starts with a goal that nothing
    // counts.
    levels->levelConstraints.erase(LevelType::Room);
    // Starts capturing before Play(), because the first of the two messages is logged while the
    // level starts.
    LogCapture cap;
    Play();
    EXPECT_TRUE(cap.Contains("no counter for it"));
    Pay(LevelType::Room, 50);
    GuestsOver();
    // Paying 50 towards the missing counter must do no harm, and the end is still decided, as a
    // loss.
    EXPECT_EQ(fakes.calls.Only({"OnLevel"}), std::vector<std::string>{"OnLevelLoss"});
    EXPECT_TRUE(cap.Contains("ends without a counter for its goal Room"));
    EXPECT_FALSE(Saved());
}

TEST_F(LevelRunTest, LockedGoalTypesCountNothing) {
    Open();
    levels->constraintUnlockMapping[LevelType::Like] = 2;  // the player is at level 0
    // A type with no unlock entry at all must behave like one whose unlock level is not reached
    // yet.
    levels->constraintUnlockMapping.erase(LevelType::Smile);
    Play();
    Pay(LevelType::Like, 3);
    Pay(LevelType::Smile, 3);
    Pay(LevelType::Coin, 7);
    EXPECT_EQ(levels->GetConstraintValue(LevelType::Like), 0);
    EXPECT_EQ(levels->GetConstraintValue(LevelType::Smile), 0);
    // The unlocked type still counts, which shows that the zeros above come from the locks and not
    // from a run that ignores payments.
    EXPECT_EQ(levels->GetConstraintValue(LevelType::Coin), 7);
}

}  // namespace
}  // namespace bellhop
