/*
 * Brings up crash reporting and push messaging as two components that each own one platform
 * service. Init takes effect once per component, builds the service only when told that services
 * are available, and has isInit raised from a queued task or from the reporter's start callback.
 * Both services keep their file in the world's service folder and draw on the same stored install
 * id. While a component holds no service, its logging or topic calls do nothing.
 */
#include "meta/FirebaseWrappers.h"

#include <nlohmann/json.hpp>
#include <random>

#include "economy/PlayerPrefsHelper.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/World.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/MessagingService.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {
namespace {

// An empty folder setting gives an empty path, not a bare file name that would resolve against the
// working directory.
std::filesystem::path FileIn(World& world, const char* name) {
    const std::filesystem::path& folder = ServiceSettingsOf(world).folder;
    return folder.empty() ? std::filesystem::path() : folder / name;
}

}  // namespace

// Returns the stored id; when there is none, it draws one and stores it, so later calls get the
// same value.
std::string InstallUserId() {
    static constexpr const char* Key = "InstallId";
    std::string id = PlayerPrefsHelper::GetString(Key, "");
    if (!id.empty()) return id;
    // An id, not play: it comes from the system's entropy, not the game's seeded source.
    std::random_device entropy;
    static constexpr char Hex[] = "0123456789abcdef";
    // The remainder is an index from 0 to 15: a draw of 35 gives 3 and appends '3'. id is empty on
    // entry, so it ends up exactly 32 characters long.
    for (int i = 0; i < 32; ++i) id += Hex[entropy() % 16];
    PlayerPrefsHelper::SetString(Key, id);
    return id;
}

FirebaseCrashlytics::FirebaseCrashlytics() = default;
FirebaseCrashlytics::~FirebaseCrashlytics() = default;

void FirebaseCrashlytics::Init(bool serviceAvailable) {
    // started_ is not cleared again, so a second Init does nothing, even with a different
    // argument.
    if (started_) return;
    started_ = true;
    World& world = GetWorld();
    if (!serviceAvailable) {
        Handle<FirebaseCrashlytics> self(this);
        world.MainThread().Post([self] {
            if (FirebaseCrashlytics* live = self.Get()) live->isInit = true;
        });
        return;
    }
    reporter_ = std::make_unique<CrashReporter>(world.MainThread(), FileIn(world, CrashReporter::FileName),
                                                ServiceSettingsOf(world).crashlytics);
    reporter_->Start([this](bool ok) {
        if (ok) {
            reporter_->SetUserId(InstallUserId());
        } else {
            Log::Info("Crash reports are not available");
            reporter_.reset();
        }
        // Set after a failure too: the flag says start-up is over, while a null reporter_ is what
        // turns logging off.
        isInit = true;
    });
}

void FirebaseCrashlytics::LogCaughtException(std::string_view exception) {
    if (isInit && reporter_) reporter_->LogException(exception);
}

void FirebaseCrashlytics::WriteCustomLog(std::string_view text) {
    if (isInit && reporter_) reporter_->Log(text);
}

void FirebaseCrashlytics::OnDestroy() { reporter_.reset(); }

FirebaseCloudMessaging::FirebaseCloudMessaging() = default;
FirebaseCloudMessaging::~FirebaseCloudMessaging() = default;

void FirebaseCloudMessaging::DeclareFields(Fields<FirebaseCloudMessaging>& fields) {
    fields.Base<Component>().Value("topicName", &FirebaseCloudMessaging::topicName);
}

void FirebaseCloudMessaging::Init(bool serviceAvailable) {
    if (started_) return;
    started_ = true;
    World& world = GetWorld();
    if (serviceAvailable) {
        const ServiceSettings& settings = ServiceSettingsOf(world);
        service_ = std::make_unique<MessagingService>(world.MainThread(), FileIn(world, MessagingService::FileName),
                                                      settings.messaging, "token-" + InstallUserId());
        // The token subscription goes with the service when this component goes.
        service_->Start([this](const std::string& token) { OnTokenReceived(token); });
    }
    // Initialised once subscribed to the token event, not once a token came.
    Handle<FirebaseCloudMessaging> self(this);
    // Posted whether or not a service was built; the handle covers a component destroyed before
    // the task runs.
    world.MainThread().Post([self] {
        if (FirebaseCloudMessaging* live = self.Get()) live->isInit = true;
    });
}

// Each token that arrives subscribes again, to whatever topicName holds at that moment.
void FirebaseCloudMessaging::OnTokenReceived(const std::string& token) {
    Log::Debug("Messaging token received: ", token);
    Subscribe();
}

void FirebaseCloudMessaging::Subscribe() {
    if (service_) service_->Subscribe(topicName);
}

void FirebaseCloudMessaging::Unsubscribe() {
    if (service_) service_->Unsubscribe(topicName);
}

void FirebaseCloudMessaging::OnDestroy() { service_.reset(); }

}  // namespace bellhop
