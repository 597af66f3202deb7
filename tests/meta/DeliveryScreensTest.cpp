// The screens around buying and receiving upgrades, in the shipped hotel scene,
// driven by real presses: the coin-to-gem top-up, the map's delivery timers and
// the delivery popup.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "content/HotelProgressRecord.h"
#include "content/UpgradeConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "interfaces/Meta.h"
#include "levelrun/GameplayManager.h"
#include "meta/GemsConvertView.h"
#include "meta/MapView.h"
#include "meta/UpgradeTimerItem.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ExpressDeliveryView.h"
#include "screens/GameplayUiManager.h"
#include "support/CallLog.h"
#include "support/FakeMeta.h"
#include "support/HotelSceneTest.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"
#include "support/TextFit.h"

namespace bellhop {
namespace {

// Seconds per simulated frame, used both by the fixture and by the presses made directly through
// test::Press.
constexpr double kFrame = 0.05;

// Stands in for the upgrade screen and writes each request to the shared log as method and
// argument, for example "ShowUpgradeScreen:Shelf", so a tap can be checked without the real screen
// opening.
class FakeUpgradeScreen final : public test::FakeService<IUpgradeScreen> {
public:
    using FakeService::FakeService;
    void ShowUpgradeScreen(const std::string& upgradeKey) override { Record("ShowUpgradeScreen", upgradeKey); }
};

class DeliveryScreensTest : public test::HotelSceneTest {
protected:
    // The half second after a press gives popups time to open or close, which is why the tests can
    // check visibility directly after Press.
    DeliveryScreensTest() {
        frame = kFrame;
        settleAfterPress = 0.5;
    }

    // Hotel-1 on level 4 with the saved upgrade record `upgrades`.
    void Open(const std::string& upgrades = R"({"upgradeTime":{},"currentUpgrade":{},"newUpgrade":[]})") {
        // Level indexes count from zero, so 3 means level 4. The listed gifts count as paid, which
        // keeps gift popups from covering the screens under test.
        OpenHotel(
            "{\"upgradeConfig\":" + upgrades +
                ",\"levelIndex\":3,\"isHotelCompleteRewardClaimed\":false,"
                "\"extraLevelIndex\":3,\"uniquePlayedLevel\":[],"
                "\"claimRewardId\":[2,5,8,11]}",
            [this] {
                // Every Open registers the same two fakes with its world, so their calls all end
                // up in one log. A test that opens the scene and then counts calls clears the log
                // first.
                shop.Register(*world);
                upgradeScreen.Register(*world);
            },
            0.5);
    }

    Currency* Coins() const { return Service<DataManager>()->Coin(); }
    Currency* Gems() const { return Service<DataManager>()->Gems(); }
    MapView* Map() const { return Service<GameplayUiManager>()->GetView<MapView>(); }
    ExpressDeliveryView* Delivery() const { return Service<GameplayUiManager>()->GetView<ExpressDeliveryView>(); }
    UpgradeManager* Upgrades() const { return Service<UpgradeManager>(); }
    GemsConvertView* Convert() const { return Service<GameplayUiManager>()->GetView<GemsConvertView>(); }

