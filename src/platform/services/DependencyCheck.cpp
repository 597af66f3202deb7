/*
 * Turns a configured outcome into one of three results: refused on the spot, or a queued status of
 * Available or UnavailableOther. The status is fixed at the call, and only its delivery waits.
 */
#include "platform/services/DependencyCheck.h"

#include <string>

#include "platform/MainThreadQueue.h"

namespace bellhop {

DependencyCheck::DependencyCheck(MainThreadQueue& queue, ServiceBehaviour answer) : queue_(queue), answer_(answer) {}

bool DependencyCheck::CheckAndFixDependencies(std::function<void(DependencyStatus)> done, std::string* problem) {
    if (answer_.outcome == ServiceOutcome::Failure) {
        if (problem != nullptr) *problem = "The dependency check could not be started. ";
        return false;
    }
    // Offline changes nothing here: the check is local to the device.
    const DependencyStatus status = answer_.outcome == ServiceOutcome::Unavailable ? DependencyStatus::UnavailableOther
                                                                                   : DependencyStatus::Available;
    // Expires with this object, so an answer still queued then is dropped.
    std::weak_ptr<char> alive = life_;
    queue_.Post(
        [alive, done = std::move(done), status] {
            if (!alive.expired() && done) done(status);
        },
        answer_.delaySeconds);
    // True means only that an answer was queued; the status in it may still be UnavailableOther.
    return true;
}

}  // namespace bellhop
