/*
 * Plays the world map through the real hotel scene: each test seeds a save, loads the scene, taps
 * cards or buttons by simulated pointer, and reads back card texts, stored coins and the current
 * scene. Time moves only in whole frames, with the fake clock and the world advanced together, so
 * countdowns and animations can be checked to the frame. Saved records and added hotels go in
 * before the scene loads. The hotel list is shared by the whole process, so a test that extends it
 * has to restore it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "core/TimeManager.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "economy/WorldData.h"
#include "meta/MapView.h"
#include "meta/WorldMapHotelItem.h"
#include "meta/WorldMapView.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderFakeDevice.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/CoinFlight.h"
#include "screens/GameplayUiManager.h"
#include "support/FakePresentation.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"

namespace bellhop {
namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary: waits end on a known frame

// The shipped Hotel-1 scene over an in-memory save and a stopped clock, with the world map open.
class WorldMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        world->SetDevice(&device);
    }

    void TearDown() override {
        // The asset lives for the process; a hotel a test added must not reach the next test.
        if (added_) std::erase_if(Hotels(), [](const WorldConfig& c) { return c.hotelId == "Hotel-9"; });
        // Comes last because Hotels() above reaches the asset through this world's resources.
        world.reset();
    }

    // A record saved by an earlier session.
    void Saved(const std::string& hotelId, bool open, DateTime freeCoinEnd, int levels) {
        // Each call adds or replaces one hotel and then writes out the whole object, so calls for
        // different hotels add up. The braces become a JSON object because each inner pair starts
        // with a string.
        saved_[hotelId] = {
            {"isUnlock", open}, {"freeCoinEndTime", freeCoinEnd.ToRoundTripString()}, {"levelCompleted", levels}};
        PlayerPrefsHelper::SetString(WorldData::StoreKey, saved_.dump());
    }
    DateTime Now() const { return TimeManager::Now(); }
    // An end time an hour ahead keeps a hotel's coins from becoming ready during a test, so a tap
    // on its card is about travelling and not about claiming.
    DateTime Cooling() const { return Now().AddSeconds(3600.0); }

    // A hotel the world lists but that has no scene.
    void AddSceneless() {
        // A leftover hotel would give later tests a third card where they expect exactly two.
        added_ = true;
        Hotels().push_back({"Hotel-9", "Lost Motel", "art/title/hotel.svg", 50, 14400.0f, 12});
    }
    // Hands out the live list, so a change made through it alters the asset for all tests in the
    // process.
    std::vector<WorldConfig>& Hotels() const { return Data()->worldMapping["World-1"]; }
    // The shipped asset, the one the scene's data manager holds (loaded once for the process).
    WorldData* Data() const { return WorldData::Get(world->GetResources(), "World/WorldData"); }

    // Uses three quarters of a second of clock time, 16 frames before the map is shown and 32
    // after, which countdown tests must allow for. It returns void because the ASSERT macros
    // require that, and a failed one leaves only this helper, not the calling test.
    void Open() {
        ASSERT_TRUE(world->LoadScene("Hotel-1"));
        sound.Register(*world);  // in place of the scene's own sound manager
        Run(0.25);
        Map()->ShowView();
        Run(0.5);  // in from its scale and fade
        ASSERT_TRUE(Map()->IsActive());
    }

    void Run(double seconds) {
        // The small tolerance keeps rounding from adding a frame. A time that is no multiple of a
        // frame rounds up: 0.25 gives 16 steps, while 0.3 gives 20.
        for (double done = 0; done < seconds - 1e-9; done += kFrame) Step();
    }
    void Step() {
        world->GetInput().BeginFrame();
        StepWithInput();
    }
    // For callers that have already begun the input frame and queued their own input, as Tap and
    // the back key test do; going through Step would begin another frame after the input was
    // pushed.
    void StepWithInput() {
        // The clock moves first, so code run by this step sees the time that Now() returns
        // afterwards. The exact end time check after a claim relies on this.
        env.clock->Advance(TimeSpan::FromSeconds(kFrame));
        world->Step(kFrame);
    }
    void Tap(const GameObject* object) {
        ASSERT_NE(object, nullptr);
        // The press steps frames through the callback, so a tap also uses up clock time.
        test::Press(*world, test::ScreenCentre(*object), [this] { StepWithInput(); });
    }

    // Looked up afresh on each call, because travelling replaces the scene and its view with it.
    // Don't keep the pointer across a scene change.
    WorldMapView* Map() const {
        auto* registry = world->Services().Require<GameplayUiManager>("WorldMapTest");
        return registry != nullptr ? registry->GetView<WorldMapView>() : nullptr;
    }
    // Gives null when no card has this id. Shows and CardText use the result unchecked, so they
    // need a hotel that has a card.
    WorldMapHotelItem* Card(const std::string& hotelId) const {
        for (const Handle<WorldMapHotelItem>& card : Map()->HotelItems()) {
            if (card && card->Config().hotelId == hotelId) return card.Get();
        }
        return nullptr;
    }
    bool Shows(const std::string& hotelId, const char* part) const {
        // False covers a part that doesn't exist as well as one hidden by itself or by a parent.
        const GameObject* object = Card(hotelId)->Owner()->Find(part);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string CardText(const std::string& hotelId, const char* part) const {
        return Card(hotelId)->Owner()->Find(part)->GetComponent<Text>()->text;
    }
    // The text on screen, which trails the stored value from Coins() while a claim is being
    // counted up.
    std::string Balance() const { return Map()->Owner()->Find("Balance/Count")->GetComponent<Text>()->text; }
    int Coins() const { return world->Services().Require<DataManager>("WorldMapTest")->Coin()->Value(); }

    test::SavedGameEnvironment env;
    testing::FakeRenderDevice device;
    test::FakeSoundManager sound;
    std::unique_ptr<World> world;

private:
    nlohmann::json saved_ = nlohmann::json::object();
    bool added_ = false;
};

// Also the cards' order and looks: the hotels of the world, then "more coming".
TEST_F(WorldMapTest, ClaimPaysOnceAndStartsTheFourHourCountdown) {
    Open();
    ASSERT_EQ(Map()->HotelItems().size(), 2u);
    EXPECT_EQ(Map()->HotelItems()[0]->Config().hotelId, "Hotel-1");
    EXPECT_EQ(Map()->Owner()->Find("Content/Cards")->Children().back()->Name(), "NextWorld");
    const int before = Coins();
    EXPECT_EQ(Balance(), std::to_string(before));
    ASSERT_TRUE(Shows("Hotel-1", "FreeCoin")) << "a new hotel's coins are ready at once";
    EXPECT_FALSE(Shows("Hotel-1", "Timer"));
    EXPECT_EQ(CardText("Hotel-1", "FreeCoin/Amount"), "<size=50><sprite=1></size>100");

    Tap(Card("Hotel-1")->Owner());
    // The full amount is stored within the tap; only the displayed balance takes time to catch up.
    EXPECT_EQ(Coins(), before + 100);
    EXPECT_FALSE(Shows("Hotel-1", "FreeCoin"));
    EXPECT_TRUE(Shows("Hotel-1", "Timer"));
    EXPECT_EQ(CardText("Hotel-1", "Timer/Time"), "04:00:00");
    const HotelUnlockDataConfig* record = Data()->GetHotelUnlockDataConfig("Hotel-1");
    ASSERT_NE(record, nullptr);
    // Exact equality works because the claim falls in the last frame the tap steps, so no time has
    // passed since.
    EXPECT_EQ(record->freeCoinEndTime, Now().AddSeconds(14400.0));
    EXPECT_NE(
        PlayerPrefsHelper::GetRecordText(WorldData::StoreKey, "").find(record->freeCoinEndTime.ToRoundTripString()),
        std::string::npos)
        << "saved";
    Run(1.0);
    EXPECT_EQ(CardText("Hotel-1", "Timer/Time"), "03:59:59");

    Run(1.0);  // the coins have landed
    // With the countdown running there is nothing to claim, so the same tap now means going to
    // this hotel.
    Tap(Card("Hotel-1")->Owner());
    EXPECT_EQ(Coins(), before + 100) << "a second tap pays nothing";
    Run(0.5);
    EXPECT_FALSE(Map()->IsActive()) << "it is the hotel being played: the map closes";
    EXPECT_EQ(world->SceneName(), "Hotel-1");
}

TEST_F(WorldMapTest, EightCoinsFlyToTheBalanceWhileItCountsUpToIt) {
    Open();
    const int before = Coins();
    const GameObject* flights = Map()->Owner()->Find("Flights");
    Tap(Card("Hotel-1")->Owner());
    EXPECT_TRUE(sound.log.Matching("PlayOneShot").empty()) << "the coin sound waits a quarter second";

    std::vector<int> shown;
    std::set<const GameObject*> coins;
    size_t mostInTheAir = 0;
    // The cap ends the loop after 200 frames, a little over three seconds, should the count never
    // finish.
    while (Map()->IsCounting() && shown.size() < 200) {
        // Sampled before stepping, so the first entry is the balance before any counting and the
        // last is taken while the count is still running, hence below the final amount.
        shown.push_back(std::stoi(Balance()));
        size_t inTheAir = 0;
        for (const GameObject* coin : flights->Children()) {
            // Coins stay as inactive children when not flying, so only active ones count as in the
            // air.
            if (!coin->ActiveSelf()) continue;
            coins.insert(coin);
            ++inTheAir;
        }
        mostInTheAir = std::max(mostInTheAir, inTheAir);
        Step();
    }
    EXPECT_EQ(sound.log.Matching("PlayOneShot"), std::vector<std::string>{"PlayOneShot:Coin"});
    // The set holds distinct objects, so together with the peak of eight below this shows eight
    // separate coins in flight at once, none reused.
    EXPECT_EQ(coins.size(), 8u);
    EXPECT_EQ(mostInTheAir, 8u) << "the last leaves within the half second, before the first lands";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), before) << "from the balance before the claim";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LT(shown.back(), before + 100);
    // Half a second of spread and one coin's flight.
    const double counted = static_cast<double>(shown.size()) * kFrame;
    const double expected = WorldMapView::CoinSpreadSeconds + Map()->coinFlight->flightTime;
    // One sample stands for one frame, and two frames of slack allow for where the count starts
    // and ends within a frame.
    EXPECT_NEAR(counted, expected, 2 * kFrame);
    EXPECT_EQ(Balance(), std::to_string(before + 100));
    Run(0.25);
    for (const GameObject* coin : flights->Children()) EXPECT_FALSE(coin->ActiveSelf());
}

// Taps on cards with no coins to collect that keep the player in this hotel.
TEST_F(WorldMapTest, TapsThatStayInTheHotel) {
    struct Case {
        const char* name;
        const char* hotel;
        bool mapOpenAfter;
        const char* logged;  // "" = nothing
    };
    const Case cases[] = {
        {"a locked hotel does nothing", "Hotel-2", true, ""},
        {"a hotel whose scene will not load", "Hotel-9", true, "Failed To load Scene : Hotel-9"},
        {"the hotel being played closes the map", "Hotel-1", false, ""},
    };
    AddSceneless();
    // Hotel-2 gets no record, which is what makes it the locked case.
    Saved("Hotel-1", true, Cooling(), 0);
    Saved("Hotel-9", true, Cooling(), 0);
    Open();
    const int coins = Coins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that closes the map doesn't spoil the next one, so the cases can stand in any
        // order.
        if (!Map()->IsActive()) {
            Map()->ShowView();
            Run(0.5);
        }
        ASSERT_NE(Card(c.hotel), nullptr);
        // A fresh capture per case, so that a message from one can't satisfy or fail another.
        LogCapture log;
        Tap(Card(c.hotel)->Owner());
        Run(1.5);  // a loading screen's time, or the map's hide
        EXPECT_EQ(world->SceneName(), "Hotel-1");
        EXPECT_EQ(Map()->IsActive(), c.mapOpenAfter);
        EXPECT_EQ(Coins(), coins);
        // The fallback "none" coming back proves that nothing was stored under this key.
        EXPECT_EQ(PlayerPrefsHelper::GetString("LastPlayedHotel", "none"), "none")
            << "the title still opens this hotel";
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        } else {
            EXPECT_FALSE(log.Contains("Failed To load Scene")) << log.Text();
        }
    }
}

TEST_F(WorldMapTest, AnotherOpenHotelsCardTravelsThere) {
    Saved("Hotel-1", true, Cooling(), 4);
    Saved("Hotel-2", true, Cooling(), 0);
    Open();
    Tap(Card("Hotel-2")->Owner());
    // The choice is stored at the tap, before the scene changes.
    EXPECT_EQ(PlayerPrefsHelper::GetString("LastPlayedHotel", ""), "Hotel-2");
    EXPECT_EQ(world->SceneName(), "Hotel-1") << "behind the loading screen first";
    Run(1.0);
    EXPECT_EQ(world->SceneName(), "Hotel-2");
    ASSERT_NE(Map(), nullptr);
    EXPECT_FALSE(Map()->IsActive());
    // The balance outlives the scene: the old screen, gone while open, must have let go of it.
    world->Services().Require<DataManager>("WorldMapTest")->Coin()->Add(5);
    Map()->ShowView();
    EXPECT_EQ(Card("Hotel-2")->HotelUnlockData()->isUnlock, true);
    // No frames are run after showing, so the balance must be right as soon as the map opens.
    EXPECT_EQ(Balance(), std::to_string(Coins()));
}

TEST_F(WorldMapTest, ANeverVisitedHotelShowsOnlyItsLockedPicture) {
    Saved("Hotel-1", true, Cooling(), 3);
    Open();
    EXPECT_TRUE(Shows("Hotel-1", "Levels"));
    // The 3 comes from the record saved above.
    EXPECT_EQ(CardText("Hotel-1", "Levels/Count"), "3/12");
    EXPECT_FALSE(Shows("Hotel-1", "Lock"));
    EXPECT_FALSE(Card("Hotel-1")->Owner()->Find("Picture")->GetComponent<Image>()->grayscale);

    EXPECT_EQ(Card("Hotel-2")->HotelUnlockData(), nullptr);
    EXPECT_EQ(CardText("Hotel-2", "Title"), "Seaside Lodge");
    for (const char* part : {"Levels", "FreeCoin", "Timer"}) EXPECT_FALSE(Shows("Hotel-2", part)) << part;
    EXPECT_TRUE(Shows("Hotel-2", "Lock"));
    EXPECT_TRUE(Card("Hotel-2")->Owner()->Find("Picture")->GetComponent<Image>()->grayscale);
}

TEST_F(WorldMapTest, CoinsShowAgainWhenTheCountdownReachesZero) {
    Saved("Hotel-1", true, Now().AddSeconds(2.25), 0);
    Open();  // shown a quarter second in, with two seconds left; half a second of them gone
    EXPECT_TRUE(Shows("Hotel-1", "Timer"));
    EXPECT_FALSE(Shows("Hotel-1", "FreeCoin"));
    EXPECT_EQ(CardText("Hotel-1", "Timer/Time"), "00:00:02");
    Run(0.5);
    EXPECT_EQ(CardText("Hotel-1", "Timer/Time"), "00:00:01");
    // One second is left here, and 63 of its 64 frames leave the countdown one frame short; the
    // single step after that brings it to zero.
    Run(1.0 - kFrame);
    EXPECT_TRUE(Shows("Hotel-1", "Timer")) << "not before the end";
    Step();
    EXPECT_TRUE(Shows("Hotel-1", "FreeCoin"));
    EXPECT_FALSE(Shows("Hotel-1", "Timer"));

    const int before = Coins();
    Map()->ClaimFreeCoin();
    EXPECT_EQ(Coins(), before + 100) << "the first card's coins";
}

// The hotel map's world button opens it, cards and all.
TEST_F(WorldMapTest, TheHotelMapsWorldButtonOpensIt) {
    // Loads the scene by hand instead of calling Open, which would show the map without the
    // button.
    ASSERT_TRUE(world->LoadScene("Hotel-1"));
    Run(0.25);
    auto* registry = world->Services().Require<GameplayUiManager>("WorldMapTest");
    const GameObject* button = registry->GetView<MapView>()->Owner()->Find("Buttons/World");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    Tap(button);
    Run(0.5);
    EXPECT_TRUE(Map()->IsActive());
    EXPECT_EQ(Map()->HotelItems().size(), 2u);
}

// The back button and the back key close it; a closed map stops following the balance.
TEST_F(WorldMapTest, BackButtonAndBackKeyClose) {
    Open();
    Tap(Map()->Owner()->Find("Back"));
    Run(0.5);
    EXPECT_FALSE(Map()->IsActive());
    world->Services().Require<DataManager>("WorldMapTest")->Coin()->Add(7);
    // The stored value has grown by 7 while the closed map keeps its old text.
    EXPECT_NE(Balance(), std::to_string(Coins()));

    Map()->ShowView();
    Run(0.5);
    EXPECT_EQ(Balance(), std::to_string(Coins()));
    world->Services().Require<DataManager>("WorldMapTest")->Coin()->Add(3);
    EXPECT_EQ(Balance(), std::to_string(Coins())) << "followed while open";
    // The key goes in between beginning the input frame and stepping the world, so the view sees
    // it in that step.
    world->GetInput().BeginFrame();
    world->GetInput().PushKey(Key::Back);
    StepWithInput();
    Run(0.5);
    EXPECT_FALSE(Map()->IsActive());
}

}  // namespace
}  // namespace bellhop