    // Must stay above the two fakes: they are built with its address and are destroyed before it.
    test::CallLog calls;
    test::FakeShop shop{&calls};
    FakeUpgradeScreen upgradeScreen{&calls};
};

// The label's markup for a coin amount. Sprite 1 is the coin; the gem part of the price uses
// sprite 0.
std::string CoinsText(int coins) { return "<size=60><sprite=1></size>" + std::to_string(coins); }

// Every coin the player has goes in, the rest is paid in gems (50 coins a gem);
// the shortfall counts missing gems at 50 coins each.
TEST_F(DeliveryScreensTest, TheTopUpPaysAllCoinsAndTheRestInGemsOrSendsToTheShop) {
    // The first four numbers are the input, the pay fields are what the popup must show and
    // charge, and need is the shortfall it must display.
    struct Case {
        const char* name;
        int coinsHeld, gemsHeld, coinPrice, gemsPrice;
        int payCoins, payGems;
        std::optional<int> need;  // none: the shortfall row is hidden
        bool pays;
    };
    // With 600 coins against 1000, 400 are missing, which costs 8 gems. Holding only 5 gems leaves
    // 3 missing, worth 150 coins, so the shortfall reads 550. Part of a gem rounds up: 120 coins
    // cost 3 gems, and the gem price of 4 makes 7. When the coins suffice, as in the last row, the
    // shortfall row stays hidden even though gems are missing.
    const Case cases[] = {
        {"coins short, gems to spare", 600, 10, 1000, 0, 600, 8, 400, true},
        {"gems short even after the top-up", 600, 5, 1000, 0, 600, 8, 550, false},
        {"exactly enough gems", 600, 8, 1000, 0, 600, 8, 400, true},
        {"a gem price on top", 0, 20, 120, 4, 0, 7, 120, true},
        {"only gems short", 500, 1, 100, 3, 100, 3, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // Cleared after opening, so that only calls caused by the popup count.
        calls.Clear();
        Coins()->SetValue(c.coinsHeld);
        Gems()->SetValue(c.gemsHeld);
        std::vector<std::pair<int, int>> paid;
        // Fetched through the interface, as other code would do, to prove that the scene registers
        // this very popup as its top-up screen.
        auto* screen = world->Services().Optional<IGemsConvertScreen>();
        ASSERT_EQ(screen, Convert()) << "the popup is the scene's top-up screen";
        // The callback collects every call in a list, so a purchase reported twice fails as surely
        // as one with wrong amounts.
        screen->ShowConvert(c.coinPrice, c.gemsPrice, [&paid](int coin, int gems) { paid.emplace_back(coin, gems); });
        Run(0.5);
        ASSERT_TRUE(Convert()->IsActive());
        EXPECT_EQ(TextAt("GemsConvertView/Panel/Pay/Well/Text"),
                  CoinsText(c.payCoins) + " + <size=60><sprite=0></size>" + std::to_string(c.payGems));
        EXPECT_EQ(Shown("GemsConvertView/Panel/Need"), c.need.has_value());
        if (c.need) {
            EXPECT_EQ(TextAt("GemsConvertView/Panel/Need/Amount"), CoinsText(*c.need));
        }

        // OK closes the popup in both outcomes. Either the price is taken and the callback runs,
        // or nothing is taken and the shop opens.
        Press("GemsConvertView/Panel/Ok");
        EXPECT_FALSE(Convert()->IsActive());
        if (c.pays) {
            EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{c.payCoins, c.payGems}}));
            EXPECT_EQ(Coins()->Value(), c.coinsHeld - c.payCoins);
            EXPECT_EQ(Gems()->Value(), c.gemsHeld - c.payGems);
            EXPECT_TRUE(calls.Only({"OpenShop"}).empty());
        } else {
            EXPECT_TRUE(paid.empty());
            EXPECT_EQ(Coins()->Value(), c.coinsHeld) << "nothing taken";
            EXPECT_EQ(Gems()->Value(), c.gemsHeld);
            EXPECT_EQ(calls.Only({"OpenShop"}), std::vector<std::string>{"OpenShop:GemsConvert"});
        }
    }
}

TEST_F(DeliveryScreensTest, TheTopUpClosedOrTappedAwayTakesNothingAndForgetsItsPurchase) {
    Open();
    Coins()->SetValue(600);
    Gems()->SetValue(10);
    int paid = 0;
    for (const char* away : {"GemsConvertView/Panel/Close", "GemsConvertView/Dim"}) {
        SCOPED_TRACE(away);
        // Each round offers a purchase the player could afford, 600 coins and 8 gems, so only the
        // way of leaving keeps it from being paid.
        Convert()->Show(1000, 0, [&paid](int, int) { ++paid; });
        Run(0.5);
        // The dim's centre lies under the panel: tap its corner instead.
        if (std::string(away) == "GemsConvertView/Dim") {
            test::Press(*world, {5.0f, 5.0f}, [this] { Run(kFrame); });
            Run(0.5);
        } else {
            Press(away);
        }
        EXPECT_FALSE(Convert()->IsActive());
    }
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Coins()->Value(), 600);
    EXPECT_EQ(Gems()->Value(), 10);

    // A later opening pays for its own purchase only.
    Convert()->Show(700, 0, [&paid](int coin, int gems) { paid += coin * 100 + gems; });
    Run(0.5);
    Press("GemsConvertView/Panel/Ok");
    EXPECT_EQ(paid, 600 * 100 + 2);
}

