#pragma once
// What every test that touches saved progress needs: an empty in-memory store
// behind PlayerPrefsHelper, a stopped wall clock, a pinned time zone (stored
// dates read back to the same wall time on any machine) and the log filter —
// all put back when the environment goes.
#include <memory>

#include "economy/PlayerPrefsHelper.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/TimeSpan.h"

namespace bellhop::test {

class SavedGameEnvironment {
public:
    explicit SavedGameEnvironment(DateTime start = DateTime(2024, 6, 1, 9, 30, 0, DateTimeKind::Local),
                                  TimeSpan utcOffset = TimeSpan(0, 1, 0, 0))
        : previousStore_(PlayerPrefsHelper::Store()), previousFilter_(Log::Filter()) {
        PlayerPrefsHelper::SetStore(&store);
        DateTime::SetLocalOffsetProvider([utcOffset](int64_t) { return utcOffset; });
        clock = std::make_shared<FakeClock>(start);
        Clock::SetSource(clock);
    }
    ~SavedGameEnvironment() {
        Log::SetFilter(previousFilter_);
        Clock::ResetSource();
        DateTime::SetLocalOffsetProvider(nullptr);
        PlayerPrefsHelper::SetStore(previousStore_);
    }
    SavedGameEnvironment(const SavedGameEnvironment&) = delete;
    SavedGameEnvironment& operator=(const SavedGameEnvironment&) = delete;

    MemoryStore store;
    std::shared_ptr<FakeClock> clock;

private:
    KeyValueStore* previousStore_;
    LogLevel previousFilter_;
};

}  // namespace bellhop::test
