/*
 * Follows the player's data between the game and the local cloud store. A login is answered one
 * frame later and leads to a read of the cloud data, answered in the frame after; from then on a
 * win uploads the currencies and the hotel's progress. Each accepted upload raises the cloud's
 * version, and the game keeps that number in its own store to compare at the next login. The tests
 * look at the log, the stored version and a second CloudStore on the same world that plays the
 * other device.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/InputReplay.h"
#include "platform/Log.h"
#include "platform/services/CloudStore.h"
#include "platform/services/NotificationCentre.h"
#include "services/InstallId.h"
#include "services/PlayfabManager.h"
#include "services/ServiceFixture.h"

namespace bellhop {
namespace {

// Unlike the shared fixture, each test here starts with a launched world that has run one frame
// but is not logged in.
class CloudSaveTest : public test::ServiceFixture {
protected:
    void SetUp() override {
        Launch();
        Step();
    }

    PlayfabManager& Playfab() { return *Service<PlayfabManager>(); }

    // Two frames are needed: the first brings the login answer, the second the answer to the data
    // read that follows it. The captured log is printed if the login did not succeed.
    void LogIn() {
        Playfab().LoginToPlayfab();
        Step(2);
        ASSERT_TRUE(Playfab().IsPlayerLogin()) << log.Text();
    }
    // A level won: what the level-complete screen hands over.
    void Win() {
        Service<ICloudSave>()->SetCurrencyAndHotelData("Hotel-1", R"({"levelIndex":3})");
        Step();
    }
    // What the cloud holds for the account, read as another device would.
    CloudReadAnswer CloudCopy(const std::string& accountId) {
        CloudStore other(*world);
        other.SetTitleId("T3ST1");
        CloudReadAnswer read;
        // The callback writes into a local variable, so the Step below has to deliver the answer
        // before this function returns.
        other.GetUserData(accountId, {}, [&read](const CloudReadAnswer& answer) { read = answer; });
        Step();
        return read;
    }

    // Created with the fixture, before SetUp runs, so it also holds messages from the launch;
    // tests clear it where older lines would blur a check.
    LogCapture log;
};

TEST_F(CloudSaveTest, BeforeLoginAWinUploadsNothing) {
    Win();
    EXPECT_FALSE(std::filesystem::exists(save.Root() / CloudStore::FileName)) << "no request was made";
    EXPECT_FALSE(env.store.HasKey(PlayfabManager::DataVersionKey));
    EXPECT_EQ(PlayfabManager::LocalDataVersion(), 0.0f);
}

TEST_F(CloudSaveTest, AnUploadKeepsTheCloudsVersionAndTheAnswerNeverComesInTheCall) {
    Playfab().LoginToPlayfab();
    EXPECT_FALSE(Playfab().IsPlayerLogin());
    Step();
    EXPECT_TRUE(Playfab().IsPlayerLogin());
    EXPECT_TRUE(log.Contains("Login Success"));
    Step();
    EXPECT_TRUE(log.Contains("Data Received")) << "a fresh account is at version 0, as is the game";

    Service<ICloudSave>()->SetCurrencyAndHotelData("Hotel-1", R"({"levelIndex":3})");
    EXPECT_FALSE(env.store.HasKey(PlayfabManager::DataVersionKey));
    Step();
    EXPECT_TRUE(log.Contains("Successfully updated user data"));
    // The fallback of -1 tells a missing key from a stored version 0. The first upload stores 1
    // and the win after it stores 2.
    EXPECT_EQ(env.store.GetFloat(PlayfabManager::DataVersionKey, -1.0f), 1.0f);
    Win();
    EXPECT_EQ(env.store.GetFloat(PlayfabManager::DataVersionKey, -1.0f), 2.0f);

    const CloudReadAnswer copy = CloudCopy(Playfab().PlayfabId());
    ASSERT_TRUE(copy.ok) << copy.errorReport;
    EXPECT_EQ(copy.dataVersion, 2u);
    EXPECT_EQ(copy.data.at("Hotel-1"), R"({"levelIndex":3})");
    EXPECT_EQ(copy.data.at("Currency_Data"), Service<DataManager>()->GetCurrencyJsonData());
}

// The next launch finds a newer cloud copy (another device played on): it is told, never applied.
TEST_F(CloudSaveTest, ALaterLoginWithANewerCloudCopyOnlySaysSo) {
    LogIn();
    Win();
    const std::string account = Playfab().PlayfabId();
    {
        // The win left both sides at version 1, and this write moves only the cloud to 2. No frame
        // runs before the scope ends, so the test relies on the write taking effect without its
        // answer being delivered.
        CloudStore other(*world);
        other.SetTitleId("T3ST1");
        other.UpdateUserData(account, {{"Currency_Data", R"({"coins":99999})"}}, {});
    }
    Launch();
    Step();
    const int coins = Service<DataManager>()->Coin()->Value();
    // The first login logged "Data Received", which would break the check below that this text is
    // absent.
    log.Clear();
    LogIn();
    Step();
    EXPECT_EQ(Playfab().PlayfabId(), account) << "the same install finds the same account";
    EXPECT_TRUE(log.Contains("Missmatch Of Version"));
    EXPECT_FALSE(log.Contains("Data Received"));
    EXPECT_EQ(Service<DataManager>()->Coin()->Value(), coins);
    EXPECT_EQ(env.store.GetFloat(PlayfabManager::DataVersionKey, -1.0f), 1.0f);
}

TEST_F(CloudSaveTest, AFailedRequestIsLoggedAndChangesNothing) {
    for (ServiceOutcome outcome : {ServiceOutcome::Failure, ServiceOutcome::Unavailable, ServiceOutcome::Offline}) {
        SCOPED_TRACE(EnumName(outcome));
        // A new world for each outcome starts logged out, so the login of the previous round
        // cannot hide a failed one.
        Launch();
        Step();
        log.Clear();
        ServiceSettingsOf(*world).cloud.outcome = outcome;
        Playfab().LoginToPlayfab();
        Step();
        EXPECT_FALSE(Playfab().IsPlayerLogin());
        EXPECT_TRUE(log.Contains("Something went wrong with Playfab Login"));
        EXPECT_TRUE(log.Contains("LoginWithInstallId: ")) << "the error report follows";

        // The login has to succeed here, because a win without one uploads nothing and the failing
        // update would never be tried.
        ServiceSettingsOf(*world).cloud.outcome = ServiceOutcome::Success;
        LogIn();
        const float version = PlayfabManager::LocalDataVersion();
        ServiceSettingsOf(*world).cloud.outcome = outcome;
        log.Clear();
        Win();
        EXPECT_TRUE(log.Contains("UpdateUserData: "));
        EXPECT_FALSE(log.Contains("Successfully updated user data"));
        EXPECT_EQ(PlayfabManager::LocalDataVersion(), version);
    }
}

// The single-entry updates skip the login check; without a login the store refuses them, and that is all.
TEST_F(CloudSaveTest, AnUnguardedUpdateBeforeLoginIsRefusedAndLogged) {
    Playfab().SetCurrencyUserData();
    Step();
    EXPECT_TRUE(log.Contains("UpdateUserData: not logged in"));
    EXPECT_FALSE(env.store.HasKey(PlayfabManager::DataVersionKey));
}

TEST_F(CloudSaveTest, TheInstallIdStaysOutOfARecordedSave) {
    LogIn();
    const std::string id = env.store.GetString(InstallId::Key, "");
    // Without an id in the store, its absence from the snapshot would prove nothing.
    ASSERT_FALSE(id.empty());
    const nlohmann::json snapshot = SnapshotStore(env.store);
    EXPECT_FALSE(snapshot.contains(InstallId::Key));
    EXPECT_TRUE(snapshot.contains(NotificationCentre::ChannelsKey)) << "the rest of the store is recorded";
    // Searches the whole text, so the id is also caught if it was recorded under another key.
    EXPECT_EQ(snapshot.dump().find(id), std::string::npos);
}

}  // namespace
}  // namespace bellhop
