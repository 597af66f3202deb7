// Boosters: the pre-level choice and its one deduction at play start, the two
// in-level boosters with their tap guard, the machine-time rule, buying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelFixture.h"
#include "core/Extension.h"
#include "economy/LevelCurrency.h"

namespace bellhop {
namespace {

using test::LevelFixture;

// Presses the booster buttons on an opened level and checks three things: the stock left, the
// active flags and the calls the fakes recorded. Pre-level buttons only toggle a choice, whose
// cost is taken when Play starts the level, while in-level buttons take stock at the tap itself.
// Every test calls Open first, and the in-level taps count only after Play. GoogleTest builds a
// new fixture object for each test, so each sets up the levels, stock and elapsed time it needs.
class BoosterTest : public LevelFixture {
public:
    // Looks the count up on every call instead of keeping it, so the same call before and after a
    // press shows what the press took.
    int Stock(BoosterType type) const { return BoosterStock(Data(), type)->Value(); }
};

TEST_F(BoosterTest, ChosenBoostersAreTakenOnceAtPlayStartAndDroppedOnRetry) {
    Open();
    boosters->ResetAllBooster();  // the level-start screen opens
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::DoubleCoin), BoosterManager::ChoiceResult::Toggled);
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::SuperBoot), BoosterManager::ChoiceResult::Toggled);
    EXPECT_EQ(Stock(BoosterType::DoubleCoin), 2) << "choosing takes nothing yet";
    Play();
    // One is taken from each chosen booster, 2 - 1 = 1, while the unchosen super machine keeps its
    // 2.
    EXPECT_EQ(Stock(BoosterType::DoubleCoin), 1);
    EXPECT_EQ(Stock(BoosterType::SuperBoot), 1);
    EXPECT_EQ(Stock(BoosterType::SuperMachine), 2);
    EXPECT_TRUE(boosters->IsDoubleCoinActive());
    EXPECT_TRUE(boosters->IsSuperBootActive());
    EXPECT_FALSE(boosters->IsSuperMachineActive());

    // Lost, bought more time, lost again: the boosters last the whole level and cost nothing more.
    GuestsOver();
    Wait(6);
    // Asserted because the second loss below means nothing unless the level really went on.
    ASSERT_TRUE(levels->BuyExtraTimeAndCustomer());
    EXPECT_TRUE(boosters->IsDoubleCoinActive());
    GuestsOver();
    Wait(6);
    // Still 1: a second deduction on resuming after the extra time would have left 0.
    EXPECT_EQ(Stock(BoosterType::DoubleCoin), 1);

    // The level-failed screen's retry.
    levels->ResetLevel(false);
    // Clearing the choice before the reload is what keeps the retry free, since play start charges
    // for whatever is still chosen.
    boosters->ResetAllBooster();
    gameplay->LoadSameLevel();
    // The retry starts play only after this delay, so the started flag is checked once it has
    // passed.
    Wait(GameplayManager::RetryStartDelaySeconds);
    ASSERT_TRUE(gameplay->IsGameStarted);
    EXPECT_FALSE(boosters->IsDoubleCoinActive());
    EXPECT_FALSE(boosters->IsSuperBootActive());
    EXPECT_EQ(Stock(BoosterType::DoubleCoin), 1);
    EXPECT_EQ(Stock(BoosterType::SuperBoot), 1);

    // Leaving for the map drops them too.
    boosters->OnBoosterButton(BoosterType::DoubleCoin);
    levels->ResetLevel(true);
    EXPECT_FALSE(boosters->IsDoubleCoinActive());
}

TEST_F(BoosterTest, PreLevelButtonsNeedTheUnlockLevelAndStock) {
    Open();
    // Super machine opens at overall level 3; the player is at 0.
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::SuperMachine), BoosterManager::ChoiceResult::Ignored);
    // Being free waives the stock but not the unlock level.
    EXPECT_EQ(boosters->OnFreeBoosterButton(BoosterType::SuperMachine), BoosterManager::ChoiceResult::Ignored);
    EXPECT_FALSE(boosters->IsSuperMachineActive());
    // Raises the overall level from 0 to exactly 3, which shows that reaching the unlock level is
    // enough.
    Data()->GetLevelCurrency()->Add(kHotel, 3);
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::SuperMachine), BoosterManager::ChoiceResult::Toggled);
    EXPECT_TRUE(boosters->IsSuperMachineActive());
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::SuperMachine), BoosterManager::ChoiceResult::Toggled);
    EXPECT_FALSE(boosters->IsSuperMachineActive());
    // A booster without an unlock entry is never offered.
    boosters->boosterUnlock.erase(BoosterType::SuperBoot);
    // A missing entry reads as locked, not as open from the start.
    EXPECT_FALSE(boosters->IsBoosterUnlock(BoosterType::SuperBoot));

    BoosterStock(Data(), BoosterType::DoubleCoin)->SetValue(0);
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::DoubleCoin), BoosterManager::ChoiceResult::PurchaseOpened);
    EXPECT_FALSE(boosters->IsDoubleCoinActive());
    // Comparing the whole filtered list also proves that the earlier presses on the super machine
    // opened no purchase.
    EXPECT_EQ(fakes.calls.Only({"ShowBoosterPurchase"}), std::vector<std::string>{"ShowBoosterPurchase:DoubleCoin"});

    // Chosen for free: in force, and nothing taken at play start.
    EXPECT_EQ(boosters->OnFreeBoosterButton(BoosterType::DoubleCoin), BoosterManager::ChoiceResult::Toggled);
    // The stock is still 0 here, so the free choice must survive play start without anything to
    // pay with.
    Play();
    EXPECT_TRUE(boosters->IsDoubleCoinActive());
    EXPECT_EQ(Stock(BoosterType::DoubleCoin), 0);
}

