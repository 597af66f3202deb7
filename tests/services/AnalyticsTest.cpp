/*
 * Checks what reaches the analytics file when the game logs an event through IAnalytics. A test
 * sets the hotel, booster and service state, logs events, runs frames so that the delayed writes
 * happen, and then reads the file back in two forms: named events with their parameters, and
 * colon-separated design events. An event is written only if the Firebase wrapper was initialised
 * beforehand and a remote services manager is registered, so most tests call InitFirebase first.
 * Nothing may be expected in the file until at least one Step has followed the call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/DataManager.h"
#include "economy/LevelCurrency.h"
#include "economy/PlayerPrefsHelper.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseAnalytics.h"
#include "services/InstallId.h"
#include "services/ServiceFixture.h"

namespace bellhop {
namespace {

// The third level of Hotel-1 (index 2) with the overall progress at 4, so the
// two numbers cannot be taken for each other.
class AnalyticsTest : public test::ServiceFixture {
protected:
    // The events show levelIndex plus one as LevelNo (2 becomes 3), while UniqueLevelNo is the
    // Hotel-1 level currency, 4 here. The currency is added after the first frame, through the
    // DataManager that the launched scene provides.
    void SetUp() override {
        hotel.levelIndex = 2;
        Launch();
        Step();
        Service<DataManager>()->GetLevelCurrency()->Add("Hotel-1", 4);
    }

    IAnalytics& Analytics() { return *Service<IAnalytics>(); }
    void InitFirebase() { Service<FirebaseAnalytics>()->Init(); }
};

// One row of the table: the pre-game boosters to switch on, the call to make, and the full lists
// expected in the file. Because whole lists are compared, a surplus event fails the row just as a
// missing one does.
struct EventCase {
    const char* label;
    bool superBoot = false, superMachine = false, doubleCoin = false;
    std::function<void(IAnalytics&)> log;
    std::vector<std::string> named;
    std::vector<std::string> design;
};

TEST_F(AnalyticsTest, EachEventCarriesItsParametersInOrder) {
    // The stem shared by the LevelEntry rows; each row appends its own BOOSTERS value, which is
    // the last parameter.
    const std::string entry = "LevelEntry|HotelName=Hotel-1|LevelNo=3|UniqueLevelNo=4|Coins=500|Gems=25|Life=5";
    auto loadLevel = [](IAnalytics& analytics) {
        analytics.LogEvent_LevelEntry();
        analytics.LogEvent_BoosterUsed();
    };
    const EventCase cases[] = {
        {"no pre-game booster: empty BOOSTERS and no BoosterUsed",
         false,
         false,
         false,
         loadLevel,
         {entry + "|BOOSTERS="},
         {"LevelEntry:4"}},
        {"super boots and double income: B then D",
         true,
         false,
         true,
         loadLevel,
         {entry + "|BOOSTERS=BD", "BoosterUsed|BOOSTERS=BD|UniqueLevelNo=4"},
         {"LevelEntry:4", "BoosterUsed:BD:4"}},
        {"all three in their order",
         true,
         true,
         true,
         [](IAnalytics& analytics) { analytics.LogEvent_BoosterUsed(); },
         {"BoosterUsed|BOOSTERS=BMD|UniqueLevelNo=4"},
         {"BoosterUsed:BMD:4"}},
        {"a hotel's third level first played carries its index, not the progress",
         false,
         false,
         false,
         [](IAnalytics& analytics) { analytics.LogEvent_UniqueLevelEntry("Hotel-1", 2); },
         {"UniqueLevelEntry|UniqueLevelNo=2|HotelName=Hotel-1"},
         {"UniqueLevelEntry:Hotel-1:2"}},
        {"a booster used names it first, a buy click puts the level first",
         false,
         false,
         false,
         [](IAnalytics& analytics) {
             // Both named events start with BOOSTERS; the orders part only in the design form,
             // Lollipop:4 against 4:MagicWand.
             analytics.LogEvent_InGameBoosterUsed("Lollipop");
             analytics.LogEvent_InGameBoosterClick("MagicWand");
         },
         {"InGameBoosterUsed|BOOSTERS=Lollipop|UniqueLevelNo=4",
          "InGameBoosterBuyClick|BOOSTERS=MagicWand|UniqueLevelNo=4|Gems=25"},
         {"InGameBoosterUsed:Lollipop:4", "InGameBoosterBuyClick:4:MagicWand"}},
        {"a finished hotel reports every balance under its own name",
         false,
         false,
         false,
         [](IAnalytics& analytics) { analytics.LogEvent_HotelComplete("Hotel-1"); },
         {"HotelCompleteRewardPopup|Gems=25|Coins=500|SuperBoots=1|SuperMachine=2|DoubleCoin=3|Lollipop=5|"
          "MagicWand=4|HotelName=Hotel-1"},
         {"HotelCompleteRewardPopup:Hotel-1"}},
    };
    InitFirebase();
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one world, so the file is deleted to keep an earlier row's events out of
        // the comparison. Removing a file that does not exist yet is no error, which covers the
        // first row.
        std::filesystem::remove(save.Root() / EventLogSink::FileName);
        boosters.superBoot = c.superBoot;
        boosters.superMachine = c.superMachine;
        boosters.doubleCoin = c.doubleCoin;
        c.log(Analytics());
        Step();
        EXPECT_EQ(NamedEvents(), c.named);
        EXPECT_EQ(DesignEvents(), c.design);
    }
}

// LevelFail is logged before Init and given a frame on each side of it, so a queue flushed by Init
// would show up ahead of LevelSuccess.
TEST_F(AnalyticsTest, EventsBeforeTheWrapperIsInitialisedAreDroppedNotKept) {
    Analytics().LogEvent_LevelFail();
    Step();
    InitFirebase();
    Step();
    Analytics().LogEvent_LevelSuccess();
    Step();
    EXPECT_EQ(NamedEvents(), (std::vector<std::string>{
                                 "LevelSuccess|HotelName=Hotel-1|LevelNo=3|UniqueLevelNo=4|Coins=500|Gems=25|Life=5"}));
}

TEST_F(AnalyticsTest, NothingIsSentWhileTheSceneHasNoRemoteServicesManager) {
    InitFirebase();
    // The wrapper is already initialised, so the missing manager alone has to hold the events
    // back.
    remote.Unregister();
    Analytics().LogEvent_LevelEntry();
    Analytics().LogEvent_ExtraLifeShown();
    Step();
    EXPECT_TRUE(EventLines().empty());
}

TEST_F(AnalyticsTest, PlayClickedTellsTheConnectivityManagersLastState) {
    InitFirebase();
    test::FakeConnectivity connectivity;
    struct Case {
        bool registered;
        bool online;
        const char* state;
    };
    // The order matters: the fake stays registered once a row has registered it, so the
    // unregistered row must come first. That row sets online to true to show that the value does
    // not count without a registration.
    for (const Case& c :
         {Case{false, true, "IsInternetOff"}, Case{true, false, "IsInternetOff"}, Case{true, true, "IsInternetOn"}}) {
        SCOPED_TRACE(c.state);
        std::filesystem::remove(save.Root() / EventLogSink::FileName);
        connectivity.online = c.online;
        if (c.registered && !world->Services().Optional<IConnectivity>()) connectivity.Register(*world);
        Analytics().LogEvent_OnPlayButton();
        Step();
        EXPECT_EQ(NamedEvents(), std::vector<std::string>{std::string("PlayClicked|InternetState=") + c.state});
        EXPECT_EQ(DesignEvents(), std::vector<std::string>{std::string("PlayClicked:") + c.state});
    }
}

TEST_F(AnalyticsTest, AnEventIsWrittenOnlyOnceItsDelayHasPassedNeverInTheCall) {
    InitFirebase();
    // With frames of 0.125 s, three steps reach 0.375 s and two more reach 0.625 s, past the 0.5 s
    // delay.
    ServiceSettingsOf(*world).analytics.delaySeconds = 0.5;
    Analytics().LogEvent_ExtraLifeGem();
    EXPECT_TRUE(EventLines().empty());
    Step(3);
    EXPECT_TRUE(EventLines().empty()) << "after 0.375 s";
    Step(2);
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"ExtraLifeGem:4"});
}

TEST_F(AnalyticsTest, OfflineEventsWaitForTheNextOnlineOneAndFailedOnesAreGone) {
    InitFirebase();
    ServiceBehaviour& behaviour = ServiceSettingsOf(*world).analytics;
    // The outcome changes between two calls with no frame in between, so the expected result also
    // relies on each request taking the outcome in force when it is made. ExtraLifeShown is held
    // back and comes out ahead of ExtraLifeAdClick, while ExtraLifeGem never appears.
    behaviour.outcome = ServiceOutcome::Offline;
    Analytics().LogEvent_ExtraLifeShown();
    behaviour.outcome = ServiceOutcome::Failure;
    Analytics().LogEvent_ExtraLifeGem();
    Step();
    EXPECT_TRUE(EventLines().empty());
    behaviour.outcome = ServiceOutcome::Success;
    Analytics().LogEvent_ExtraLifeAd();
    Step();
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"ExtraLifeShown:4", "ExtraLifeAdClick:4"}));
}

// The install id is what the cloud account is found by: it must not end up in a file that gets shared.
TEST_F(AnalyticsTest, TheUserIdIsTheInstallIdAndIsNeverWrittenOut) {
    InitFirebase();
    Analytics().LogEvent_LevelEntry();
    Step();
    const std::string id = PlayerPrefsHelper::GetString(InstallId::Key, "");
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(Service<FirebaseAnalytics>()->Sink()->UserId(), id);
    std::ifstream in(save.Root() / EventLogSink::FileName);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Proves that the event was really written; in an empty file the missing id would mean
    // nothing.
    EXPECT_NE(text.find("LevelEntry"), std::string::npos);
    EXPECT_EQ(text.find(id), std::string::npos);
}

}  // namespace
}  // namespace bellhop
