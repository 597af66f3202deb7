// The upgrade screen in the shipped hotel scene, opened from the map and driven by real presses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelUpgradeDataConfig.h"
#include "content/UpgradeConfig.h"
#include "core/TimeManager.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "meta/MapView.h"
#include "meta/UpgradeDotItem.h"
#include "meta/UpgradeProgress.h"
#include "meta/UpgradeTimerAnimation.h"
#include "meta/UpgradeUIItem.h"
#include "meta/UpgradeView.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/ExpressDeliveryView.h"
#include "screens/GameplayUiManager.h"
#include "support/CallLog.h"
#include "support/FakeMeta.h"
#include "support/HotelSceneTest.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// Loads a hotel save with chosen upgrade levels and pending deliveries, opens the upgrade screen,
// and checks its rows, dots, bars, prices and delivery truck. Load comes first, then any change to
// the loaded upgrade data, then the opening, either by pressing the map's button or by asking for
// a line by key. Purchases go through real presses, and their effect is read both from the upgrade
// manager and from the screen. Coins and gems are put in the saved preferences before Load. Fakes
// for the advert and coin-to-gem services are registered while the scene opens, so that the screen
// finds them.
constexpr double kFrame = 0.25;

// Root() is the upgrade screen here, so paths begin at "Panel/"; buttons of the map have to be
// looked up through the map's own view. Data() returns the live config by reference, and a test
// that edits it changes what the screen will read.
class UpgradeViewTest : public test::HotelSceneTest {
protected:
    // Hotel-1 on level `levelIndex` with the lines at `levels` and the deliveries `due` (key -> seconds from now).
    void Load(int levelIndex, const nlohmann::json& levels, const std::map<std::string, int>& due = {},
              const std::function<void()>& before = {}) {
        nlohmann::json times = nlohmann::json::object();
        // The save holds moments, not durations, so each number of seconds is added to the present
        // time. Zero gives a delivery that is due at once.
        for (const auto& [key, seconds] : due) times[key] = TimeManager::Now().AddSeconds(seconds).ToRoundTripString();
        nlohmann::json hotel = {
            {"upgradeConfig", {{"upgradeTime", times}, {"currentUpgrade", levels}, {"newUpgrade", {}}}},
            {"levelIndex", levelIndex},
            {"isHotelCompleteRewardClaimed", false},
            {"extraLevelIndex", levelIndex},
            {"uniquePlayedLevel", nlohmann::json::array()},
            {"claimRewardId", {2, 5, 8, 11}}};  // every gift paid: none waits on the map
        OpenHotel(hotel.dump(), before);
    }

    // The screen opened as the player opens it: the map's Upgrade button.
    void OpenFromMap() {
        MapView* map = Ui()->GetView<MapView>();
        ASSERT_NE(map, nullptr);
        GameObject* button = map->Owner()->Find("Buttons/Upgrade");
        ASSERT_NE(button, nullptr);
        // The press needs a visible button, so this fails early with a clear reason instead of
        // tapping whatever lies at that point.
        ASSERT_TRUE(button->ActiveInHierarchy()) << "the map offers the upgrade screen once it is there";
        test::Press(*world, test::ScreenCentre(*button), [this] { Run(kFrame); });
        Run(0.5);  // in from its scale and fade
        ASSERT_TRUE(View()->IsActive());
    }

    GameplayUiManager* Ui() const { return world->Services().Require<GameplayUiManager>("UpgradeViewTest"); }
    UpgradeView* View() const { return Ui()->GetView<UpgradeView>(); }
    UpgradeManager* Upgrades() const { return world->Services().Require<UpgradeManager>("UpgradeViewTest"); }
    HotelUpgradeDataConfig& Data() const { return *Upgrades()->GetHotelUpgradeDataConfig(); }

