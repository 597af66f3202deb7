// The game's start-up in the shipped title scene: the remote services in
// their order behind the loading screen, what remote configuration makes of
// the values it finds, and the first screens a player meets.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Services.h"
#include "meta/FirebaseManager.h"
#include "meta/FirebaseRemoteConfig.h"
#include "meta/FirebaseWrappers.h"
#include "meta/IntroView.h"
#include "meta/PrivacyPolicyView.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/MessagingService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/InputField.h"
#include "screens/BaseView.h"
#include "screens/GlobalUIManager.h"
#include "screens/LoadingView.h"
#include "support/Pointer.h"
#include "support/SavedGameEnvironment.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

constexpr double Frame = 1.0 / 60.0;

// A file that does not exist reads as an empty string, so a search in it simply finds nothing. The
// checks for services that never came up rely on this.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The world is rebuilt by Launch while the saved game, the folder and the log live as long as the
// test. Anything that must carry over between two launches sits in those members or in static
// state, never in the world.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        // The sink captures this fixture, so it must be taken out before the fixture dies. Each
        // line is copied into a string, since the view it comes in need not outlive the call.
        previousSink_ = Log::SetSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The world goes first, while the sink is still in place, so that anything logged during
        // its destruction lands in a log that still exists.
        world.reset();
        DataManager::SetDebugOverride(false);
        Log::SetSink(std::move(previousSink_));
    }

    // A launch: a new world on the same save, the stand-ins set by `configure`, the title loaded.
    void Launch(const std::function<void(ServiceSettings&)>& configure = {}) {
        // The old world is destroyed before the new one is built, so two launches never overlap.
        world.reset();
        world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
        ServiceSettings& settings = ServiceSettingsOf(*world);
        settings.folder = folder.Root();
        settings.internetCheckingInterval = 0;
        // The caller's changes come after the defaults, so they can replace them, and before the
        // scene loads, so start-up sees them from its first frame.
        if (configure) configure(settings);
        ASSERT_TRUE(world->LoadScene("Title"));
    }
    void WriteRemote(const std::string& json) const { folder.WriteFile(RemoteConfigService::FileName, json); }

    void Step() {
        // The clock and the world advance by the same amount, so timers that read the time agree
        // with those that count frames.
        env.clock->Advance(TimeSpan::FromSeconds(Frame));
        world->Step(Frame);
    }
    void Run(double seconds) {
        // Whole frames only: the loop ends at the first step that reaches or passes the requested
        // time.
        for (double done = 0; done < seconds; done += Frame) Step();
    }
    // Runs until start-up is over, noting each fill the loading bar showed.
    std::vector<float> RunStartUp() {
        std::vector<float> fills;
        // At 60 frames a second, 600 steps are ten seconds. A start-up that never finishes leaves
        // the loop here and fails the checks after it, instead of hanging the run.
        for (int i = 0; i < 600; ++i) {
            Step();
            const LoadingView* loading = Loading();
            // A fill is noted only when it differs from the last one, so many frames at 0.25 give
            // one entry. Nothing is noted while the loading screen is inactive.
            if (loading != nullptr && loading->IsActive() && (fills.empty() || fills.back() != loading->Fill())) {
                fills.push_back(loading->Fill());
            }
            const FirebaseManager* manager = Service<FirebaseManager>();
            // Waiting for the moving views as well matters to callers, which press buttons right
            // after this returns.
            if (manager != nullptr && manager->IsStartUpDone() && BaseView::ViewsInProgress(*world).empty()) break;
        }
        return fills;
    }

    template <typename T>
    T* Service() const {
        return world->Services().Require<T>("StartUpTest");
    }
    LoadingView* Loading() const {
        const GlobalUIManager* global = Service<GlobalUIManager>();
        return global != nullptr ? global->GetView<LoadingView>() : nullptr;
    }
    // The search is by name through the whole world. An object that is absent counts as not shown,
    // the same as one that is switched off.
    bool Shown(const char* name) const {
        const GameObject* object = world->FindObject(name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    void Press(const char* name) {
        GameObject* object = world->FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->ActiveInHierarchy()) << name;
        test::Press(*world, test::ScreenCentre(*object), [&] { Step(); });
        // The extra half second lets the screens opened or closed by the press settle; a test that
        // needs the moment right after the press calls test::Press itself.
        Run(0.5);
    }
    // The whole line has to match, not a part of it.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    test::SavedGameEnvironment env;
    test::TempFolder folder;
    std::unique_ptr<World> world;
    std::vector<std::string> log;

private:
    Log::Sink previousSink_;
};

