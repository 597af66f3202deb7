#include "economy/CurrencyTimeBase.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/TimeManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {

std::string CurrencyTimeBase::TimeKey() const { return key + std::string(TimeSuffix); }

int64_t CurrencyTimeBase::Interval() const { return std::max(unitTimeUpdateInSeconds, 1); }

DateTime CurrencyTimeBase::LastUpdateTime() {
    // An unreadable date is logged once by the helper and reads as absent: now.
    lastUpdateTime = PlayerPrefsHelper::GetDateTime(TimeKey(), TimeManager::Now());
    return lastUpdateTime;
}

void CurrencyTimeBase::SetLastUpdateTime(DateTime value) {
    lastUpdateTime = value;
    PlayerPrefsHelper::SetDateTime(TimeKey(), value);
}

void CurrencyTimeBase::Init(Component& newHost) {
    if (Host() != &newHost) StopRefillTimer();
    Currency::Init(newHost);
    AddRemainEnergy();
    RegisterOnCurrencyChangeEvent(ChangeListener::Of(this, &CurrencyTimeBase::CheckForTimer));
    canStartTimer = true;
    newHost.GetWorld().WorldLocal<TimeEvents>().onTimePause.RegisterEvent(
        Action<TimeSpan>::Of(this, &CurrencyTimeBase::OnTimeResume));
}

void CurrencyTimeBase::Teardown() {
    // The timer and the host's events first: the base teardown lets go of the host.
    StopRefillTimer();
    if (Component* host = Host()) {
        host->GetWorld().WorldLocal<TimeEvents>().onTimePause.DeRegisterEvent(
            Action<TimeSpan>::Of(this, &CurrencyTimeBase::OnTimeResume));
    }
    Currency::Teardown();
    RemoveOnCurrencyChangeEvent(ChangeListener::Of(this, &CurrencyTimeBase::CheckForTimer));
}

int64_t CurrencyTimeBase::CatchUp() {
    const DateTime now = TimeManager::Now();
    const int64_t intervalTicks = Interval() * TimeSpan::TicksPerSecond;
    const int64_t elapsedTicks = (now - LastUpdateTime()).Ticks();
    // Division truncates toward zero: a clock moved backwards gives n <= 0 and
    // a negative remainder, so nothing is refilled and the timer runs a full interval.
    const int64_t units = elapsedTicks / intervalTicks;
    const int64_t remainder = (elapsedTicks - units * intervalTicks) / TimeSpan::TicksPerSecond;
    if (units > 0) {
        const int64_t value = Value();
        if (value + units < Cap()) {
            Add(static_cast<int>(units));
        } else {
            SetValue(Cap());
        }
        SetLastUpdateTime(now - TimeSpan::FromTicks(remainder * TimeSpan::TicksPerSecond));
    }
    return remainder;
}

void CurrencyTimeBase::AddRemainEnergy() {
    if (Value() >= Cap()) return;
    const int64_t remainder = CatchUp();
    if (Value() < Cap()) {
        time = static_cast<int>(Interval() - std::max<int64_t>(remainder, 0));
        StartRefillTimer();
        onTimerStartOrStop.Invoke(true);
    }
}

void CurrencyTimeBase::CheckForTimer(int) {
    if (!refillRoutine && canStartTimer) {
        SetLastUpdateTime(TimeManager::Now());
        if (Value() >= Cap()) {
            onTimerStartOrStop.Invoke(false);
        } else {
            time = static_cast<int>(Interval());
            StartRefillTimer();
            onTimerStartOrStop.Invoke(true);
        }
    } else if (Value() >= Cap() && refillRoutine) {
        onTimerStartOrStop.Invoke(false);
        StopRefillTimer();
    }
}

void CurrencyTimeBase::OnTimeResume(TimeSpan) {
    if (Value() >= Cap()) return;
    // Stopped, but the handle stays set: the catch-up's own change must not start a second timer.
    RoutineHandle running = refillRoutine;
    if (Component* live = Host(); live != nullptr && running) live->StopRoutine(running);
    const int64_t remainder = CatchUp();
    if (Value() < Cap()) {
        time = static_cast<int>(Interval() - std::max<int64_t>(remainder, 0));
        StartRefillTimer();
        onTimerStartOrStop.Invoke(true);
    } else {
        onTimerStartOrStop.Invoke(false);
    }
}

void CurrencyTimeBase::PauseTimer() {
    if (Value() >= Cap()) return;
    canStartTimer = false;
    StopRefillTimer();
    onTimerStartOrStop.Invoke(false);
}

void CurrencyTimeBase::ResumeTimer() {
    if (Value() >= Cap()) return;
    canStartTimer = true;
    if (refillRoutine) return;
    onTimerStartOrStop.Invoke(true);
    StartRefillTimer();
}

void CurrencyTimeBase::StartRefillTimer() {
    // Only ever one timer, whoever asks.
    StopRefillTimer();
    // A timer with nothing left finishes inside this call and its Add(1) may
    // already have started the next one; only a still-running start is kept.
    RoutineHandle started = StartOnHost(RefillTimer());
    if (started) refillRoutine = started;
}

void CurrencyTimeBase::StopRefillTimer() { StopOnHost(refillRoutine); }

Routine CurrencyTimeBase::RefillTimer() {
    int64_t remaining = time;
    onTimerTick.Invoke(TimeSpan::FromSeconds(static_cast<double>(remaining)));
    while (remaining > 0) {
        --remaining;
        onTimerTick.Invoke(TimeSpan::FromSeconds(static_cast<double>(remaining)));
        --time;
        // Real time: lives refill while the game is paused too.
        co_await RealSeconds(1.0);
    }
    refillRoutine = {};
    Add(1);
}

void CurrencyTimeBase::RegisterTimerTick(const TimerTickListener& listener) { onTimerTick.RegisterEvent(listener); }
void CurrencyTimeBase::RemoveTimerTick(const TimerTickListener& listener) { onTimerTick.DeRegisterEvent(listener); }
void CurrencyTimeBase::RegisterTimerStartOrStop(const TimerStartOrStopListener& listener) {
    onTimerStartOrStop.RegisterEvent(listener);
}
void CurrencyTimeBase::RemoveTimerStartOrStop(const TimerStartOrStopListener& listener) {
    onTimerStartOrStop.DeRegisterEvent(listener);
}

bool CurrencyTimeBase::ReadFields(const nlohmann::json& fields, std::string_view source) {
    if (!Currency::ReadFields(fields, source)) return false;
    auto it = fields.find("unitTimeUpdateInSeconds");
    if (it == fields.end()) return true;
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > std::numeric_limits<int>::max()) {
        Log::Error("Currency asset ", source, " needs a positive int \"unitTimeUpdateInSeconds\"");
        return false;
    }
    unitTimeUpdateInSeconds = it->get<int>();
    return true;
}

}  // namespace bellhop