    GameObject* Root() const override { return View()->Owner(); }
    int Coins() const { return world->Services().Require<DataManager>("UpgradeViewTest")->Coin()->Value(); }
    int Gems() const { return world->Services().Require<DataManager>("UpgradeViewTest")->Gems()->Value(); }
    bool DeliveryOpen() const { return BaseView::IsViewOpen<ExpressDeliveryView>(*world); }
    std::string Selected() const {
        const UpgradeUIItem* row = View()->SelectedRow();
        return row != nullptr ? row->CurrentUpgradeKey() : "<none>";
    }
    void TapRow(const std::string& key) {
        UpgradeUIItem* row = View()->Row(key);
        ASSERT_NE(row, nullptr) << key;
        const Rect window = Find("Panel/List")->GetComponent<RectTransform>()->ScreenRect();
        // A row scrolled out of the list still has a screen position, and a tap there would land
        // on something else. Tests that need a lower row drag the list first.
        ASSERT_TRUE(window.Contains(test::ScreenCentre(*row->Owner()))) << key << " is scrolled out of sight";
        test::Press(*world, test::ScreenCentre(*row->Owner()), [this] { Run(kFrame); });
    }
    // A finger dragged up the list by `distance` screen pixels, in small moves.
    void DragListUp(float distance) {
        // The drag starts in the middle of the list and goes in ten equal moves: for 300 pixels,
        // 30 at a time, with y falling. Small moves with a frame after each let the list treat it
        // as a drag and not as a tap.
        const Vec2 start = test::ScreenCentre(*Find("Panel/List"));
        world->GetInput().BeginFrame();
        world->GetInput().Push({PointerPhase::Down, start, 0});
        Run(kFrame);
        for (int step = 1; step <= 10; ++step) {
            world->GetInput().BeginFrame();
            world->GetInput().Push(
                {PointerPhase::Move, start - Vec2{0.0f, distance * static_cast<float>(step) / 10.0f}, 0});
            Run(kFrame);
        }
        // BeginFrame precedes each pushed event, so one event is handled at a time; the last call
        // below clears the release before the next press.
        world->GetInput().BeginFrame();
        world->GetInput().Push({PointerPhase::Up, start - Vec2{0.0f, distance}, 0});
        Run(1.0);
        world->GetInput().BeginFrame();
    }
    // Names come back in row order, so a test can check at which level the dots begin.
    std::vector<std::string> DotNames(const std::string& key) const {
        std::vector<std::string> names;
        for (const Handle<UpgradeDotItem>& dot : View()->Row(key)->Dots()) names.push_back(dot->Owner()->Name());
        return names;
    }
    const UpgradeProgress* Bar(ValueType kind) const {
        for (const Handle<UpgradeProgress>& bar : View()->Bars()) {
            if (bar->Kind() == kind) return bar.Get();
        }
        // Null means the selected line has no bar for this kind of value.
        return nullptr;
    }

    // A line of the test's own, listed first: one level per value.
    void AddLine(const std::string& key, ValueType kind, const std::vector<float>& values, int seconds = 0) {
        std::vector<UpgradeConfig> levels;
        for (float value : values) {
            UpgradeConfig level;
            level.label = key + " " + std::to_string(levels.size());
            level.upgradeKey = key;
            level.upgradeTimeInSeconds = seconds;
            level.coin = 10;
            // The second text is the unit shown behind the number, as in "7.5 s".
            level.upgradeValues[kind] = {"Value", "s", value};
            levels.push_back(level);
        }
        Data().upgrades[key] = levels;
        // At the front of the order the line becomes the first available one, and the screen
        // selects it without a tap.
        Data().upgradeOrder.insert(Data().upgradeOrder.begin(), key);
    }
};

// Levels already owned at the start: Reception has one more to buy at least, the shelf is at its
// last, and the coffee machine is at level 1.
const nlohmann::json kStartLevels = {{"Reception", 1}, {"Room", 0},          {"Shelf", 2}, {"Towel", 0},
                                     {"Soap", 0},      {"CoffeeMachine", 1}, {"Coffee", 0}};