// Each way the services can answer still reaches the intro, with the loading bar
// filling in its four steps; only services that came up do their work.
TEST_F(StartUpTest, EveryServiceOutcomeReachesTheIntroThroughTheFourFills) {
    struct Case {
        const char* name;
        ServiceOutcome dependencies;
        ServiceOutcome fetch;
        bool fetchedValuesUsed;
        const char* logLine;
    };
    for (const Case& c : {
             // The two dependency failures differ in their log line: one check ran and found
             // something unavailable, the other could not start. A failed fetch names no line, and
             // an empty string skips that check below.
             Case{"all succeed", ServiceOutcome::Success, ServiceOutcome::Success, true, ""},
             Case{"dependencies unavailable", ServiceOutcome::Unavailable, ServiceOutcome::Success, false,
                  "Could not resolve all Firebase dependencies: UnavailableOther"},
             Case{"check cannot start", ServiceOutcome::Failure, ServiceOutcome::Success, false,
                  "The dependency check could not be started. Async task failed"},
             Case{"fetch fails", ServiceOutcome::Success, ServiceOutcome::Failure, false, ""},
         }) {
        SCOPED_TRACE(c.name);
        // Crash log and topics from the case before would otherwise still lie here and pass for
        // this case's work.
        std::filesystem::remove_all(folder.Root());
        std::filesystem::create_directories(folder.Root());
        // With the policy already accepted, start-up ends at the intro and not at the privacy
        // screen.
        PlayerPrefsHelper::SetBool(PrivacyPolicyView::AcceptedKey, true);
        DataManager::SetIsChristmasEnable(false);
        // Each value is itself JSON inside a string, hence the escaped quotes: the outer file is
        // parsed first, then each value on its own.
        WriteRemote(R"({"Feature": "{\"Christmas\": true}", "ExtraCustomer": "[\"Tourist\"]"})");
        log.clear();
        Launch([&](ServiceSettings& settings) {
            settings.dependencies.outcome = c.dependencies;
            settings.remoteConfig.outcome = c.fetch;
        });
        const std::vector<float> fills = RunStartUp();
        // A full bar is not among the noted fills: the last one seen is 0.75.
        EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f}));
        EXPECT_TRUE(Shown("PlayButton")) << "the intro is up";
        EXPECT_FALSE(Loading()->IsActive());
        EXPECT_TRUE(Logged("1"));
        if (*c.logLine != '\0') {
            EXPECT_TRUE(Logged(c.logLine));
        }

        const FirebaseRemoteConfig* config = Service<FirebaseRemoteConfig>();
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->IsInit());
        // The flag was set to false before the launch, so true can only have come from the fetched
        // values.
        EXPECT_EQ(DataManager::IsChristmasEnable(), c.fetchedValuesUsed);
        EXPECT_EQ(config->ExtraCustomerList(),
                  c.fetchedValuesUsed ? std::vector<std::string>{"Tourist"} : std::vector<std::string>{});
        ASSERT_EQ(config->Offers().size(), 1u) << "the offers are there to build either way";
        EXPECT_EQ(config->Offers()[0].offerId, 1);

        // The crash reporter and messaging work only once their service came up.
        const bool servicesUp = Service<FirebaseManager>()->ServicesAvailable();
        EXPECT_EQ(servicesUp, c.dependencies == ServiceOutcome::Success);
        const std::string crashLog = ReadFile(folder.Root() / CrashReporter::FileName);
        EXPECT_EQ(crashLog.find(" user ") != std::string::npos, servicesUp) << crashLog;
        const std::string topics = ReadFile(folder.Root() / MessagingService::FileName);
        EXPECT_EQ(topics.find("\"Quillora\"") != std::string::npos, servicesUp) << topics;
    }
}

