/*
 * Drives the launch sequence as a chain of waits. Start shows the loading view and asks for a
 * connectivity check, whose answer leads to OnConnectionChecked; that starts both the waiting
 * routine and the dependency check. The flag isInit joins the two: it means the dependency check
 * is over, not that it succeeded, which servicesAvailable_ records. ComponentSequence then brings
 * up the wrappers in order, passing that result on, and opens the title's screens.
 */
#include "meta/FirebaseManager.h"

#include <nlohmann/json.hpp>

#include "economy/DataManager.h"
#include "meta/FirebaseRemoteConfig.h"
#include "meta/FirebaseWrappers.h"
#include "meta/InternetManager.h"
#include "meta/StartUpScreens.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/ServiceSettings.h"
#include "screens/GlobalUIManager.h"
#include "screens/LoadingView.h"

namespace bellhop {

FirebaseManager::FirebaseManager() = default;
FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::Awake() {
    Manager::Awake();
    if (!IsRegistered()) return;
    // The wrappers are expected on this same object. A missing one leaves an empty handle, which
    // the start-up sequence treats as ready.
    remoteConfig_ = Owner()->GetComponent<FirebaseRemoteConfig>();
    crashlytics_ = Owner()->GetComponent<FirebaseCrashlytics>();
    messaging_ = Owner()->GetComponent<FirebaseCloudMessaging>();
}

void FirebaseManager::OnDestroy() {
    // The check's callback holds a bare pointer to this manager, so the check must not outlive it.
    check_.reset();
    Manager::OnDestroy();
}

LoadingView* FirebaseManager::Loading() const {
    const GlobalUIManager* global = Require<GlobalUIManager>();
    return global != nullptr ? global->GetView<LoadingView>() : nullptr;
}

void FirebaseManager::Start() {
    // A later title's own manager is refused and goes; only the launch's runs.
    if (!IsRegistered()) return;
    Log::Info("1");
    // Covers the wait for the first check too, so the player never looks at an empty sky.
    if (LoadingView* loading = Loading()) loading->ShowView();
    InternetManager* internet = Require<InternetManager>();
    // With no one to ask about the connection, start-up continues directly, since the answer would
    // not change the path anyway.
    if (internet == nullptr) {
        OnConnectionChecked();
        return;
    }
    Handle<FirebaseManager> self(this);
    internet->CheckNetConnection([self](bool) {
        if (FirebaseManager* live = self.Get()) live->OnConnectionChecked();
    });
}

void FirebaseManager::OnConnectionChecked() {
    // Lets only the first answer through; a second would start another start-up routine and
    // replace the running check.
    if (waiting_) return;
    waiting_ = true;
    // The routine can start ahead of the check because it does nothing until isInit turns true.
    StartRoutine(WaitForInit());
    World& world = GetWorld();
    check_ = std::make_unique<DependencyCheck>(world.MainThread(), ServiceSettingsOf(world).dependencies);
    std::string problem;
    // When the check cannot even start, isInit is set here, or WaitForInit would wait forever.
    // servicesAvailable_ stays false, so the wrappers start without their services.
    if (!check_->CheckAndFixDependencies([this](DependencyStatus status) { OnDependencies(status); }, &problem)) {
        isInit = true;
        Log::Error(problem, "Async task failed");
    }
}

void FirebaseManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        servicesAvailable_ = true;
    } else {
        Log::Error("Could not resolve all Firebase dependencies: ", EnumName(status));
    }
    // Either way start-up goes on; without the services, on the authored defaults.
    isInit = true;
}

Routine FirebaseManager::WaitForInit() {
    auto initialised = [this] { return isInit; };
    co_await Until(initialised);
    // The services' own log would go to errors only here; ours write nothing else.
    co_await ComponentSequence();
}

Routine FirebaseManager::ComponentSequence() {
    LoadingView* loading = Loading();
    // The view may disappear during any of the waits below, so it is looked up through this handle
    // each time. The lambdas can refer to it because it lives in the routine's own frame for as
    // long as the routine does.
    Handle<LoadingView> loadingView(loading);
    if (loading != nullptr) loading->ShowView();
    auto fill = [&loadingView](float amount) {
        if (LoadingView* view = loadingView.Get()) view->SetFill(amount);
    };

    if (FirebaseRemoteConfig* config = remoteConfig_.Get()) config->Init(servicesAvailable_);
    // A wrapper that is absent, or goes away during the wait, counts as ready; otherwise its
    // absence would stall the launch. The later waits follow the same rule.
    auto configReady = [this] { return remoteConfig_.Get() == nullptr || remoteConfig_->isInit; };
    co_await Until(configReady);
    fill(RemoteConfigFill);

    if (FirebaseCrashlytics* crash = crashlytics_.Get()) crash->Init(servicesAvailable_);
    auto crashReady = [this] { return crashlytics_.Get() == nullptr || crashlytics_->isInit; };
    co_await Until(crashReady);
    fill(CrashlyticsFill);

    if (IAnalyticsStart* analytics = Optional<IAnalyticsStart>()) analytics->Init();
    auto analyticsReady = [this] {
        // Looked up again on each poll instead of keeping the earlier pointer, which could be out
        // of date by then.
        const IAnalyticsStart* analytics = Optional<IAnalyticsStart>();
        return analytics == nullptr || analytics->IsInit();
    };
    co_await Until(analyticsReady);
    fill(AnalyticsFill);

    if (FirebaseCloudMessaging* messaging = messaging_.Get()) messaging->Init(servicesAvailable_);
    auto messagingReady = [this] { return messaging_.Get() == nullptr || messaging_->isInit; };
    co_await Until(messagingReady);

    // Services that answer at once can outrun the screen's own fade-in, which would ignore the hide.
    auto loadingSettled = [&loadingView] { return !loadingView || !loadingView->IsAnimationInProgress(); };
    if (!loadingSettled()) co_await Until(loadingSettled);
    // The title's screens are put up before the loading view is told to hide, so it still covers
    // them as they open.
    ShowIntro();
    const FirebaseRemoteConfig* config = remoteConfig_.Get();
    // Read only after the configuration wait above, so a fetched flag is already in place. Without
    // the wrapper the season is off.
    DataManager::SetIsChristmasEnable(config != nullptr && config->IsFeatureOn("Christmas"));
    if (LoadingView* view = loadingView.Get()) view->HideView();
    startUpDone_ = true;
}

void FirebaseManager::ShowIntro() {
    if (StartUpScreens* screens = Require<StartUpScreens>()) screens->ShowScreens();
}

}  // namespace bellhop