TEST_F(UpgradeViewTest, OpensFromTheMapWithEveryLineInAuthoredOrderAndTheFirstAvailableSelected) {
    Load(5, kStartLevels);
    EXPECT_TRUE(View()->IsActive()) << "an authored shop level opens it with the map";
    View()->HideView();
    // Level 5 opened the screen by itself, so the test moves to level 6, where it stays shut until
    // the button is pressed.
    Load(6, kStartLevels);
    EXPECT_FALSE(View()->IsActive());
    OpenFromMap();
    std::vector<std::string> keys;
    for (const Handle<UpgradeUIItem>& row : View()->Rows()) keys.push_back(row->CurrentUpgradeKey());
    // Nothing may be left out or sorted by state: the rows match the config's order exactly.
    EXPECT_EQ(keys, Data().upgradeOrder);
    EXPECT_EQ(Selected(), "Reception");
    // The next level is offered: Reception is at 1, so its level 2.
    EXPECT_EQ(TextAt("Panel/Details/Name"), "Marble Desk");
    // The price text comes from the function that builds it, checked by its own test; here only
    // the amounts matter, 350 coins and no gems.
    EXPECT_EQ(TextAt("Panel/Details/Buttons/Upgrade/Label"), UpgradeView::PriceText(350, 0));
    EXPECT_TRUE(Shown("Panel/Details/TimeInfo"));
    EXPECT_EQ(TextAt("Panel/Details/TimeInfo/Text"), "00:10:00");
    EXPECT_FALSE(Shown("Panel/Details/Instant"));
    EXPECT_FALSE(Shown("Panel/Details/Delivery")) << "nothing ordered";

    // Another available line, tapped: its row takes the selected look, the old one the normal look.
    TapRow("Room");
    EXPECT_EQ(Selected(), "Room");
    EXPECT_TRUE(View()->Row("Room")->IsSelected());
    EXPECT_FALSE(View()->Row("Reception")->IsSelected());
    EXPECT_TRUE(Shown("Panel/List/Content/Room/Selected"));
    EXPECT_TRUE(Shown("Panel/List/Content/Reception/Normal"));
    EXPECT_EQ(TextAt("Panel/Details/Name"), "Cosy Rooms");
    EXPECT_TRUE(Shown("Panel/Details/Instant")) << "Cosy Rooms has no delivery time";
    EXPECT_FALSE(Shown("Panel/Details/TimeInfo"));
}

TEST_F(UpgradeViewTest, ALockedLineLooksLockedAndATapOnItChangesNothing) {
    Load(2, kStartLevels);  // the coffee corner opens on level 3, so the screen offers it from level 4
    OpenFromMap();
    // Towel is selected first because it is not the default. If the locked tap fell back to the
    // first line, the selection would change to Reception and show it.
    TapRow("Towel");
    ASSERT_EQ(Selected(), "Towel");
    const std::string name = TextAt("Panel/Details/Name");

    UpgradeUIItem* coffee = View()->Row("CoffeeMachine");
    EXPECT_FALSE(coffee->IsUnlock());
    EXPECT_TRUE(Shown("Panel/List/Content/CoffeeMachine/Locked"));
    EXPECT_TRUE(Shown("Panel/List/Content/CoffeeMachine/Lock"));
    EXPECT_FALSE(Shown("Panel/List/Content/CoffeeMachine/Normal"));
    for (const Handle<UpgradeDotItem>& dot : coffee->Dots()) EXPECT_FALSE(dot->IsUnlocked());

    // The drag brings the coffee machine's row into the window, which TapRow insists on, and at
    // the same time must not select the row it started on.
    DragListUp(300.0f);
    EXPECT_EQ(Selected(), "Towel") << "a drag is no tap";
    TapRow("CoffeeMachine");
    EXPECT_EQ(Selected(), "Towel");
    EXPECT_EQ(TextAt("Panel/Details/Name"), name);
    EXPECT_FALSE(coffee->IsSelected());
    EXPECT_TRUE(Shown("Panel/List/Content/CoffeeMachine/Locked"));

    // Asked for by key, a locked line is passed over for the first available one.
    View()->HideView();
    // The screen gets time to close before it is asked for again.
    Run(0.5);
    View()->ShowUpgradeScreen("CoffeeMachine");
    EXPECT_EQ(Selected(), "Reception");
}

TEST_F(UpgradeViewTest, DotsStartAtLevelTwoOnAnAutomaticLineAndMarkOwnedAndDeliveringLevels) {
    // Coffee is at level 1 with its next level due in ten minutes, so its two dots cover both
    // states: Dot1 owned, Dot2 on its way.
    Load(6, {{"CoffeeMachine", 1}, {"Coffee", 1}}, {{"Coffee", 600}});
    OpenFromMap();
    // The coffee corner gets its machine by itself: nothing to buy at level 1.
    EXPECT_EQ(DotNames("CoffeeMachine"), (std::vector<std::string>{"Dot2", "Dot3"}));
    EXPECT_EQ(DotNames("Coffee"), (std::vector<std::string>{"Dot1", "Dot2"}));

    // The index counts dots, not levels: [0] is level 1 on this line but level 2 on the coffee
    // machine's.
    const auto& dots = View()->Row("Coffee")->Dots();
    EXPECT_TRUE(dots[0]->IsOwned());
    EXPECT_FALSE(dots[0]->IsDelivering());
    EXPECT_FALSE(dots[1]->IsOwned());
    EXPECT_TRUE(dots[1]->IsDelivering()) << "level 2 is on its way";
    EXPECT_TRUE(Shown("Panel/List/Content/Coffee/Dots/Dot2/Highlight"));

    // Blue on the selected row, red elsewhere (the map's timer item opens the screen on its line).
    View()->HideView();
    Run(0.5);
    View()->ShowUpgradeScreen("Coffee");
    ASSERT_EQ(Selected(), "Coffee");
    EXPECT_TRUE(View()->Row("Coffee")->Dots()[0]->IsBlue());
    EXPECT_TRUE(Shown("Panel/List/Content/Coffee/Dots/Dot1/Blue"));
    EXPECT_FALSE(View()->Row("CoffeeMachine")->Dots()[0]->IsBlue());
    EXPECT_TRUE(Shown("Panel/List/Content/CoffeeMachine/Dots/Dot2/Red"));
}

