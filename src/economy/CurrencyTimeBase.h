#pragma once
// A currency that refills itself, one unit per interval up to its default
// value (the cap), also for the time the game was closed: lives. The start of
// the running interval is stored as a wall-clock date under key + "_Time";
// while below the cap a real-time timer counts down to the next unit.
#include <cstdint>
#include <string>

#include "economy/Currency.h"

namespace bellhop {

class CurrencyTimeBase final : public Currency {
public:
    using TimerTickListener = Action<TimeSpan>;
    using TimerStartOrStopListener = Action<bool>;

    static constexpr std::string_view TimeSuffix = "_Time";

    // Authored: one unit is added per this many seconds.
    int unitTimeUpdateInSeconds = 1800;

    // Base Init, catch-up for the time away, then watches its own balance
    // and the return from the background.
    void Init(Component& host) override;
    // Base teardown, and the refill timer and both subscriptions go.
    void Teardown() override;

    int Cap() const { return defaultValue; }
    std::string TimeKey() const;

    // The stored interval start; now when absent (or unreadable).
    DateTime LastUpdateTime();
    void SetLastUpdateTime(DateTime value);

    // Time left to the next unit.
    TimeSpan GetRemainTime() const { return TimeSpan::FromSeconds(time); }
    bool IsTimerRunning() const { return static_cast<bool>(refillRoutine); }
    bool CanStartTimer() const { return canStartTimer; }

    // Add once, remove if present.
    void RegisterTimerTick(const TimerTickListener& listener);
    void RemoveTimerTick(const TimerTickListener& listener);
    void RegisterTimerStartOrStop(const TimerStartOrStopListener& listener);
    void RemoveTimerStartOrStop(const TimerStartOrStopListener& listener);

    // Below the cap: holds the timer (and keeps balance changes from starting
    // it) until ResumeTimer, which goes on from the time that was left.
    void PauseTimer();
    void ResumeTimer();

    // Change listener of its own balance: starts the timer when a unit goes
    // missing, stops it when the balance is full again.
    void CheckForTimer(int value);
    // Return from the background: catches up on the time away.
    void OnTimeResume(TimeSpan away);

    // "unitTimeUpdateInSeconds" (a positive int) on top of the base fields.
    bool ReadFields(const nlohmann::json& fields, std::string_view source);

private:
    // Adds the units earned since the interval start and moves the start on;
    // returns the seconds already run of the current interval.
    int64_t CatchUp();
    void AddRemainEnergy();
    void StartRefillTimer();
    void StopRefillTimer();
    Routine RefillTimer();
    int64_t Interval() const;

    int time = 0;                // seconds to the next unit
    bool canStartTimer = false;  // set by Init, held off by PauseTimer
    DateTime lastUpdateTime;     // copy of the stored interval start
    RoutineHandle refillRoutine;
    ActionSystem<bool> onTimerStartOrStop;
    ActionSystem<TimeSpan> onTimerTick;
};

}  // namespace bellhop
