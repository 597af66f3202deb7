/*
 * Keeps isInternetActive up to date by probing a configured URL on request and at intervals, and
 * tells callers the result. Requests collect in waiting_ and share the one check that checking_
 * marks as running. The answer returns through the main thread queue to OnCheckDone, which clears
 * that state, runs the callbacks and schedules the next check.
 */
#include "meta/InternetManager.h"

#include <atomic>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/World.h"
#include "platform/services/HttpProbe.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {
namespace {

// One flag for the whole process, atomic so that it can be read and set from different threads. It
// starts false, so checks report no connection until SetProbeAllowed(true).
std::atomic<bool>& Allowed() {
    static std::atomic<bool> allowed{false};
    return allowed;
}

}  // namespace

InternetManager::InternetManager() = default;
InternetManager::~InternetManager() = default;

void InternetManager::SetProbeAllowed(bool allowed) { Allowed().store(allowed); }
bool InternetManager::ProbeAllowed() { return Allowed().load(); }

void InternetManager::Start() {
    if (IsRegistered()) ScheduleNextCheck();
}

void InternetManager::OnDestroy() {
    // Aborts a request in flight; its answer is never delivered.
    probe_.reset();
    // Callbacks still waiting are dropped without being called.
    waiting_.clear();
    Manager::OnDestroy();
}

void InternetManager::CheckNetConnection(std::function<void(bool)> onCheckingDone) {
    CheckInternetConnection(std::move(onCheckingDone));
}

// When the network already counts as reachable, the callback runs before this returns. Otherwise
// one check decides, and a failed one discards the callback; it is not kept for a later
// reconnection.
void InternetManager::CheckNetConnection(std::function<void()> onInternetRestore) {
    if (IsReachableToNetwork()) {
        isInternetActive = true;
        if (onInternetRestore) onInternetRestore();
        return;
    }
    CheckInternetConnection([onInternetRestore = std::move(onInternetRestore)](bool reachable) {
        if (reachable && onInternetRestore) onInternetRestore();
    });
}

void InternetManager::CheckInternetConnection(std::function<void(bool)> callback) {
    waiting_.push_back(std::move(callback));
    // A request made during a check only joins the list and gets that check's answer.
    if (checking_) return;
    checking_ = true;
    World& world = GetWorld();
    MainThreadQueue& queue = world.MainThread();
    Handle<InternetManager> self(this);
    const ServiceSettings& settings = ServiceSettingsOf(world);
    if (settings.offline || !ProbeAllowed()) {
        // Goes through the queue like a real answer, so both outcomes reach OnCheckDone the same
        // way.
        queue.Post([self] {
            if (InternetManager* live = self.Get()) live->OnCheckDone(false);
        });
        return;
    }
    probe_ = std::make_unique<HttpProbe>(settings.netCheckURL, settings.netCheckTimeoutSeconds,
                                         [&queue, self](const HttpProbe::Result& result) {
                                             // On the probe's thread: only hand the answer over.
                                             const bool reachable = result.reachable;
                                             queue.Post([self, reachable] {
                                                 if (InternetManager* live = self.Get()) live->OnCheckDone(reachable);
                                             });
                                         });
}

void InternetManager::OnCheckDone(bool reachable) {
    // The state is reset before the callbacks run, so one of them may ask for a new check; it then
    // joins the emptied waiting_, not the list being walked.
    probe_.reset();
    checking_ = false;
    isInternetActive = reachable;
    Log::Debug("Internet check: ", reachable ? "connected" : "no connection");
    std::vector<std::function<void(bool)>> callbacks;
    callbacks.swap(waiting_);
    Handle<InternetManager> self(this);
    for (auto& callback : callbacks) {
        if (callback) callback(reachable);
        // A callback may have destroyed this manager, after which no member may be touched; the
        // list being walked is local.
        if (!self) return;
    }
    ScheduleNextCheck();
}

void InternetManager::ScheduleNextCheck() {
    // Leaves a single timer, so any finished check restarts the interval.
    StopRoutine(nextCheck_);
    const double interval = ServiceSettingsOf(GetWorld()).internetCheckingInterval;
    // Written as a negation so that NaN, like zero or a negative interval, turns periodic checks
    // off.
    if (!(interval > 0.0)) return;
    nextCheck_ = After(interval, RoutineClock::Real, [this] {
        nextCheck_ = {};
        // A check already running schedules the next one when it ends, so skipping here does not
        // break the cycle.
        if (!checking_) CheckInternetConnection({});
    });
}

}  // namespace bellhop
