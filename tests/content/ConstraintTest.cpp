// Level constraints: a forbidden event during play pauses the level, explains
// itself and offers the paid second chance; outside play nothing is forbidden.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LevelFixture.h"
#include "levelrun/ConstraintAdjuster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop {
namespace {

using test::LevelFixture;

// Observes whether a reported event was allowed to carry on: a test hands Pass() to Break() and
// reads passes afterwards, so a callback that was dropped shows as an unchanged count.
class ConstraintTest : public LevelFixture {
public:
    int passes = 0;
    // The callback holds a plain pointer to the fixture, so it must not be run after the test
    // object is gone.
    std::function<void()> Pass() {
        return [this] { ++passes; };
    }
    void Break(ConstraintIcon type, std::function<void()> onPass) const {
        LevelRun()->CheckConstraints(type, std::move(onPass));
    }
};

TEST_F(ConstraintTest, OnlyTheLevelsOwnConstraintInterruptsAndThenPlayFreezes) {
    Open();
    Level().noTrash = true;
    Play();
    Wait(10);
    // Neither of these two flags is set, so both callbacks have run by the time of the check and
    // passes goes from 0 to 2.
    Break(ConstraintIcon::NoOrder, Pass());
    Break(ConstraintIcon::NoRoom, Pass());
    EXPECT_EQ(passes, 2) << "the level forbids only throwing items away";
    EXPECT_FALSE(gameplay->IsGamePause);

    Break(ConstraintIcon::NoTrash, Pass());
    // The count stays at 2 because a forbidden event does not run its callback, neither here nor
    // later in the test.
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(gameplay->IsGamePause);
    EXPECT_EQ(Time::TimeScale(), 0.0);
    EXPECT_TRUE(gameplay->IsGameStarted);
    EXPECT_TRUE(levels->IsLastLevelFailed());
    EXPECT_FALSE(levels->IsTimerRunning());
    // The level already counts as failed but the loss is not announced, because the player may
    // still buy the second chance. That is also why IsGameStarted stays true above.
    EXPECT_EQ(fakes.calls.Count("OnLevelLoss"), 0);
    EXPECT_EQ(fakes.calls.Count("StopMagicWandAnimation"), 1);
    EXPECT_EQ(fakes.calls.Count("PlayOneShot:Lose"), 1);
    const int remaining = levels->RemainTime();
    EXPECT_EQ(remaining, 80);
    // The failure panel follows once the message has had its time. That wait must run on real
    // time, since the time scale is 0 here, and it takes nothing off the level's remaining 80
    // seconds.
    Wait(LevelManager::ObjectiveMessageSeconds);
    EXPECT_EQ(fakes.calls.Only({"ShowConstraintFail"}),
              std::vector<std::string>{"ShowConstraintFail:Item Thrown Away!"});
    EXPECT_EQ(levels->RemainTime(), remaining);
}

TEST_F(ConstraintTest, EachConstraintShowsItsOwnTextsAndPicture) {
    struct Case {
        ConstraintIcon type;
        // A pointer to member lets each row name the flag it switches on, so one loop can serve
        // all three constraints.
        bool LevelConfig::*flag;
        const char* title;
        const char* message;
        const char* icon;
    };
    const Case cases[] = {
        {ConstraintIcon::NoTrash, &LevelConfig::noTrash, "Item Thrown Away!",
         "Don't Discard a single item until the \n end of the level!", "no_trash.svg"},
        {ConstraintIcon::NoOrder, &LevelConfig::noOrder, "Order Skipped!",
         "Don't miss a single order until the \n end of the level!", "no_order.svg"},
        {ConstraintIcon::NoRoom, &LevelConfig::noRoom, "Guests are leaving!", "No Customer should leave without a Room",
         "no_room.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case needs a new world, because the exact lists compared below must hold the calls
        // of this case alone. The passes count belongs to the fixture and runs on through all
        // cases.
        NewWorld(true);
        Open();
        Level().*c.flag = true;
        Play();
        Break(c.type, Pass());
        Wait(LevelManager::ObjectiveMessageSeconds);
        EXPECT_EQ(fakes.calls.Only({"ShowObjectiveMessage", "ShowConstraintFail"}),
                  (std::vector<std::string>{std::string("ShowObjectiveMessage:") + c.message + ":" + c.icon,
                                            std::string("ShowConstraintFail:") + c.title}));
    }
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(LevelManager::FailureText(ConstraintCheck::NoRoom).title, std::string("Guests are leaving!"));
}

TEST_F(ConstraintTest, ASecondBreakDuringTheFirstMessageIsPartOfTheFirst) {
    Open();
    Level().noOrder = true;
    Play();
    Break(ConstraintIcon::NoOrder, Pass());
    // Time is frozen by now, so the steps move only the message forward and the second break
    // arrives while the first is still being explained.
    Step(8);  // 1 s of real time into the message
    Break(ConstraintIcon::NoOrder, Pass());
    // A full message length is waited from the second break on, so a second message or panel, had
    // one been started, would be in the list by now.
    Wait(LevelManager::ObjectiveMessageSeconds);
    EXPECT_EQ(passes, 0) << "neither break carries on as a missed order";
    EXPECT_EQ(fakes.calls.Only({"ShowObjectiveMessage", "ShowConstraintFail", "PlayOneShot:Lose"}),
              (std::vector<std::string>{
                  "ShowObjectiveMessage:Don't miss a single order until the \n end of the level!:no_order.svg",
                  "PlayOneShot:Lose", "ShowConstraintFail:Order Skipped!"}));
}

TEST_F(ConstraintTest, TheSecondChanceCostsTwentyGemsAndKeepsTheConstraint) {
    struct Case {
        int gems;
        bool bought;
        int gemsAfter;
    };
    // The cases sit around the price of 20: one gem short is refused and keeps all 19, the exact
    // sum leaves 0, and 21 leaves 1.
    for (const Case& c : {Case{19, false, 19}, Case{20, true, 0}, Case{21, true, 1}}) {
        SCOPED_TRACE(c.gems);
        NewWorld(true);
        Open();
        Level().noRoom = true;
        Play();
        Wait(5);
        Break(ConstraintIcon::NoRoom, Pass());
        Wait(LevelManager::ObjectiveMessageSeconds);
        // Set after the break and just before the purchase, so the balance the world starts with
        // plays no part.
        Data()->Gems()->SetValue(c.gems);
        EXPECT_EQ(levels->BuyConstraintSecondChance(), c.bought);
        EXPECT_EQ(Gems(), c.gemsAfter);
        EXPECT_EQ(gameplay->IsGamePause, !c.bought);
        // A refused purchase leaves the game paused, and the remaining steps need a level that
        // runs again.
        if (!c.bought) continue;
        EXPECT_EQ(Time::TimeScale(), 1.0);
        EXPECT_EQ(fakes.calls.Count("ResetAllCustomerTimer"), 1);
        EXPECT_FALSE(levels->IsTimerRunning()) << "the timer stays where the break stopped it";
        // Five seconds of play were used before the break, which leaves 85 of the level's 90.
        EXPECT_EQ(levels->RemainTime(), 85);
        Wait(5);
        Break(ConstraintIcon::NoRoom, Pass());
        // One message came from the first break and one from this one, so the bought chance did
        // not lift the constraint.
        EXPECT_EQ(fakes.calls.Count("ShowObjectiveMessage:No Customer should leave without a Room:no_room.svg"), 2);
        // Without a timer the level ends when the guests are over.
        Wait(LevelManager::ObjectiveMessageSeconds);
        // Sets exactly the price again, since the first purchase left only 0 or 1 gems.
        Data()->Gems()->SetValue(LevelManager::SecondChanceGems);
        ASSERT_TRUE(levels->BuyConstraintSecondChance());
        // The goal must be met before the guests are over, otherwise the level would end as a
        // loss.
        Pay(LevelType::Coin, 100);
        GuestsOver();
        EXPECT_EQ(fakes.calls.Count("OnLevelWin"), 1);
    }
    // The count is not reset between the cases, so this covers all five breaks: one in the refused
    // case and two in each bought one.
    EXPECT_EQ(passes, 0);
}

TEST_F(ConstraintTest, NothingIsForbiddenOnceTheLevelHasEnded) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "after a win" : "after a loss");
        NewWorld(true);
        Open();
        Level().noRoom = true;
        Level().noOrder = true;
        Play();
        // The payment alone decides the outcome: with it the goal is met when the guests are over,
        // without it the same call ends in a loss.
        if (won) Pay(LevelType::Coin, 100);
        GuestsOver();
        // The counter outlives NewWorld, so it starts again here for the check of exactly 2 in
        // each round.
        passes = 0;
        Step(4);  // a guest's patience runs out while the level closes
        Break(ConstraintIcon::NoRoom, Pass());
        // Long enough for the loss delay and its message to finish, so the second break is tried
        // after the closing sequence and the first one during it.
        Wait(LevelManager::LossPresentationDelaySeconds + LevelManager::ObjectiveMessageSeconds);
        Break(ConstraintIcon::NoOrder, Pass());
        EXPECT_EQ(passes, 2) << "the guests carry on as usual";
        EXPECT_EQ(fakes.calls.Only({"ShowConstraintFail"}).size(), 0u);
        EXPECT_EQ(levels->IsLastLevelFailed(), !won);
        if (won) {
            EXPECT_FALSE(gameplay->IsGamePause);
        }
        // After a loss the missed goal is explained once, and neither of the two breaks adds a
        // constraint panel to it.
        EXPECT_EQ(fakes.calls.Count("ShowObjectiveMessage:Objective's not Completed:coin.svg"), won ? 0 : 1);
    }
}