TEST_F(UpgradeViewTest, AFullLineShowsItsLastLevelTheMaxLevelTextAndNoButtons) {
    // With no next level to offer, name and label fall back to the level already owned.
    Load(6, kStartLevels);  // the shelf is at its last level
    OpenFromMap();
    TapRow("Shelf");
    ASSERT_EQ(Selected(), "Shelf");
    EXPECT_EQ(TextAt("Panel/Details/Name"), "Linen Cupboard");
    EXPECT_EQ(TextAt("Panel/List/Content/Shelf/SelectedLabel"), "Linen Cupboard");
    EXPECT_TRUE(Shown("Panel/Details/MaxLevel"));
    for (const char* part : {"Buttons/Upgrade", "Buttons/Gems", "Buttons/Free", "Buttons/FreeSpeedUp", "TimeInfo",
                             "Instant", "Delivery"}) {
        EXPECT_FALSE(Shown(std::string("Panel/Details/") + part)) << part;
    }
    // Going back to a line that can still be bought shows that the full line's look does not stick
    // to the shared details panel.
    TapRow("Towel");
    EXPECT_FALSE(Shown("Panel/Details/MaxLevel"));
    EXPECT_TRUE(Shown("Panel/Details/Buttons/Upgrade"));
}

TEST_F(UpgradeViewTest, PriceTextsPutEachPriceBesideItsIcon) {
    struct Case {
        int coin;
        int gems;
        std::string text;
    };
    // A price of zero is left out, and with both at zero only the word remains. Sprite 0 goes with
    // gems and sprite 1 with coins; when both are due, gems come first.
    for (const Case& c : {Case{0, 0, "Upgrade"}, Case{150, 0, "<size=65><sprite=1></size> 150"},
                          Case{0, 4, "<size=65><sprite=0></size> 4"},
                          Case{420, 3, "<size=65><sprite=0></size> 3 <size=65><sprite=1></size> 420"}}) {
        EXPECT_EQ(UpgradeView::PriceText(c.coin, c.gems), c.text) << c.coin << " coins, " << c.gems << " gems";
    }
    // On the button: the spa towel costs both.
    Load(6, {{"Towel", 1}});
    OpenFromMap();
    TapRow("Towel");
    EXPECT_EQ(TextAt("Panel/Details/Buttons/Upgrade/Label"), UpgradeView::PriceText(420, 3));
}

// A falling production time is an improvement: the bar runs from the right and fills as the time falls.
TEST_F(UpgradeViewTest, AFallingProductionTimeDrawsAMirroredBarWhoseFillsGrow) {
    Load(6, {{"Test", 0}});
    // The whole way is 10 - 5 = 5. Level 0 has covered nothing of it, giving a fill of 0, and
    // level 1 has covered 2.5, giving 0.5.
    AddLine("Test", ValueType::ProductionTime, {10.0f, 7.5f, 5.0f});
    OpenFromMap();
    ASSERT_EQ(Selected(), "Test");
    const UpgradeProgress* bar = Bar(ValueType::ProductionTime);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsMirrored());
    // The mirroring is a scale of -1 on the part that holds the fills, so they grow from the right
    // without their own sizes turning negative.
    EXPECT_EQ(bar->Owner()->Find("Track/Flipper")->transform.localScale.x, -1.0f);
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.0f);
    EXPECT_FLOAT_EQ(bar->NextFill(), 0.5f);
    EXPECT_NE(bar->Owner()->Find("Value")->GetComponent<Text>()->text.find("<sprite=3>"), std::string::npos);

    // The level is changed straight in the config, which tells nobody, so the row is refreshed and
    // selected again by hand to redraw both halves of the screen.
    Data().currentUpgrade["Test"] = 1;
    View()->Row("Test")->RefreshDetail();
    View()->ChangeSelectedUpgrade(*View()->Row("Test"));
    // The bar is looked up again after the redraw instead of trusting the earlier pointer.
    bar = Bar(ValueType::ProductionTime);
    EXPECT_TRUE(bar->IsMirrored());
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.5f);
    EXPECT_FLOAT_EQ(bar->NextFill(), 1.0f);
    // Current value, arrow sprite and next value in green; whole numbers are written without
    // decimals, 5 and not 5.0.
    EXPECT_EQ(bar->Owner()->Find("Value")->GetComponent<Text>()->text, "7.5 s <sprite=3> <color=green>5 s");
}

