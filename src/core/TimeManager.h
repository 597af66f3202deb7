#pragma once
// Wall-clock time for timers that outlive a session (lives, upgrades,
// offers, daily rewards), and how long the app spent in the background.
#include "core/ActionSystem.h"
#include "core/Manager.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace bellhop {

// The world's time events (World::WorldLocal): they outlive scenes on
// purpose, and listeners deregister themselves.
struct TimeEvents {
    // Raised on return to the foreground with the time spent away.
    ActionSystem<TimeSpan> onTimePause;
};

class TimeManager : public Manager<TimeManager> {
public:
    // Local wall-clock time through the swappable clock.
    static DateTime Now();

    // When the app last went to the background; MinValue while none is pending.
    DateTime pauseTime = DateTime::MinValue();

    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
};

}  // namespace bellhop
