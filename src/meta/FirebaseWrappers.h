#pragma once
// The thin wrappers the start-up sequence brings up after remote
// configuration: the crash reporter (its log lines go to a file in the save
// folder) and push messaging (the device joins the game's topic whenever a
// registration token arrives; membership is recorded in the save folder).
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace bellhop {

class CrashReporter;
class MessagingService;

class FirebaseCrashlytics : public Component {
public:
    FirebaseCrashlytics();
    ~FirebaseCrashlytics() override;

    bool isInit = false;

    // The user id is the install's random id, never anything of the hardware.
    void Init(bool serviceAvailable = true);
    void LogCaughtException(std::string_view exception);
    void WriteCustomLog(std::string_view text);
    CrashReporter* Reporter() const { return reporter_.get(); }

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<CrashReporter> reporter_;
    bool started_ = false;
};

class FirebaseCloudMessaging : public Component {
public:
    static constexpr const char* DefaultTopic = "Quillora";

    FirebaseCloudMessaging();
    ~FirebaseCloudMessaging() override;

    bool isInit = false;
    std::string topicName = DefaultTopic;

    void Init(bool serviceAvailable = true);
    void Subscribe();
    void Unsubscribe();
    MessagingService* Service() const { return service_.get(); }

    static void DeclareFields(Fields<FirebaseCloudMessaging>& fields);

protected:
    void OnDestroy() override;

private:
    void OnTokenReceived(const std::string& token);

    std::unique_ptr<MessagingService> service_;
    bool started_ = false;
};

// The install's random id (made once and kept in the store).
std::string InstallUserId();

}  // namespace bellhop
