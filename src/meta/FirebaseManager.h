#pragma once
// The game's start-up behind the loading screen. After one connectivity
// check (whatever it answers) the remote services' dependencies are checked;
// then remote configuration, the crash reporter, analytics and messaging come
// up one after the other, the bar filling a quarter with each, and the
// title's first screens follow (StartUpScreens). Services that are
// unavailable do not hold it up: start-up goes on with the authored defaults.
// It runs once a launch: the manager and the wrappers beside it (remote
// configuration, crash reports, messaging) outlive the title scene.
#include <memory>
#include <string>

#include "core/Manager.h"
#include "interfaces/Services.h"
#include "platform/Handle.h"
#include "platform/services/DependencyCheck.h"

namespace bellhop {

class FirebaseCloudMessaging;
class FirebaseCrashlytics;
class FirebaseRemoteConfig;
class LoadingView;

class FirebaseManager final : public Manager<FirebaseManager, IRemoteServices> {
public:
    static constexpr float RemoteConfigFill = 0.25f;
    static constexpr float CrashlyticsFill = 0.5f;
    static constexpr float AnalyticsFill = 0.75f;

    FirebaseManager();
    ~FirebaseManager() override;

    FirebaseRemoteConfig* remoteConfig() const { return remoteConfig_.Get(); }
    FirebaseCrashlytics* crashlytics() const { return crashlytics_.Get(); }
    FirebaseCloudMessaging* firebaseCloudMessaging() const { return messaging_.Get(); }

    bool IsInit() const override { return isInit; }
    // Unavailable until the first check answers.
    DependencyStatus GetDependencyStatus() const { return dependencyStatus; }
    bool ServicesAvailable() const { return servicesAvailable_; }
    // The sequence has handed over to the title's screens.
    bool IsStartUpDone() const { return startUpDone_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnConnectionChecked();
    void OnDependencies(DependencyStatus status);
    Routine WaitForInit();
    Routine ComponentSequence();
    void ShowIntro();
    LoadingView* Loading() const;

    bool isInit = false;
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool servicesAvailable_ = false;
    bool startUpDone_ = false;
    bool waiting_ = false;
    std::unique_ptr<DependencyCheck> check_;
    Handle<FirebaseRemoteConfig> remoteConfig_;
    Handle<FirebaseCrashlytics> crashlytics_;
    Handle<FirebaseCloudMessaging> messaging_;
};

}  // namespace bellhop