// What the upgrade screen does with it: the top-up's OK completes the purchase, and an
// instant level comes through the delivery popup as the top-up goes.
TEST_F(DeliveryScreensTest, ATopUpForAnInstantLevelEndsOnTheDeliveryPopup) {
    Open(R"({"upgradeTime":{},"currentUpgrade":{"Reception":0},"newUpgrade":[]})");
    Coins()->SetValue(50);
    Gems()->SetValue(10);
    // Copied, since the callback needs this level's config, while the manager's next config for
    // the line changes once the level is bought.
    const UpgradeConfig desk = *Upgrades()->GetNextUpgradeConfig("Reception");
    ASSERT_EQ(desk.upgradeTimeInSeconds, 0);
    ASSERT_EQ(Upgrades()->Buy(desk), UpgradeManager::PurchaseResult::NeedsConversion);
    // The desk costs 120 coins and 50 are held, so 70 are missing: 1.4 gems, rounded up to 2.
    const int asked = Upgrades()->GetConversionGems(desk);
    EXPECT_EQ(asked, 2) << "70 coins short";
    // The popup takes the coins and gems; the callback only completes the purchase. The final
    // balances of 0 coins and 8 gems would differ if gems were charged twice.
    Convert()->Show(desk.coin, desk.gems, [this, desk](int, int) { Upgrades()->CompletePurchase(desk); });
    Run(0.5);
    Press("GemsConvertView/Panel/Ok");
    EXPECT_FALSE(Convert()->IsActive());
    EXPECT_EQ(Coins()->Value(), 0);
    EXPECT_EQ(Gems()->Value(), 10 - asked) << "the gems the manager asks for";
    ASSERT_TRUE(Delivery()->IsActive());
    EXPECT_EQ(TextAt("ExpressDeliveryView/Panel/Name"), desk.label);
    // The level already counts while the popup is showing, before its OK is pressed.
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Reception"), 1);
    Press("ExpressDeliveryView/Panel/Ok");
    EXPECT_FALSE(Delivery()->IsActive());
}

TEST_F(DeliveryScreensTest, TheTopUpsWordsFitAtBothScreenShapes) {
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    // Text cannot be measured without a font, so the test is skipped on such a machine instead of
    // failing.
    if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    Open();
    // A wide 16:9 screen and a narrower 4:3 one.
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}}) {
        SCOPED_TRACE(static_cast<int>(size.x));
        world->SetScreenSize(size);
        // Large amounts make the labels long, which is when they are most likely to overflow.
        Convert()->Show(999999, 99, [](int, int) {});
        Run(0.5);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the labels that do not fit.
        EXPECT_EQ(test::OverflowingLabels(*Find("GemsConvertView"), fonts), std::vector<std::string>{});
        Press("GemsConvertView/Panel/Close");
    }
}

// The map's timer follows its own line's delivery timer in the hours format; a tap
// opens the upgrade screen on its line.
TEST_F(DeliveryScreensTest, AMapTimerFollowsItsLinesDeliveryAndOpensTheUpgradeScreenOnIt) {
    Open(R"({"upgradeTime":{},"currentUpgrade":{"Shelf":1,"Towel":0},"newUpgrade":[]})");
    // The order of these two calls decides the order of the map's timers: Towel becomes item 0 and
    // Shelf item 1.
    Upgrades()->OrderUpgrade(*Upgrades()->GetNextUpgradeConfig("Towel"));  // 300 s
    Upgrades()->OrderUpgrade(*Upgrades()->GetNextUpgradeConfig("Shelf"));  // 600 s
    ASSERT_EQ(Map()->UpgradeTimerItems().size(), 2u);
    GameObject* towel = Map()->UpgradeTimerItems()[0]->Owner();
    GameObject* shelf = Map()->UpgradeTimerItems()[1]->Owner();
    const Text* towelTime = towel->Find("Time")->GetComponent<Text>();
    const Text* shelfTime = shelf->Find("Time")->GetComponent<Text>();
    EXPECT_EQ(towelTime->text, "00:05:00") << "at once, before the next tick";
    EXPECT_EQ(shelfTime->text, "00:10:00");
    // Seconds are rounded up, so 0.2 s still reads as one second and the display never shows zero
    // before the delivery is due.
    Map()->UpgradeTimerItems()[0]->ShowRemaining(TimeSpan::FromSeconds(0.2));
    EXPECT_EQ(towelTime->text, "00:00:01") << "on its way until it is due";
    EXPECT_TRUE(ResolvePictureFile(BELLHOP_TEST_DATA_DIR, towel->Find("Truck/Icon")->GetComponent<Image>()->image));

    Run(61.0);
    // After 61 s, 300 becomes 239 and 600 becomes 539, or 3:59 and 8:59. The last digit is left
    // out, so a few frames more or less do not matter.
    EXPECT_EQ(towelTime->text.substr(0, 7), "00:03:5") << towelTime->text;
    EXPECT_EQ(shelfTime->text.substr(0, 7), "00:08:5") << shelfTime->text;
    // The event is raised by hand for Shelf alone. Every timer hears it and must react only to its
    // own line, so Towel keeps counting.
    Upgrades()->onUpgradeTimerTick.Invoke(*Upgrades()->GetNextUpgradeConfig("Shelf"), TimeSpan::Zero());
    EXPECT_EQ(shelfTime->text, "Arrived");
    EXPECT_EQ(towelTime->text.substr(0, 7), "00:03:5") << "another line's tick";

    calls.Clear();
    // Shelf is pressed first, though it is the second item, so the log proves that each timer
    // passes its own line. The arrived one still responds to a tap.
    test::Press(*world, test::ScreenCentre(*shelf), [this] { Run(kFrame); });
    test::Press(*world, test::ScreenCentre(*towel), [this] { Run(kFrame); });
    EXPECT_EQ(calls.Only({"ShowUpgradeScreen"}),
              (std::vector<std::string>{"ShowUpgradeScreen:Shelf", "ShowUpgradeScreen:Towel"}));
}

