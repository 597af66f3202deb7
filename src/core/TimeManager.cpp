#include "core/TimeManager.h"

#include "platform/Clock.h"
#include "platform/World.h"

namespace bellhop {

DateTime TimeManager::Now() { return Clock::Now(); }

void TimeManager::Awake() {
    Manager<TimeManager>::Awake();
    if (!IsRegistered()) return;
    Time::SetTargetFrameRate(200);
}

void TimeManager::OnApplicationPause(bool paused) {
    if (!IsRegistered()) return;
    if (paused) {
        pauseTime = Now();
        return;
    }
    // A resume with no pause seen (first launch, or a second resume) would
    // otherwise report the whole calendar since year 1.
    TimeSpan away = pauseTime == DateTime::MinValue() ? TimeSpan::Zero() : Now() - pauseTime;
    pauseTime = DateTime::MinValue();
    GetWorld().WorldLocal<TimeEvents>().onTimePause.Invoke(away);
}

}  // namespace bellhop
