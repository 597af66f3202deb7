#pragma once
// The wall clock, behind an interface so tests can stop and move time.
// Gameplay runs on frame steps and never reads it; only persisted timers do.
#include <memory>

#include "platform/DateTime.h"

namespace bellhop {

class IClock {
public:
    virtual ~IClock();
    // Local wall-clock time, Kind Local.
    virtual DateTime Now() const = 0;
};

class SystemClock final : public IClock {
public:
    DateTime Now() const override;
};

class FakeClock final : public IClock {
public:
    FakeClock();  // 2000-01-01T00:00:00 local
    // A Utc value is converted to local time; any other is taken as the local wall time.
    explicit FakeClock(DateTime start);

    DateTime Now() const override { return now_; }
    void Set(DateTime value);
    void Advance(TimeSpan span) { now_ += span; }

private:
    DateTime now_;
};

// Process-wide access point; a SystemClock unless a test swaps it.
class Clock {
public:
    static DateTime Now();
    // nullptr behaves like ResetSource.
    static void SetSource(std::shared_ptr<IClock> source);
    static void ResetSource();
    static std::shared_ptr<IClock> Source();
};

}  // namespace bellhop
