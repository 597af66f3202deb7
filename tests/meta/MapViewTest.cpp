// The hotel map's screen in the shipped hotel scene, driven by real presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "content/HotelDataConfig.h"
#include "content/LevelConfig.h"
#include "content/UpgradeConfig.h"
#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "floor/characters/CharacterController.h"
#include "floor/stations/BaseNode.h"
#include "interfaces/Screens.h"
#include "levelrun/GameplayManager.h"
#include "meta/MapManager.h"
#include "meta/MapView.h"
#include "meta/ObjectUnLocker.h"
#include "meta/UpgradeTimerItem.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/InfoPopupView.h"
#include "support/CallLog.h"
#include "support/FakeMeta.h"
#include "support/HotelSceneTest.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

// Opens the hotel scene from a hand-written save and reads the map's labels, pictures and visible
// objects back by path. A test calls Open first, then changes lives, level, flags or upgrades,
// lets the frames run where the screen follows a timer, and checks what is shown. Expected
// countdowns are formatted from the live currency and not written out in full, so the checks hold
// whatever the exact second. The debug override and the Christmas flag are static in DataManager,
// and the tests that use them set them before opening the scene. The last test goes below the
// interface and casts rays into the world.
constexpr double kFrame = 0.25;

// Root() is the map's own object, so paths such as "Status/Lives/Count" start at the map and not
// at the scene. Map() asks the UI manager again on each call, which keeps the helpers right after
// a test opens the hotel a second time.
class MapViewTest : public test::HotelSceneTest {
protected:
    // Hotel-1 on level `levelIndex`; `before` registers what the scene should find as it starts.
    void Open(int levelIndex = 0, const std::function<void()>& before = {}) {
        // Both indices get the same zero-based number, so Open(3) is the level the button calls
        // "Level 4".
        OpenHotel("{\"upgradeConfig\":{\"upgradeTime\":{},\"currentUpgrade\":{},\"newUpgrade\":[]},\"levelIndex\":" +
                      std::to_string(levelIndex) + ",\"isHotelCompleteRewardClaimed\":false,\"extraLevelIndex\":" +
                      std::to_string(levelIndex) + ",\"uniquePlayedLevel\":[],\"claimRewardId\":[]}",
                  before);
        // A failed ASSERT here returns from Open alone; the test body that called it still goes
        // on.
        ASSERT_NE(Map(), nullptr);
        ASSERT_TRUE(Map()->IsActive());
    }

    MapView* Map() const { return Service<GameplayUiManager>()->GetView<MapView>(); }
    GameObject* Root() const override { return Map()->Owner(); }
    std::string LivesLabel() const { return TextAt("Status/Lives/Timer/Label"); }
    CurrencyTimeBase* Lives() const { return Service<DataManager>()->Lives(); }
};

TEST_F(MapViewTest, LivesLabelReadsFullOrTheTimeToTheNextLife) {
    Open();
    EXPECT_EQ(TextAt("Status/Lives/Count"), "5");
    EXPECT_EQ(LivesLabel(), "Full");
    EXPECT_FALSE(Shown("Status/Lives/Infinite"));

    Lives()->Add(-2);  // the refill timer starts
    // Two seconds take the refill below its full half hour, so the label must begin with "29:".
    Run(2.0);
    EXPECT_EQ(TextAt("Status/Lives/Count"), "3");
    EXPECT_EQ(LivesLabel(), Extension::TimespanFormatInMinutes(Lives()->GetRemainTime()));
    EXPECT_EQ(LivesLabel().substr(0, 3), "29:") << LivesLabel();

    // Five is the full count read at the start, and reaching it must replace the countdown within
    // a single frame.
    Lives()->SetValue(5);
    Run(kFrame);
    EXPECT_EQ(LivesLabel(), "Full") << "full again";
}