// Equal first and last values leave no way to measure along: the bar is drawn full, never NaN.
TEST_F(UpgradeViewTest, ABarWhoseEndsAreEqualIsFullAndNotMirrored) {
    Load(6, {{"Test", 0}});
    // Only the first and last values set the length, so 4, 2, 4 gives 4 - 4 = 0 although the
    // middle level differs. Dividing by that length would give NaN.
    AddLine("Test", ValueType::Slots, {4.0f, 2.0f, 4.0f});
    OpenFromMap();
    const UpgradeProgress* bar = Bar(ValueType::Slots);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsMirrored());
    EXPECT_FALSE(std::isnan(bar->CurrentFill()));
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 1.0f);
    EXPECT_EQ(bar->Owner()->Find("Track/Flipper")->transform.localScale.x, 1.0f);
    // The fill object has to stay active as well; a full bar that is hidden would look like an
    // empty one.
    EXPECT_TRUE(bar->Owner()->Find("Track/Flipper/Current")->ActiveInHierarchy());
}

// A machine line starts as an empty corner with no values: its bars measure from its first machine.
TEST_F(UpgradeViewTest, ABarMeasuresFromTheFirstLevelThatHasTheValue) {
    Load(6, {{"CoffeeMachine", 1}});
    // Level 1 is where this line's values begin, so the current fill is 0. Levels 2 and 3 follow,
    // which puts the next level strictly between empty and full.
    View()->ShowUpgradeScreen("CoffeeMachine");
    const UpgradeProgress* bar = Bar(ValueType::ProductionTime);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsMirrored()) << "brewing gets quicker";
    EXPECT_FLOAT_EQ(bar->CurrentFill(), 0.0f);
    EXPECT_GT(bar->NextFill(), 0.0f);
    EXPECT_LT(bar->NextFill(), 1.0f);
}

TEST_F(UpgradeViewTest, TheTruckDrivesAlongTheRoadAsTheDeliveryRuns) {
    // With 150 of 300 seconds left, progress is 1 - 150 / 300 = 0.5. The second or two spent on
    // opening and tapping stays within the tolerance of 0.01, which is three seconds here.
    Load(6, {{"Towel", 0}}, {{"Towel", 150}});  // 300 seconds in all
    OpenFromMap();
    TapRow("Towel");
    ASSERT_TRUE(Shown("Panel/Details/Delivery"));
    UpgradeTimerAnimation* truck = Find("Panel/Details/Delivery")->GetComponent<UpgradeTimerAnimation>();
    EXPECT_NEAR(truck->ShownProgress(), 0.5f, 0.01f);
    EXPECT_TRUE(truck->IsBouncing());
    EXPECT_TRUE(truck->IsSliding());
    EXPECT_FALSE(Shown("Panel/Details/Buttons/Upgrade"));
    // While a delivery runs, paying gems to finish it takes the place of buying.
    EXPECT_TRUE(Shown("Panel/Details/Buttons/Gems"));
    EXPECT_FALSE(Shown("Panel/Details/Buttons/Free")) << "no adverts in this game yet";
    EXPECT_EQ(TextAt("Panel/Details/Delivery/Time").substr(0, 6), "00:02:");
    const float start = truck->truck->anchoredPosition.x;

    // Another 75 seconds leave 75, so 0.75; the 70 after that leave about 5, and 1 - 5 / 300 is
    // 0.98.
    Run(75.0);
    EXPECT_NEAR(truck->ShownProgress(), 0.75f, 0.01f);
    EXPECT_GT(truck->truck->anchoredPosition.x, start);
    Run(70.0);
    EXPECT_NEAR(truck->ShownProgress(), 0.98f, 0.01f);
    EXPECT_NEAR(truck->truck->anchoredPosition.x, truck->endPoint->anchoredPosition.x, 10.0f);

    // It arrives: delivered over the screen, which moves on to the line's next level.
    Run(10.0);
    EXPECT_TRUE(DeliveryOpen());
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Towel"), 1);
    EXPECT_FALSE(Shown("Panel/Details/Delivery"));
    EXPECT_EQ(TextAt("Panel/Details/Name"), "Spa Towel");
}