// Two deliveries fell due while the game was closed and a third falls due behind
// the popup: each is applied as it shows, OK (or a tap beside the panel) brings the next,
// the third OK closes it, and the map keeps no timer of a delivered line.
TEST_F(DeliveryScreensTest, ThreeFinishedUpgradesAreHandedOverOneAfterAnother) {
    // Gives a quoted record time relative to the test clock; negative seconds lie in the past.
    const auto at = [this](int seconds) {
        return "\"" + DateTimeToRecordText(clock->Now() + TimeSpan::FromSeconds(seconds)) + "\"";
    };
    // Room has been due for ten minutes and Shelf for five seconds, while Towel still needs
    // twenty.
    Open(R"({"upgradeTime":{"Room":)" + at(-600) + R"(,"Shelf":)" + at(-5) + R"(,"Towel":)" + at(20) +
         R"(},"currentUpgrade":{"Room":1,"Shelf":1,"Towel":0},"newUpgrade":[]})");
    ASSERT_TRUE(Delivery()->IsActive()) << "the map hands out what fell due";
    EXPECT_EQ(TextAt("ExpressDeliveryView/Panel/Name"), "Comfort Rooms");
    // A reference to the image's current name, so it is checked here, before the next delivery
    // replaces the picture.
    const std::string& picture = Find("ExpressDeliveryView/Panel/Item/Icon")->GetComponent<Image>()->image;
    EXPECT_TRUE(ResolvePictureFile(BELLHOP_TEST_DATA_DIR, picture)) << "a picture, never a blank glow: " << picture;
    EXPECT_TRUE(Delivery()->IsOkShown());
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Room"), 2) << "applied as it shows";
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Shelf"), 1) << "not before its turn";
    // Only Towel is still on its way; the two overdue lines get no timer on the map.
    ASSERT_EQ(Map()->UpgradeTimerItems().size(), 1u);
    // Valid only until Towel is delivered, since its timer is then removed. The last use is before
    // that.
    const Text* towelTime = Map()->UpgradeTimerItems()[0]->Owner()->Find("Time")->GetComponent<Text>();

    // Long enough for Towel's twenty seconds to run out while the popup stays open. The delivery
    // joins the queue, but its level remains 0 until its turn.
    Run(25.0);
    EXPECT_EQ(towelTime->text, "Arrived") << "due behind the popup";
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Towel"), 0);

    Press("ExpressDeliveryView/Panel/Ok");
    EXPECT_EQ(TextAt("ExpressDeliveryView/Panel/Name"), "Linen Cupboard");
    EXPECT_TRUE(Delivery()->IsOkShown()) << "at once for the next one";
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Shelf"), 2);

    test::Press(*world, {5.0f, 5.0f}, [this] { Run(kFrame); });  // beside the panel
    Run(0.5);
    EXPECT_EQ(TextAt("ExpressDeliveryView/Panel/Name"), "Fluffy Towel");
    EXPECT_EQ(Upgrades()->GetUpgradeLevel("Towel"), 1);
    EXPECT_TRUE(Map()->UpgradeTimerItems().empty()) << "its timer went with it";

    Press("ExpressDeliveryView/Panel/Ok");
    EXPECT_FALSE(Delivery()->IsActive()) << "the third OK closes it";
    // A delivered line must also leave the saved record, or the next launch would hand it over
    // again.
    EXPECT_TRUE(Service<GameplayManager>()->GetHotelDataConfig()->upgradeConfig.upgradeTime.empty());
}

}  // namespace
}  // namespace bellhop