// Minutes under an hour, hours from an hour on (90 minutes once read "30:00").
TEST_F(MapViewTest, UnlimitedLivesCountDownInMinutesUnderAnHourAndInHoursAbove) {
    Open();
    Lives()->Add(-1);  // a refill runs under the unlimited period
    // The amount is in seconds: 150 * 60 gives two and a half hours.
    Lives()->AddInfinite(150 * 60);
    struct Case {
        int minutesLeft;
        std::string prefix;
    };
    // One period, the clock moved on to each threshold; the countdown's next tick tells the label.
    int left = 150;
    // The clock moves by 0, 60, 29, 1 and 1 minutes, and the second run after each move takes the
    // time just below the threshold. That is why 150 minutes read "02:29:" and 60 read "59:". The
    // rows for 61 and 60 lie on the two sides of the change of format.
    for (const Case& c :
         {Case{150, "02:29:"}, Case{90, "01:29:"}, Case{61, "01:00:"}, Case{60, "59:"}, Case{59, "58:"}}) {
        SCOPED_TRACE(c.minutesLeft);
        clock->Advance(TimeSpan::FromMinutes(left - c.minutesLeft));
        left = c.minutesLeft;
        Run(1.0);
        EXPECT_TRUE(Shown("Status/Lives/Infinite"));
        EXPECT_EQ(LivesLabel().substr(0, c.prefix.size()), c.prefix) << LivesLabel();
        const TimeSpan remaining = Lives()->InfiniteTime();
        // The expected text picks its format by the same one-hour limit, which checks the seconds
        // that the prefix leaves out.
        EXPECT_EQ(LivesLabel(), remaining < TimeSpan::FromHours(1)
                                    ? Extension::TimespanFormatInMinutes(remaining)
                                    : Extension::TimespanFormatInHours(remaining, false));
    }
    // The refill kept ticking all along without taking the label.
    EXPECT_LT(Lives()->GetRemainTime(), TimeSpan::FromMinutes(30));
    // The map hands out the refill time even while its label shows the unlimited period.
    EXPECT_EQ(Map()->LiveTimeSpan(), Lives()->GetRemainTime());
}

TEST_F(MapViewTest, TheEndOfAnUnlimitedPeriodBringsBackTheRefillLabel) {
    Open();
    // One life has to be missing, or the label would have no refill to return to and would read
    // "Full".
    Lives()->Add(-1);
    Lives()->AddInfinite(3);
    Run(1.0);
    EXPECT_TRUE(Shown("Status/Lives/Infinite"));
    // One second and then three pass the three-second period, so the infinite sign must be gone.
    Run(3.0);
    EXPECT_FALSE(Shown("Status/Lives/Infinite"));
    EXPECT_EQ(LivesLabel(), Extension::TimespanFormatInMinutes(Lives()->GetRemainTime()));
}

TEST_F(MapViewTest, TheLevelButtonLooksItsDifficulty) {
    struct Case {
        LevelDifficulty difficulty;
        bool hardGlow, normalGlow;
        std::string picture, word;
    };
    // Medium shares the easy picture and has neither glow, so only its word sets it apart; Easy
    // has a glow and no word.
    for (const Case& c : {Case{LevelDifficulty::Easy, false, true, "art/ui/map/level_button_easy.svg", ""},
                          Case{LevelDifficulty::Medium, false, false, "art/ui/map/level_button_easy.svg", "Medium"},
                          Case{LevelDifficulty::Hard, true, false, "art/ui/map/level_button_hard.svg", "Hard"}}) {
        SCOPED_TRACE(static_cast<int>(c.difficulty));
        Open(3);
        // The difficulty is written into the loaded config at index 3, the level being played, and
        // SetDetail then redraws the button from it. Opening again for each case starts from a
        // fresh scene.
        Service<GameplayManager>()->GetHotelDataConfig()->levels[3].levelDifficulty = c.difficulty;
        Map()->SetDetail();
        EXPECT_EQ(Shown("LevelButton/HardGlow"), c.hardGlow);
        EXPECT_EQ(Shown("LevelButton/HardParticles"), c.hardGlow);
        EXPECT_EQ(Shown("LevelButton/NormalGlow"), c.normalGlow);
        EXPECT_EQ(Shown("LevelButton/NormalParticles"), c.normalGlow);
        EXPECT_EQ(Find("LevelButton/Play")->GetComponent<Image>()->image, c.picture);
        EXPECT_EQ(TextAt("LevelButton/Play/Difficulty"), c.word);
        EXPECT_EQ(TextAt("LevelButton/Play/Label"), "Level 4");
    }
}

