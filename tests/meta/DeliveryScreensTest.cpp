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
#include "content/UpgradeConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Meta.h"
#include "levelrun/GameplayManager.h"
#include "meta/GemsConvertView.h"
#include "meta/MapView.h"
#include "meta/UpgradeTimerItem.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "support/CallLog.h"
#include "support/FakeMeta.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"
#include "support/TextFit.h"

namespace bellhop {
namespace {

constexpr double kFrame = 0.05;

class FakeUpgradeScreen final : public test::FakeService<IUpgradeScreen> {
public:
    using FakeService::FakeService;
    void ShowUpgradeScreen(const std::string& upgradeKey) override { Record("ShowUpgradeScreen", upgradeKey); }
};

class DeliveryScreensTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAllComponents(); }
    void TearDown() override { world.reset(); }

    void Open() {
        world.reset();
        PlayerPrefsHelper::SetString(
            "Hotel-1",
            "{\"upgradeConfig\":{\"upgradeTime\":{},\"currentUpgrade\":{},\"newUpgrade\":[]},\"levelIndex\":3,"
            "\"isHotelCompleteRewardClaimed\":false,\"extraLevelIndex\":3,\"uniquePlayedLevel\":[],"
            "\"claimRewardId\":[]}");
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        shop.Register(*world);
        upgradeScreen.Register(*world);
        ASSERT_TRUE(world->LoadScene("Hotel-1"));
        Run(0.5);
    }

    void Run(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += kFrame) {
            clock->Advance(TimeSpan::FromSeconds(kFrame));
            world->Step(kFrame);
        }
    }

    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("DeliveryScreensTest");
    }
    GameObject* Find(const std::string& path) const {
        GameObject* ui = world->FindObject("GameplayUI");
        return ui != nullptr ? ui->Find(path) : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* object = Find(path);
        const Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->text : "<no text at " + path + ">";
    }
    void Press(const std::string& path) {
        GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is hidden";
        test::Press(*world, test::ScreenCentre(*object), [this] { Run(kFrame); });
        Run(0.5);
    }
    Currency* Coins() const { return Service<DataManager>()->Coin(); }
    Currency* Gems() const { return Service<DataManager>()->Gems(); }
    MapView* Map() const { return Service<GameplayUiManager>()->GetView<MapView>(); }
    // The line ordered to arrive `seconds` from now, and its timer on the map.
    GameObject* Order(const std::string& key, int seconds) {
        Service<GameplayManager>()->GetHotelDataConfig()->upgradeConfig.upgradeTime[key] =
            clock->Now() + TimeSpan::FromSeconds(seconds);
        UpgradeConfig config;
        config.upgradeKey = key;
        config.render = "Upgrades/NoSuchPicture";
        Map()->AddUpgradeItem(config);
        return Map()->UpgradeTimerItems().back()->Owner();
    }
    GemsConvertView* Convert() const { return Service<GameplayUiManager>()->GetView<GemsConvertView>(); }

    test::SavedGameEnvironment env;
    std::shared_ptr<FakeClock>& clock = env.clock;
    test::CallLog calls;
    test::FakeShop shop{&calls};
    FakeUpgradeScreen upgradeScreen{&calls};
    std::unique_ptr<World> world;
};

std::string CoinsText(int coins) { return "<size=60><sprite=1></size>" + std::to_string(coins); }

// Every coin the player has goes in, the rest is paid in gems (50 coins a gem);
// the shortfall counts missing gems at 50 coins each.
TEST_F(DeliveryScreensTest, TheTopUpPaysAllCoinsAndTheRestInGemsOrSendsToTheShop) {
    struct Case {
        const char* name;
        int coinsHeld, gemsHeld, coinPrice, gemsPrice;
        int payCoins, payGems;
        std::optional<int> need;  // none: the shortfall row is hidden
        bool pays;
    };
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
        calls.Clear();
        Coins()->SetValue(c.coinsHeld);
        Gems()->SetValue(c.gemsHeld);
        std::vector<std::pair<int, int>> paid;
        auto* screen = world->Services().Optional<IGemsConvertScreen>();
        ASSERT_EQ(screen, Convert()) << "the popup is the scene's top-up screen";
        screen->ShowConvert(c.coinPrice, c.gemsPrice, [&paid](int coin, int gems) { paid.emplace_back(coin, gems); });
        Run(0.5);
        ASSERT_TRUE(Convert()->IsActive());
        EXPECT_EQ(TextAt("GemsConvertView/Panel/Pay/Well/Text"),
                  CoinsText(c.payCoins) + " + <size=60><sprite=0></size>" + std::to_string(c.payGems));
        EXPECT_EQ(Shown("GemsConvertView/Panel/Need"), c.need.has_value());
        if (c.need) {
            EXPECT_EQ(TextAt("GemsConvertView/Panel/Need/Amount"), CoinsText(*c.need));
        }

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

TEST_F(DeliveryScreensTest, TheTopUpsWordsFitAtBothScreenShapes) {
    FontLibrary fonts(BELLHOP_TEST_DATA_DIR);
    if (!fonts.Available()) GTEST_SKIP() << "no font installed";
    Open();
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}}) {
        SCOPED_TRACE(static_cast<int>(size.x));
        world->SetScreenSize(size);
        Convert()->Show(999999, 99, [](int, int) {});
        Run(0.5);
        EXPECT_EQ(test::OverflowingLabels(*Find("GemsConvertView"), fonts), std::vector<std::string>{});
        Press("GemsConvertView/Panel/Close");
    }
}

// The map's timer reads the hours format to the second and "Arrived" once due; a
// tap opens the upgrade screen on its own line.
TEST_F(DeliveryScreensTest, AMapTimerCountsDownToArrivedAndOpensTheUpgradeScreenOnItsLine) {
    Open();
    GameObject* room = Order("Room", 90);
    GameObject* shelf = Order("Shelf", 3725);
    const Text* roomTime = room->Find("Time")->GetComponent<Text>();
    EXPECT_EQ(roomTime->text, "00:01:30");
    EXPECT_EQ(shelf->Find("Time")->GetComponent<Text>()->text, "01:02:05");
    EXPECT_EQ(room->Find("Truck/Icon")->GetComponent<Image>()->image, "art/ui/map/icon_upgrade.svg")
        << "a level without a drawn picture keeps the authored one";

    Run(60.0);
    EXPECT_EQ(roomTime->text.substr(0, 6), "00:00:") << roomTime->text;
    Run(31.0);
    EXPECT_EQ(roomTime->text, "Arrived");
    EXPECT_TRUE(room->ActiveInHierarchy()) << "it stays until it is handed over";

    calls.Clear();
    test::Press(*world, test::ScreenCentre(*shelf), [this] { Run(kFrame); });
    test::Press(*world, test::ScreenCentre(*room), [this] { Run(kFrame); });
    EXPECT_EQ(calls.Only({"ShowUpgradeScreen"}),
              (std::vector<std::string>{"ShowUpgradeScreen:Shelf", "ShowUpgradeScreen:Room"}));
}

}  // namespace
}  // namespace bellhop
