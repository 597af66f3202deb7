/*
 * Runs the shipped scenes rather than the small fixture scene, and checks that real button presses
 * end up in the analytics file. One test opens the hotel directly, so it has to register the
 * remote services and initialise Firebase by hand. The other starts at the title, where start-up
 * does both, and follows the services into the hotel scene. Both point the services at a temporary
 * folder and search the file's raw text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/GameObject.h"
#include "platform/services/EventLogSink.h"
#include "platform/services/ServiceSettings.h"
#include "screens/BaseView.h"
#include "services/FirebaseAnalytics.h"
#include "services/PlayfabManager.h"
#include "support/FakeServices.h"
#include "support/HotelSceneTest.h"
#include "support/Pointer.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

class ShippedServicesTest : public test::HotelSceneTest {
protected:
    ShippedServicesTest() { settleAfterPress = 0.5; }

    // A file that was never written reads as an empty string, so a search in it fails as an
    // ordinary expectation.
    std::string EventFile() const {
        std::ifstream in(save.Root() / EventLogSink::FileName);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    test::TempFolder save;
    test::FakeRemoteServices remote;
};

// The shipped hotel carries the service managers: once the remote services are up, a level
// started from the map is recorded with the hotel's own numbers.
TEST_F(ShippedServicesTest, ALevelStartedInTheShippedHotelIsRecorded) {
    // The saved levelIndex of 1 gives UniqueLevelNo 1, which carries the index, and LevelNo 2,
    // which is the index plus one. The empty uniquePlayedLevel list makes this a first play, which
    // is what UniqueLevelEntry reports.
    OpenHotel(R"({"upgradeConfig":{"upgradeTime":{},"currentUpgrade":{},"newUpgrade":[]},"levelIndex":1,)"
              R"("isHotelCompleteRewardClaimed":false,"extraLevelIndex":1,"uniquePlayedLevel":[],"claimRewardId":[]})",
              [this] {
                  ServiceSettingsOf(*world).folder = save.Root();
                  remote.Register(*world);
              },
              0.2);
    ASSERT_NE(Service<PlayfabManager>(), nullptr);
    Service<FirebaseAnalytics>()->Init();
    Press("MapView/LevelButton/Play");
    Press("LevelInfoView/Panel/Play");
    // Events are written some time after the call, so the world keeps running before the file is
    // read.
    Run(1.0);
    const std::string events = EventFile();
    EXPECT_NE(events.find(R"({"kind":"event","name":"UniqueLevelEntry","parameters":{"UniqueLevelNo":"1",)"
                          R"("HotelName":"Hotel-1"}})"),
              std::string::npos)
        << events;
    // The match stops after LevelNo, leaving the progress and balances that follow it open.
    EXPECT_NE(events.find(R"("name":"LevelEntry","parameters":{"HotelName":"Hotel-1","LevelNo":"2",)"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find(R"({"kind":"design","event":"LevelEntry:)"), std::string::npos) << events;
}

// The title's start-up brings the services up by itself; the intro's play button reports itself
// and the services then go on into the hotel with their state.
TEST_F(ShippedServicesTest, PlayOnTheTitleIsRecordedAndTheServicesOutliveTheSceneChange) {
    // The `remote` fake stays unregistered here, so the recorded event depends on what the title
    // scene itself brings up.
    world = std::make_unique<World>(BELLHOP_TEST_DATA_DIR);
    ServiceSettingsOf(*world).folder = save.Root();
    ASSERT_TRUE(world->LoadScene("Title"));
    // Gives null both for a missing object and for one that is inactive, so callers need a single
    // test.
    auto shown = [this](const char* name) {
        GameObject* object = world->FindObject(name);
        return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
    };
    // Waits at most 80 frames, then looks the object up again, so a screen that never appears
    // fails with its name instead of hanging the test.
    auto pressWhenShown = [&](const char* name) {
        // Screens take no taps while one animates in or out.
        for (int frames = 0; frames < 80 && (shown(name) == nullptr || !BaseView::ViewsInProgress(*world).empty());
             ++frames) {
            Run(frame);
        }
        GameObject* object = shown(name);
        ASSERT_NE(object, nullptr) << name << " never showed";
        test::Press(*world, test::ScreenCentre(*object), [this] { Run(frame); });
        Run(frame);
    };
    pressWhenShown("Agree");
    pressWhenShown("PlayButton");
    // The scene change takes some frames; the loop stops as soon as the hotel is loaded and gives
    // up after 40.
    for (int frames = 0; frames < 40 && world->SceneName() != "Hotel-1"; ++frames) Run(frame);
    ASSERT_EQ(world->SceneName(), "Hotel-1");
    EXPECT_NE(EventFile().find(R"("name":"PlayClicked","parameters":{"InternetState":"IsInternetOff"})"),
              std::string::npos)
        << "a headless run never reaches the network: " << EventFile();
    const FirebaseAnalytics* firebase = Service<FirebaseAnalytics>();
    ASSERT_NE(firebase, nullptr);
    // Nothing in this test calls Init, so a true value here was set by the title's start-up and
    // carried over.
    EXPECT_TRUE(firebase->IsInit()) << "started by the title's start-up";
}

}  // namespace
}  // namespace bellhop
