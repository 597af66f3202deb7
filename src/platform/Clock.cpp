/*
 * Supplies local wall-clock time from a source shared by the whole process, copying the shared
 * pointer under a mutex and reading it after the lock is released, so a swap meanwhile cannot
 * destroy a source in use.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>

namespace bellhop {
namespace {

std::mutex& SourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IClock>& SourceRef() {
    static std::shared_ptr<IClock> source = std::make_shared<SystemClock>();
    return source;
}

}  // namespace

IClock::~IClock() = default;

DateTime SystemClock::Now() const {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // One tick is 100 ns, so each second since the epoch adds 10,000,000 to UnixEpochTicks.
    auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromTicks(DateTime::UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc).ToLocalTime();
}

FakeClock::FakeClock() : FakeClock(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Local)) {}

FakeClock::FakeClock(DateTime start) { Set(start); }

void FakeClock::Set(DateTime value) {
    // Only Utc shifts the hour; other kinds keep their digits and are relabelled Local.
    now_ = value.Kind() == DateTimeKind::Utc ? value.ToLocalTime() : value.WithKind(DateTimeKind::Local);
}

DateTime Clock::Now() { return Source()->Now(); }

void Clock::SetSource(std::shared_ptr<IClock> source) {
    if (!source) source = std::make_shared<SystemClock>();
    std::lock_guard lock(SourceMutex());
    SourceRef() = std::move(source);
}

void Clock::ResetSource() { SetSource(nullptr); }

std::shared_ptr<IClock> Clock::Source() {
    std::lock_guard lock(SourceMutex());
    return SourceRef();
}

}  // namespace bellhop