// A level with no delivery time has nothing to wait for: delivered, not NaN.
TEST_F(UpgradeViewTest, AnOrderedLevelWithNoDeliveryTimeShowsTheTruckArrived) {
    // The arguments are the time left and the whole time. A whole time of zero would mean 0 / 0,
    // and time left below zero, a delivery overdue, would pass 1; all three cases come out as
    // exactly 1.
    EXPECT_FLOAT_EQ(UpgradeTimerAnimation::Progress(TimeSpan::Zero(), TimeSpan::Zero()), 1.0f);
    EXPECT_FLOAT_EQ(UpgradeTimerAnimation::Progress(TimeSpan::FromSeconds(30), TimeSpan::Zero()), 1.0f);
    EXPECT_FLOAT_EQ(UpgradeTimerAnimation::Progress(TimeSpan::FromSeconds(-5), TimeSpan::FromSeconds(60)), 1.0f);

    // The order is due now and its level takes zero seconds, which brings the same zero division
    // to the real screen.
    Load(6, {{"Test", 0}}, {{"Test", 0}});
    AddLine("Test", ValueType::Cost, {1.0f, 2.0f}, 0);
    OpenFromMap();
    ASSERT_TRUE(Shown("Panel/Details/Delivery"));
    const UpgradeTimerAnimation* truck = Find("Panel/Details/Delivery")->GetComponent<UpgradeTimerAnimation>();
    EXPECT_FLOAT_EQ(truck->ShownProgress(), 1.0f);
    // A NaN progress would reach the truck's position and make it vanish, so the position is
    // checked along with the number.
    EXPECT_FALSE(std::isnan(truck->truck->anchoredPosition.x));
    EXPECT_FLOAT_EQ(truck->truck->anchoredPosition.x, truck->endPoint->anchoredPosition.x);
}

TEST_F(UpgradeViewTest, OpeningOnALineFarDownScrollsToItOverAMoment) {
    Load(10, kStartLevels);
    ScrollRect* scroll = Find("Panel/List")->GetComponent<ScrollRect>();
    // Opening by key skips the map, because the point is a line that is out of sight when the list
    // is at its top.
    View()->ShowUpgradeScreen("OrderTable");
    EXPECT_EQ(Selected(), "OrderTable");
    EXPECT_TRUE(View()->IsScrolling());
    // The target is a normalized position that falls towards 0 at the bottom of the list.
    EXPECT_LT(View()->ScrollTarget(), 0.05f) << "the last row";
    // A quarter of a second must be enough for the whole scroll.
    Run(0.25);
    EXPECT_FALSE(View()->IsScrolling());
    EXPECT_NEAR(scroll->NormalizedPosition().y, View()->ScrollTarget(), 0.01);
    // The selected row is inside the list's window.
    const Rect window = Find("Panel/List")->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 row = test::ScreenCentre(*View()->Row("OrderTable")->Owner());
    EXPECT_TRUE(window.Contains(row));
}

// The coin-to-gem popup as the screen reaches it: it records the offer and holds its OK.
class FakeGemsConvertScreen final : public test::FakeService<IGemsConvertScreen> {
public:
    using FakeService::FakeService;
    // Keeping the callback lets a test look at the state before OK and then press it when it
    // likes.
    std::function<void(int, int)> onOk;
    void ShowConvert(int coin, int gems, std::function<void(int, int)> ok) override {
        Record("ShowConvert", std::to_string(coin), std::to_string(gems));
        onOk = std::move(ok);
    }
};