TEST_F(StartUpTest, TheWrappersStartInOrderEachAfterTheOneBefore) {
    PlayerPrefsHelper::SetBool(PrivacyPolicyView::AcceptedKey, true);
    Launch();
    // What was up at each new fill: remote config at a quarter, the crash reporter at a
    // half, messaging only after three quarters.
    std::vector<std::string> seen;
    // Starting below zero makes the first fill, 0, count as a change.
    float last = -1.0f;
    for (int i = 0; i < 600 && !Service<FirebaseManager>()->IsStartUpDone(); ++i) {
        Step();
        const float fill = Loading()->Fill();
        if (fill == last) continue;
        last = fill;
        const FirebaseRemoteConfig* config = Service<FirebaseRemoteConfig>();
        // All three wrappers are components of one object, so the other two are reached through
        // the remote configuration's owner.
        const auto* crash = config->Owner()->GetComponent<FirebaseCrashlytics>();
        const auto* messaging = config->Owner()->GetComponent<FirebaseCloudMessaging>();
        // One entry joins the percentage and a letter for each wrapper that is up, with a dash for
        // one that is not: "25:R--" means only remote configuration is ready.
        seen.push_back(std::to_string(static_cast<int>(fill * 100)) + ":" + (config->isInit ? "R" : "-") +
                       (crash->isInit ? "C" : "-") + (messaging->isInit ? "M" : "-"));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0:---", "25:R--", "50:RC-", "75:RC-"}));
    // Messaging comes up only after the last noted fill, so it is checked once start-up is done.
    EXPECT_TRUE(Service<FirebaseRemoteConfig>()->Owner()->GetComponent<FirebaseCloudMessaging>()->isInit);
}

// What remote configuration keeps of the values it finds, key by key.
TEST_F(StartUpTest, RemoteValuesReplaceTheDefaultsOnlyWhereTheyParseUnderThisBuildsKeys) {
    // One offer of the remote kind (numbers for its enumerations), as a JSON string's content.
    const std::string offer99 =
        R"([{\"isEnable\": true, \"offerId\": 99, \"offerType\": 1, \"priority\": 2, \"reward\": {\"GEMS_PACK\": {\"rewards\": [{\"rewardType\": 0, \"size\": 10, \"timeSize\": 0}]}}, \"hasTimeLimit\": true, \"startDate\": \"2026-12-01T00:00:00\", \"endDate\": \"2026-12-31T00:00:00\"}])";
    struct Row {
        const char* name;
        bool development;
        std::string remote;
        int offerId;
        bool christmas;
        std::vector<std::string> extra;
    };
    // Offer 1 stands for the built-in default and 99 for the remote one. The development row has a
    // valid plain "Offer" that must be ignored, while its "Dev_Feature" counts. In the bad row the
    // number 3 spoils the whole customer list: "Tourist" is not kept either.
    for (const Row& row : {
             Row{"all three",
                 false,
                 R"({"Offer": ")" + offer99 +
                     R"(", "Feature": "{\"Christmas\": true}", "ExtraCustomer": "[\"Tourist\", \"Surfer\"]"})",
                 99,
                 true,
                 {"Tourist", "Surfer"}},
             Row{"a development build reads only Dev_ keys",
                 true,
                 R"({"Offer": ")" + offer99 + R"(", "Dev_Feature": "{\"Christmas\": true}"})",
                 1,
                 true,
                 {}},
             Row{"bad values keep the defaults",
                 false,
                 R"({"Offer": "not json", "Feature": "{\"Christmas\": \"yes\"}", "ExtraCustomer": "[\"Tourist\", 3]"})",
                 1,
                 false,
                 {}},
             Row{"a feature list without Christmas turns it off",
                 false,
                 R"({"Feature": "{\"Snow\": true}"})",
                 1,
                 false,
                 {}},
         }) {
        SCOPED_TRACE(row.name);
        WriteRemote(row.remote);
        // Starting from true makes the rows that expect false meaningful: start-up has to write
        // the flag, not just leave it alone.
        DataManager::SetIsChristmasEnable(true);  // last run's season
        PlayerPrefsHelper::SetBool(PrivacyPolicyView::AcceptedKey, true);
        Launch();
        // The kind of build is set after the scene has loaded but before its first step, in time
        // for the keys to be chosen.
        Service<DataManager>()->IsDevelopmentBuild = row.development;
        RunStartUp();
        const FirebaseRemoteConfig* config = Service<FirebaseRemoteConfig>();
        ASSERT_TRUE(config->IsInit());
        ASSERT_EQ(config->Offers().size(), 1u);
        EXPECT_EQ(config->Offers()[0].offerId, row.offerId);
        EXPECT_EQ(config->IsFeatureOn("Christmas"), row.christmas);
        EXPECT_EQ(DataManager::IsChristmasEnable(), row.christmas);
        EXPECT_EQ(config->ExtraCustomerList(), row.extra);
        // A flag that was never sent reads as off.
        EXPECT_FALSE(config->IsFeatureOn("NoSuchFlag"));
    }
}

TEST_F(StartUpTest, ThePrivacyScreenComesFirstUntilThePlayerAgreesOnce) {
    Launch();
    RunStartUp();
    EXPECT_TRUE(Shown("Agree"));
    EXPECT_FALSE(Shown("PlayButton")) << "no intro before the player agrees";
    Press("Agree");
    EXPECT_FALSE(Shown("Agree"));
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_TRUE(PrivacyPolicyView::IsAccepted());

    // The second launch has only the save in common with the first, so the agreement must have
    // been stored there.
    Launch();
    RunStartUp();
    EXPECT_FALSE(Shown("Agree"));
    EXPECT_TRUE(Shown("PlayButton"));
}