TEST_F(ConstraintTest, AWinWithAllThreeConstraintsPaysAHundredAndFiftyMore) {
    Open();
    Level().noTrash = Level().noOrder = Level().noRoom = true;
    Play();
    Pay(LevelType::Coin, 100);
    // Read after the payment, so the 100 coins earned in play stay out of the difference. What
    // remains is 50 for the win and 3 x 50 for the constraints, 200 in all.
    const int coins = Coins();
    GuestsOver();
    EXPECT_EQ(Coins() - coins, 50 + 150);
}

TEST_F(ConstraintTest, TheAdjusterShowsOnePicturePerConstraintInOrder) {
    Open();
    GameObject* holder = world->CreateObject("Adjuster");
    ConstraintAdjuster* adjuster = holder->AddComponent<ConstraintAdjuster>();
    adjuster->noTrashSprite = "t.svg";
    adjuster->noRoomSprite = "r.svg";
    adjuster->noOrderSprite = "o.svg";
    std::vector<Image*> slots;
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = world->CreateObject("Slot", holder);
        RectTransform* rect = slot->AddComponent<RectTransform>();
        // The slots start at x = 0, 40 and 80 with a size of 20, unlike the values checked at the
        // end, so the reset there is visible.
        rect->anchoredPosition = Vec2{40.0f * i, 5.0f};
        rect->sizeDelta = Vec2{20.0f, 20.0f};
        slots.push_back(slot->AddComponent<Image>());
        adjuster->constraintImages.emplace_back(slots.back());
    }
    Text* text = world->CreateObject("Coins", holder)->AddComponent<Text>();
    adjuster->coinCountText.Reset(text);

    LevelConfig all;
    all.noTrash = all.noRoom = all.noOrder = true;
    EXPECT_EQ(adjuster->SetDetail(all), 150);
    EXPECT_EQ(text->text, "150");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(slots[i]->Owner()->ActiveSelf());
    EXPECT_EQ(slots[0]->image, "t.svg");
    EXPECT_EQ(slots[1]->image, "r.svg");
    EXPECT_EQ(slots[2]->image, "o.svg");

    LevelConfig noOrder;
    noOrder.noOrder = true;
    EXPECT_EQ(adjuster->SetDetail(noOrder), 50);
    // Active constraints fill the slots from the front, so a lone noOrder takes slot 0 although it
    // was third before. The slots left over are switched off.
    EXPECT_EQ(slots[0]->image, "o.svg");
    EXPECT_FALSE(slots[1]->Owner()->ActiveSelf());
    EXPECT_FALSE(slots[2]->Owner()->ActiveSelf());
    // This slot was placed at (80, 5) with size 20 x 20, so SetDetail itself must have written the
    // origin and 80 x 80, even though the slot ends up hidden.
    const RectTransform* reset = slots[2]->Owner()->GetComponent<RectTransform>();
    EXPECT_EQ(reset->anchoredPosition, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(reset->sizeDelta, (Vec2{80.0f, 80.0f}));

    EXPECT_EQ(adjuster->SetDetail(LevelConfig{}), 0);
}

}  // namespace
}  // namespace bellhop