TEST_F(MapViewTest, LaterScreensButtonsShowOnlyOnceTheirScreenExistsAndOpenIt) {
    Open();
    for (const char* button : {"Status/Gems/Add"}) {
        EXPECT_FALSE(Shown(button)) << button;
    }
    EXPECT_TRUE(Shown("Buttons/Upgrade")) << "the scene has its upgrade screen";
    EXPECT_TRUE(Shown("Buttons/Settings")) << "every scene shares the settings screen";
    EXPECT_TRUE(Shown("Buttons/Achievements")) << "the scene has its achievements";

    test::CallLog calls;
    test::FakeShop shop{&calls};
    // The fake registers through the callback so that the scene finds a shop as it starts; the
    // button that was hidden above can then be pressed.
    Open(0, [&] { shop.Register(*world); });
    Press("Status/Gems/Add");
    // Comparing the whole filtered list also catches a press that opens the shop twice.
    EXPECT_EQ(calls.Only({"OpenShop:Shop"}), (std::vector<std::string>{"OpenShop:Shop"}));
}

TEST_F(MapViewTest, TheDebugLevelStepperChangesTheLevelToPlayOnlyInDebug) {
    Open();
    EXPECT_FALSE(Shown("DebugLevel"));

    // The override is static, so it is set before the scene opens and put back at the end of the
    // test.
    DataManager::SetDebugOverride(true);
    Open(2);
    ASSERT_TRUE(Shown("DebugLevel"));
    EXPECT_EQ(TextAt("DebugLevel/Value"), "3");
    // The stepper works on the zero-based index while both texts show one more: 2 goes up to 3
    // ("Level 4"), then twice down to 1, shown as "2".
    Press("DebugLevel/Next");
    EXPECT_EQ(Service<GameplayManager>()->LevelIndex(), 3);
    EXPECT_EQ(TextAt("LevelButton/Play/Label"), "Level 4");
    Press("DebugLevel/Previous");
    Press("DebugLevel/Previous");
    EXPECT_EQ(TextAt("DebugLevel/Value"), "2");
    EXPECT_EQ(Service<GameplayManager>()->LevelIndex(), 1);
    DataManager::SetDebugOverride(false);
}

// A decoration of the shipped map waits for its level and appears with the win that reaches it.
TEST_F(MapViewTest, ADecorationAppearsAsSoonAsAWinReachesItsThreshold) {
    // Level 1 is one short of the flower beds' threshold, so a single win decides whether they
    // show.
    Open(1);
    GameObject* map = Service<MapManager>()->Map();
    ASSERT_NE(map, nullptr);
    GameObject* flowers = map->Find("Deco-FlowerBeds");  // unlocks at level 2
    ASSERT_NE(flowers, nullptr);
    ASSERT_EQ(flowers->GetComponent<ObjectUnLocker>()->level, 2);
    EXPECT_FALSE(flowers->ActiveSelf());

    // IncreaseLevel is called directly, without playing a level; the decoration has to react to
    // the level currency's change alone.
    Service<GameplayManager>()->GetHotelDataConfig()->IncreaseLevel(Service<DataManager>());  // the win's step
    EXPECT_EQ(Service<DataManager>()->GetLevelCurrency()->Value(), 2);
    EXPECT_TRUE(flowers->ActiveSelf()) << "at once, the map not reopened";
    EXPECT_FALSE(map->Find("Deco-Playground")->ActiveSelf()) << "level 4 still waits";
}

TEST_F(MapViewTest, TheSeasonalPiecesFollowTheChristmasFlag) {
    for (bool christmas : {false, true}) {
        SCOPED_TRACE(christmas);
        // Setting the flag before Open means each pass loads the scene with the season already
        // decided. The tree has a plain twin that must show exactly when the Christmas one does
        // not.
        DataManager::SetIsChristmasEnable(christmas);
        Open();
        GameObject* seasonal = Service<MapManager>()->Map()->Find("Seasonal");
        EXPECT_EQ(seasonal->Find("Xmas-Tree")->ActiveSelf(), christmas);
        EXPECT_EQ(seasonal->Find("Xmas-Lights")->ActiveSelf(), christmas);
        EXPECT_EQ(seasonal->Find("Plain-Tree")->ActiveSelf(), !christmas);
    }
}

