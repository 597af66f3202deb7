#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/services/EventLogSink.h"
#include "platform/services/ServiceSettings.h"
#include "services/FirebaseAnalytics.h"
#include "services/PlayfabManager.h"
#include "support/FakeServices.h"
#include "support/HotelSceneTest.h"
#include "support/TempFolder.h"

namespace bellhop {
namespace {

class ShippedServicesTest : public test::HotelSceneTest {
protected:
    ShippedServicesTest() { settleAfterPress = 0.5; }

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
    Run(1.0);
    const std::string events = EventFile();
    EXPECT_NE(events.find(R"({"kind":"event","name":"UniqueLevelEntry","parameters":{"UniqueLevelNo":"1",)"
                          R"("HotelName":"Hotel-1"}})"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find(R"("name":"LevelEntry","parameters":{"HotelName":"Hotel-1","LevelNo":"2",)"),
              std::string::npos)
        << events;
    EXPECT_NE(events.find(R"({"kind":"design","event":"LevelEntry:)"), std::string::npos) << events;
}

}  // namespace
}  // namespace bellhop