TEST_F(BoosterTest, ABoosterSwitchedOnForTheLevelSoundsAndSwitchedOffDoesNot) {
    Open();
    boosters->doubleCoinSFX = "Double";
    boosters->superBootSFX = "Boots";
    boosters->superMachineSFX = "Machine";
    // Super machine unlocks at level 3; below that its press would be ignored and the loop would
    // stop at the assertion.
    Data()->GetLevelCurrency()->Add(kHotel, 3);
    struct Case {
        BoosterType type;
        const char* sound;
        bool free;  // the free button, else the one that takes stock
    };
    // The sounds differ per booster, so a mixed-up one fails, and the last row sends the free
    // button through the same check.
    const Case cases[] = {{BoosterType::DoubleCoin, "PlayOneShot:Double", false},
                          {BoosterType::SuperBoot, "PlayOneShot:Boots", false},
                          {BoosterType::SuperMachine, "PlayOneShot:Machine", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        auto press = [this, &c] {
            return c.free ? boosters->OnFreeBoosterButton(c.type) : boosters->OnBoosterButton(c.type);
        };
        // Drops the previous case's calls, so the counts below belong to this booster alone.
        fakes.calls.Clear();
        ASSERT_EQ(press(), BoosterManager::ChoiceResult::Toggled);
        ASSERT_TRUE(boosters->IsBoosterActive(c.type));
        EXPECT_EQ(fakes.calls.Only({"PlayOneShot"}), std::vector<std::string>{c.sound});
        ASSERT_EQ(press(), BoosterManager::ChoiceResult::Toggled);
        // The count covers both presses, so 1 means that only the first made a sound.
        EXPECT_EQ(fakes.calls.Count(c.sound), 1) << "switched off in silence";
    }
    BoosterStock(Data(), BoosterType::DoubleCoin)->SetValue(0);
    fakes.calls.Clear();
    EXPECT_EQ(boosters->OnBoosterButton(BoosterType::DoubleCoin), BoosterManager::ChoiceResult::PurchaseOpened);
    EXPECT_TRUE(fakes.calls.Only({"PlayOneShot"}).empty()) << "no stock: the shop opens, nothing is switched on";
}

TEST_F(BoosterTest, SuperMachineHalvesMachineTimesWhileChosen) {
    Open();
    Data()->GetLevelCurrency()->Add(kHotel, 3);
    // What the machines, cookers and cleaning ask the boosters.
    auto machineTime = [this] { return Extension::GetActualTime(4.0f, boosters->IsSuperMachineActive()); };
    EXPECT_FLOAT_EQ(machineTime(), 4.0f);
    boosters->OnBoosterButton(BoosterType::SuperMachine);
    EXPECT_FLOAT_EQ(machineTime(), 2.0f);
    boosters->ResetAllBooster();
    EXPECT_FLOAT_EQ(machineTime(), 4.0f);
    boosters->OnBoosterButton(BoosterType::SuperMachine);
    NewWorld();  // the scene ends with the booster still chosen
    Open();
    EXPECT_FLOAT_EQ(machineTime(), 4.0f) << "the next scene's boosters start unchosen";
}

TEST_F(BoosterTest, LollipopTapsCountOncePerTwoSecondsAndOnlyInPlay) {
    Open();
    EXPECT_EQ(boosters->OnLollipopButton(), BoosterManager::TapResult::Ignored) << "on the map";
    Play();
    EXPECT_EQ(boosters->OnLollipopButton(), BoosterManager::TapResult::Used);
    // Eight frames of 1/8 s make 1 s, half of the guard time.
    Step(8);
    EXPECT_EQ(boosters->OnLollipopButton(), BoosterManager::TapResult::Ignored) << "1 s after the first";
    EXPECT_EQ(Stock(BoosterType::Lollipop), 1);
    Step(8);
    // Two seconds after the first tap but only one after the ignored one, so an ignored tap does
    // not restart the guard, and exactly 2 s is enough.
    EXPECT_EQ(boosters->OnLollipopButton(), BoosterManager::TapResult::Used);
    EXPECT_EQ(Stock(BoosterType::Lollipop), 0);
    // Two used taps give two of each effect; the ignored taps left no trace.
    EXPECT_EQ(fakes.calls.Count("GiveLollipopToCustomer"), 2);
    EXPECT_EQ(fakes.calls.Count("PlayOneShot:Pop"), 2);
    EXPECT_EQ(fakes.calls.Count("ReportAchievement:Bang:1"), 2);
    EXPECT_EQ(fakes.calls.Count("LogEvent_InGameBoosterUsed:Lollipop"), 2);

    // Lets the guard run out, so that the empty stock alone decides the next result.
    Step(16);
    EXPECT_EQ(boosters->OnLollipopButton(), BoosterManager::TapResult::PurchaseOpened);
    EXPECT_EQ(fakes.calls.Count("ShowBoosterPurchase:Lollipop"), 1);
    EXPECT_EQ(fakes.calls.Count("LogEvent_InGameBoosterClick:Lollipop"), 1);
    EXPECT_EQ(Stock(BoosterType::Lollipop), 0) << "an empty stock is never spent";

    BoosterStock(Data(), BoosterType::Lollipop)->SetValue(5);
    // With stock at 5 and the guard run out, the pause is the only reason left to ignore the tap.
    Step(16);
    gameplay->PauseGame();
    EXPECT_EQ(boosters->OnLollipopButton(), BoosterManager::TapResult::Ignored) << "paused";
    EXPECT_EQ(Stock(BoosterType::Lollipop), 5);
}

TEST_F(BoosterTest, MagicWandTakesStockAndRunsItsEffect) {
    Open();
    Play();
    EXPECT_EQ(boosters->OnMagicWandButton(), BoosterManager::TapResult::Used);
    EXPECT_EQ(Stock(BoosterType::MagicWand), 0);
    // The whole list is compared, so a missing, extra or repeated call among these four fails the
    // test.
    EXPECT_EQ(
        fakes.calls.Only({"PlayMagicWandAnimation", "LogEvent_InGameBoosterUsed", "PlayOneShot", "ReportAchievement"}),
        (std::vector<std::string>{"PlayMagicWandAnimation", "LogEvent_InGameBoosterUsed:MagicWand", "PlayOneShot:Wand",
                                  "ReportAchievement:MagicInTheAir:1"}));
    // Called directly with the stock at 0, it reports failure, and the next two checks show that
    // it neither took stock nor played the animation.
    EXPECT_FALSE(boosters->UseMagicWand());
    EXPECT_EQ(Stock(BoosterType::MagicWand), 0);
    EXPECT_EQ(fakes.calls.Count("PlayMagicWandAnimation"), 1);

    // The free variant: the effect without stock or analytics.
    boosters->UseFreeMagicWand();
    EXPECT_EQ(Stock(BoosterType::MagicWand), 0);
    // One paid use and one free use make 2 animations, while the analytics count below stays at 1.
    EXPECT_EQ(fakes.calls.Count("PlayMagicWandAnimation"), 2);
    EXPECT_EQ(fakes.calls.Count("LogEvent_InGameBoosterUsed:MagicWand"), 1);

    // The level's end stops the wand's sparkle.
    GuestsOver();
    EXPECT_GE(fakes.calls.Count("StopMagicWandAnimation"), 1);
}

TEST_F(BoosterTest, BuyingAddsThreeForTheOffersGems) {
    Open();
    // Kept as a baseline, so the check holds whatever the fixture's starting stock is.
    const int stock = Stock(BoosterType::Lollipop);
    EXPECT_EQ(boosters->BuyBooster(RewardType::Lollipop), BoosterManager::PurchaseResult::Bought);
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(Stock(BoosterType::Lollipop), stock + 3);
    // The 10 gems left are less than the price, and the refusal leaves them untouched.
    EXPECT_EQ(boosters->BuyBooster(RewardType::Lollipop), BoosterManager::PurchaseResult::NotEnoughGems);
    EXPECT_EQ(Gems(), 10);
    // A booster without an offer gets its own result, even when gems are short as well.
    EXPECT_EQ(boosters->BuyBooster(RewardType::MagicWand), BoosterManager::PurchaseResult::NoOffer);
}

}  // namespace
}  // namespace bellhop