// An ordered upgrade's line shows its delivery countdown until it is delivered.
TEST_F(MapViewTest, AnUpgradeTimerCountsDownToItsDeliveryAndGoesWhenRemoved) {
    Open();
    UpgradeConfig soap;
    soap.upgradeKey = "Soap";
    // The order is placed by writing its due time into the config, with no purchase; ninety
    // minutes from now gives the label "01:30:00".
    Service<GameplayManager>()->GetHotelDataConfig()->upgradeConfig.upgradeTime["Soap"] =
        clock->Now() + TimeSpan::FromMinutes(90);
    Map()->AddUpgradeItem(soap);
    UpgradeConfig towel;  // nothing ordered: no timer shows
    towel.upgradeKey = "Towel";
    Map()->AddUpgradeItem(towel);
    Run(1.0);
    // The towel has no due time but still gets an entry in the list; only its object stays
    // switched off.
    ASSERT_EQ(Map()->UpgradeTimerItems().size(), 2u);
    GameObject* item = Map()->UpgradeTimerItems()[0]->Owner();
    EXPECT_TRUE(item->ActiveInHierarchy());
    EXPECT_EQ(item->Find("Time")->GetComponent<Text>()->text, "01:30:00") << "the time left when it came";
    EXPECT_FALSE(Map()->UpgradeTimerItems()[1]->Owner()->ActiveSelf());
    // Even the hidden entry has its own place in the stack, above the first.
    EXPECT_GT(Map()->UpgradeTimerItems()[1]->Owner()->GetComponent<RectTransform>()->anchoredPosition.y,
              item->GetComponent<RectTransform>()->anchoredPosition.y)
        << "stacked, not on top of each other";

    // Removal goes by upgrade key through the screens interface, and the remaining entry moves to
    // index 0.
    Service<IGameScreens>()->RemoveUpgradeTimerItem("Soap");
    Run(kFrame);
    ASSERT_EQ(Map()->UpgradeTimerItems().size(), 1u);
    EXPECT_EQ(Map()->UpgradeTimerItems()[0]->UpgradeKey(), "Towel");
}

// The lives pill explains itself; the open bubble hears the refill ticks through the map.
TEST_F(MapViewTest, TheLivesPillOpensTheRefillBubbleThatKeepsCounting) {
    Open();
    Lives()->Add(-2);
    Run(1.0);
    Press("Status/Lives");
    Run(0.5);
    // The service is known only by its interface, so the cast reaches the view behind it for its
    // visibility and current id.
    auto* bubble = dynamic_cast<InfoPopupView*>(Service<IInfoPopup>());
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->IsVisible());
    EXPECT_EQ(bubble->CurrentId(), "LIFE_REFILL_TIME");
    Text* text = bubble->Owner()->Find("PopOut/Box/Text")->GetComponent<Text>();
    // A copy is needed, because the component's text changes while the bubble counts.
    const std::string first = text->text;
    Run(2.0);
    EXPECT_NE(text->text, first);
    EXPECT_EQ(text->text, "You will get one life in : " + Extension::TimespanFormatInMinutes(Map()->LiveTimeSpan()));
}

// The map lies over the floor: a tap where a station stands behind it stops at the map.
TEST_F(MapViewTest, ATapOnTheMapWhereAStationStandsActsOnNothing) {
    Open();
    Run(1.0);  // the map camera has opened
    GameObject* map = Service<MapManager>()->Map();
    ASSERT_NE(map, nullptr);
    GameObject* shelf = world->FindObject("Shelf");
    auto* waiter = world->FindObject("Waiter")->GetComponent<CharacterController>();
    ASSERT_NE(shelf, nullptr);
    ASSERT_NE(waiter, nullptr);
    // The shelf's world position is turned into the screen point where the player would see it,
    // and every later ray and tap uses this one point.
    const Vec2 at = Camera::MainView(*world).WorldToScreen(shelf->WorldPosition());
    // A map control at this point would take the tap itself, and the test would say nothing about
    // the map covering the floor.
    ASSERT_FALSE(RaycastInterface(*world, at)) << "no map control there";
    // As if a level were going on under the map: only the map keeps the tap from the shelf.
    Service<GameplayManager>()->IsGameStarted = true;
    const RaycastHit hit = RaycastWorld(*world, at);
    ASSERT_TRUE(hit);
    // The ray may meet the map's root or any piece below it; either keeps the tap from the
    // station.
    EXPECT_TRUE(hit.object == map || hit.object->IsDescendantOf(map)) << hit.object->Name();
    test::Press(*world, at, [this] { Run(kFrame); });
    EXPECT_FALSE(waiter->HasPendingPath());

    // With the map out of the way the same point is a station's.
    map->SetActive(false);
    // This second ray shows that a station really is at the point, so the waiter stayed put
    // because of the map and not because the tap missed.
    const RaycastHit behind = RaycastWorld(*world, at);
    ASSERT_TRUE(behind);
    EXPECT_NE(behind.object->GetComponentInParent<BaseNode>(), nullptr) << behind.object->Name();
}

}  // namespace
}  // namespace bellhop