TEST_F(UpgradeViewTest, BuyingATimedLevelOrdersItAndShowsTheTruckAndGemsDeliverIt) {
    // Preferences are set before Load, so the currencies start from them; the tests still read the
    // balance afterwards and compare differences.
    PlayerPrefsHelper::SetInt("Coins", 1000);
    PlayerPrefsHelper::SetInt("Gems", 10);
    Load(6, kStartLevels);
    const int gems = Gems();
    OpenFromMap();
    ASSERT_EQ(Selected(), "Reception");  // Marble Desk: 350 coins, ten minutes
    const int coins = Coins();
    Press("Panel/Details/Buttons/Upgrade");
    // Ordering takes the coins at once but leaves the level alone until the delivery, so the
    // manager reports an order and the dot for level 2 shows as delivering.
    EXPECT_TRUE(Upgrades()->IsItemOrdered("Reception"));
    EXPECT_EQ(Coins(), coins - 350);
    EXPECT_TRUE(Shown("Panel/Details/Delivery"));
    const UpgradeTimerAnimation* truck = Find("Panel/Details/Delivery")->GetComponent<UpgradeTimerAnimation>();
    EXPECT_TRUE(truck->IsBouncing());
    EXPECT_NEAR(truck->ShownProgress(), 0.0f, 0.01f);
    EXPECT_FALSE(Shown("Panel/Details/Buttons/Upgrade"));
    EXPECT_FALSE(Shown("Panel/Details/TimeInfo"));
    EXPECT_TRUE(View()->Row("Reception")->Dots()[1]->IsDelivering());
    ASSERT_TRUE(Shown("Panel/Details/Buttons/Gems"));
    EXPECT_EQ(TextAt("Panel/Details/Buttons/Gems/Label"), "Speed up\n<size=50><sprite=0></size>2");

    Run(1.0);  // the delivery timer's ticks reach the truck's clock
    // After a second of ticks less than ten minutes are left, so the clock reads "00:09".
    EXPECT_EQ(TextAt("Panel/Details/Delivery/Time").substr(0, 5), "00:09");

    Press("Panel/Details/Buttons/Gems");
    // Two gems is the price shown on the button just before, and paying it delivers without
    // waiting out the rest.
    EXPECT_EQ(Gems(), gems - 2);
    EXPECT_TRUE(DeliveryOpen());
    // Level 1 becomes 2, the order is cleared, and the details move on to level 3 with its
    // ordinary buy button.
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Reception"), 2);
    EXPECT_FALSE(Upgrades()->IsItemOrdered("Reception"));
    EXPECT_EQ(TextAt("Panel/Details/Name"), "Grand Desk") << "the line's next level";
    EXPECT_FALSE(Shown("Panel/Details/Delivery"));
    EXPECT_TRUE(Shown("Panel/Details/Buttons/Upgrade"));
}

TEST_F(UpgradeViewTest, AnInstantLevelIsDeliveredOnTheSpotAndTheNextOneShown) {
    PlayerPrefsHelper::SetInt("Coins", 1000);
    Load(6, kStartLevels);
    OpenFromMap();
    TapRow("Room");  // Cosy Rooms: 150 coins, no delivery time
    const int coins = Coins();
    // With no delivery time there is no order in between: coins, level and the delivery screen all
    // change within this one press.
    Press("Panel/Details/Buttons/Upgrade");
    EXPECT_EQ(Coins(), coins - 150);
    EXPECT_TRUE(DeliveryOpen());
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Room"), 1);
    Run(0.5);
    EXPECT_EQ(Selected(), "Room");
    EXPECT_EQ(TextAt("Panel/Details/Name"), "Comfort Rooms");
    // The next level does take time, so the time panel replaces the instant sign.
    EXPECT_TRUE(Shown("Panel/Details/TimeInfo"));
}

TEST_F(UpgradeViewTest, TooFewCoinsOfferTheShortfallInGemsAndItsOkBuys) {
    PlayerPrefsHelper::SetInt("Coins", 100);
    test::CallLog calls;
    FakeGemsConvertScreen convert{&calls};
    Load(6, kStartLevels, {}, [&] { convert.Register(*world); });
    OpenFromMap();
    Press("Panel/Details/Buttons/Upgrade");  // the Marble Desk: 350 coins
    // The popup is given the full price, 350 coins and no gems, and not the missing part.
    EXPECT_EQ(calls.Only({"ShowConvert"}), (std::vector<std::string>{"ShowConvert:350:0"}));
    EXPECT_FALSE(Upgrades()->IsItemOrdered("Reception")) << "nothing bought before OK";
    EXPECT_TRUE(Shown("Panel/Details/Buttons/Upgrade"));
    ASSERT_TRUE(convert.onOk);
    // OK hands back what to take: the 100 coins at hand and 5 gems for the missing 250 at 50 coins
    // a gem. Only this call places the order.
    convert.onOk(100, 5);
    EXPECT_TRUE(Upgrades()->IsItemOrdered("Reception"));
    EXPECT_TRUE(Shown("Panel/Details/Delivery"));
    EXPECT_FALSE(Shown("Panel/Details/Buttons/Upgrade"));
}