TEST_F(StartUpTest, PlayLeadsToTheLastPlayedHotelsMapBehindTheLoadingScreen) {
    PlayerPrefsHelper::SetBool(PrivacyPolicyView::AcceptedKey, true);
    DataManager::SetLastPlayedHotel("Hotel-2");
    Launch();
    RunStartUp();
    GameObject* play = world->FindObject("PlayButton");
    // The fixture's own Press would run another half second, and the loading screen has to be seen
    // directly after the tap.
    test::Press(*world, test::ScreenCentre(*play), [&] { Step(); });
    EXPECT_TRUE(Loading()->IsActive()) << "the loading screen covers the change";
    // Both conditions matter: the new scene can be loaded while the loading screen still covers
    // it.
    for (int i = 0; i < 600 && (world->SceneName() != "Hotel-2" || Loading()->IsActive()); ++i) Step();
    EXPECT_EQ(world->SceneName(), "Hotel-2");
    EXPECT_FALSE(Loading()->IsActive());
    const GameObject* map = world->FindObject("GameplayUI")->Find("MapView");
    EXPECT_TRUE(map != nullptr && map->ActiveInHierarchy());
}

TEST_F(StartUpTest, TheServicesOutliveTheTitleAndATitleOpenedAgainShowsItsIntroAtOnce) {
    PlayerPrefsHelper::SetBool(PrivacyPolicyView::AcceptedKey, true);
    Launch();
    RunStartUp();
    Press("PlayButton");
    for (int i = 0; i < 600 && world->SceneName() != "Hotel-1"; ++i) Step();
    ASSERT_EQ(world->SceneName(), "Hotel-1");
    // Optional is used so that missing services give a null to assert on.
    const IRemoteServices* services = world->Services().Optional<IRemoteServices>();
    ASSERT_NE(services, nullptr) << "the services stay up in the hotel";
    EXPECT_TRUE(services->IsInit());
    EXPECT_TRUE(Service<FirebaseRemoteConfig>()->IsInit());

    // The first start-up logged its "1" already; with the log emptied, another one could only come
    // from a second start-up.
    log.clear();
    ASSERT_TRUE(world->LoadScene("Title"));
    // A fixed second is enough, as there is no start-up left to wait for.
    Run(1.0);
    EXPECT_TRUE(Shown("PlayButton"));
    EXPECT_FALSE(Loading()->IsActive()) << "nothing left on top of the intro";
    EXPECT_FALSE(Logged("1")) << "start-up runs once a launch";
}

// The intro's testing aid takes only whole numbers, and only in debug runs.
TEST_F(StartUpTest, TheIntrosTestingAidSetsOnlyWholeNumbersAndOnlyInDebugRuns) {
    PlayerPrefsHelper::SetBool(PrivacyPolicyView::AcceptedKey, true);
    Launch();
    RunStartUp();
    EXPECT_FALSE(Shown("TestingAids")) << "a normal run has no testing aids";

    DataManager::SetDebugOverride(true);
    // The aids are looked for in a fresh launch made with the override on; TearDown switches it
    // off again.
    Launch();
    RunStartUp();
    ASSERT_TRUE(Shown("TestingAids"));
    Currency* coin = Service<DataManager>()->Coin();
    Currency* gems = Service<DataManager>()->Gems();
    // Pressing the field gives it focus, its old text is cleared, and the new text goes in as
    // keyboard input for one frame. The closing BeginFrame drops that input, so the next press
    // does not type it again.
    auto type = [&](const char* field, const std::string& text) {
        Press(field);
        auto* input =
            world->FindObject("TitleCanvas")->Find(std::string("TestingAids/") + field)->GetComponent<InputField>();
        ASSERT_TRUE(input->IsFocused());
        input->SetText("");
        world->GetInput().BeginFrame();
        world->GetInput().PushText(text);
        Step();
        world->GetInput().BeginFrame();
        EXPECT_EQ(input->text, text);
    };
    type("Coin", "1200");
    type("Gems", "40");
    Press("Set");
    EXPECT_EQ(coin->Value(), 1200);
    EXPECT_EQ(gems->Value(), 40);
    // Fractions, exponents, spaces on either side, a minus sign, trailing letters and an empty
    // field must all leave the 1200 set above.
    for (const char* text : {"12.5", "1e3", "abc", " 7", "7 ", "-3", "2x", ""}) {
        SCOPED_TRACE(text);
        type("Coin", text);
        Press("Set");
        EXPECT_EQ(coin->Value(), 1200) << "kept";
    }
    // This button adds ten to what is there, 40 to 50.
    Press("AddGems");
    EXPECT_EQ(gems->Value(), 50);
    // A plus sign is accepted, although a minus is refused above.
    EXPECT_EQ(IntroView::WholeNumber("+15"), 15);
}

}  // namespace
}  // namespace bellhop
