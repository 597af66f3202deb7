#pragma once
// Connectivity: a real HTTP HEAD to the probe address (settings.json,
// "services") on a worker thread, counted as a connection only for a 200
// within the timeout. The answer is applied on the main thread, through the
// world's queue, never inside the call that asked. While a check runs, later
// askers wait for the same answer. Between checks it probes again every
// interval, so the status stays fresh.
//
// Only a game played in a window may reach the network (SetProbeAllowed);
// everywhere else, and in offline mode, every check answers "no connection"
// on the next frame.
#include <functional>
#include <memory>
#include <vector>

#include "core/Manager.h"
#include "interfaces/Services.h"
#include "platform/Routine.h"

namespace bellhop {

class HttpProbe;

class InternetManager final : public Manager<InternetManager, IConnectivity> {
public:
    InternetManager();
    ~InternetManager() override;

    static void SetProbeAllowed(bool allowed);
    static bool ProbeAllowed();

    // Whether the device says it has a usable network. A desktop says nothing, so
    // every check goes through the probe.
    bool IsReachableToNetwork() const { return false; }
    // onCheckingDone(result) after one check.
    void CheckNetConnection(std::function<void(bool)> onCheckingDone);
    // onInternetRestore() only when the network is there (the check succeeds); never retried.
    void CheckNetConnection(std::function<void()> onInternetRestore) override;
    // The result of the latest completed check.
    bool GetInternetStatus() const override { return isInternetActive; }
    bool IsChecking() const { return checking_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void CheckInternetConnection(std::function<void(bool)> callback);
    void OnCheckDone(bool reachable);
    void ScheduleNextCheck();

    bool isInternetActive = false;
    bool checking_ = false;
    std::vector<std::function<void(bool)>> waiting_;
    std::unique_ptr<HttpProbe> probe_;
    RoutineHandle nextCheck_;
};

}  // namespace bellhop