// The shipped popup: the Marble Desk's missing coins paid in gems (50 coins a gem), all coins used.
TEST_F(UpgradeViewTest, TheShippedCoinToGemPopupPaysTheShortfallAndOrders) {
    PlayerPrefsHelper::SetInt("Coins", 100);
    PlayerPrefsHelper::SetInt("Gems", 20);
    Load(6, kStartLevels);
    OpenFromMap();
    const int coins = Coins();
    const int gems = Gems();
    // With enough coins the popup would never open, and the formula below would make no sense.
    ASSERT_LT(coins, 350);
    Press("Panel/Details/Buttons/Upgrade");
    Run(0.5);
    GameObject* ok = world->FindObject("GameplayUI")->Find("GemsConvertView/Panel/Ok");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->ActiveInHierarchy()) << "the popup is up";
    test::Press(*world, test::ScreenCentre(*ok), [this] { Run(kFrame); });
    Run(0.5);
    EXPECT_EQ(Coins(), 0);
    // Adding 49 before dividing rounds up to whole gems: for 100 coins, (250 + 49) / 50 is 5, and
    // even a single missing coin would cost one gem.
    EXPECT_EQ(Gems(), gems - (350 - coins + 49) / 50);
    EXPECT_TRUE(Upgrades()->IsItemOrdered("Reception"));
    EXPECT_TRUE(Shown("Panel/Details/Delivery"));
    EXPECT_FALSE(Shown("Panel/Details/Buttons/Upgrade"));
}

TEST_F(UpgradeViewTest, AnAdvertHalvesALongDeliveryAndTheTruckPopsAWheelie) {
    test::CallLog calls;
    test::FakeAdsManager ads{&calls};
    // The free button needs an advert service, so the fake is registered while the scene opens.
    // The towel's level 2 takes 1200 seconds in all, of which 1000 are left.
    Load(6, {{"Towel", 1}}, {{"Towel", 1000}}, [&] { ads.Register(*world); });
    OpenFromMap();
    TapRow("Towel");
    ASSERT_TRUE(Shown("Panel/Details/Buttons/Free"));
    EXPECT_EQ(TextAt("Panel/Details/Buttons/Free/Label"), "Double the speed");
    Press("Panel/Details/Buttons/Free");
    // The press only asks for the advert; nothing is shortened until it has been watched, which
    // Finish(true) reports.
    EXPECT_EQ(calls.Only({"ShowRewardAd"}), (std::vector<std::string>{"ShowRewardAd:UpgradeSpeedup"}));
    const double before = Upgrades()->GetRemainUpgradeTime("Towel").TotalSeconds();
    ads.Finish(true);
    // Half of the whole seconds left is taken off, so roughly 1000 becomes 500. The tolerance of a
    // second covers the rounding.
    EXPECT_NEAR(Upgrades()->GetRemainUpgradeTime("Towel").TotalSeconds(), before - std::floor(before) / 2 + 0.0, 1.0);
    const UpgradeTimerAnimation* truck = Find("Panel/Details/Delivery")->GetComponent<UpgradeTimerAnimation>();
    EXPECT_TRUE(truck->IsWheeling());
    EXPECT_FALSE(Find("Panel/Details/Buttons/Free")->GetComponent<Button>()->interactable) << "until the jump ends";
    // The label already names what the next advert does, since the time left is now short enough
    // for one to finish the delivery.
    EXPECT_EQ(TextAt("Panel/Details/Buttons/Free/Label"), "Get for free");
    Run(1.0);
    EXPECT_FALSE(truck->IsWheeling());
    EXPECT_TRUE(truck->IsBouncing());
    EXPECT_TRUE(truck->IsSliding());
    // About 500 of 1200 seconds remain, so the truck stands near 1 - 500 / 1200 = 0.58, after the
    // jump has ended and the ordinary drive has resumed.
    EXPECT_NEAR(truck->ShownProgress(), 1.0f - 500.0f / 1200.0f, 0.02f);
    EXPECT_TRUE(Find("Panel/Details/Buttons/Free")->GetComponent<Button>()->interactable);

    // With little left, the next advert delivers.
    Press("Panel/Details/Buttons/Free");
    ads.Finish(true);
    EXPECT_TRUE(DeliveryOpen());
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Towel"), 2);
}

}  // namespace
}  // namespace bellhop
