#include "economy/Currency.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/TimeManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Component.h"
#include "platform/Log.h"

namespace bellhop {
namespace {

// Sums far from any real balance must not wrap around.
int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Currency::~Currency() = default;

int Currency::Value() const { return PlayerPrefsHelper::GetIntInRange(key, defaultValue, 0, MaxBalance); }

void Currency::SetValue(int value) { PlayerPrefsHelper::SetInt(key, value); }

void Currency::Add(int value) {
    PlayerPrefsHelper::SetInt(key, SaturatingAdd(Value(), value));
    if (value > 0) {
        OnCurrencyEarn.Invoke(value);
    } else {
        OnCurrencySpend.Invoke(value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
    }
}

void Currency::Delete() {
    PlayerPrefsHelper::SetInt(key, defaultValue);
    DeleteInfiniteKeys();
}

std::string Currency::InfiniteKey() const { return key + std::string(InfiniteSuffix); }

std::string Currency::InfiniteStartDateKey() const { return key + std::string(InfiniteStartDateSuffix); }

void Currency::Init(Component& newHost) {
    // A countdown left on another host would otherwise run twice.
    if (host.Get() != &newHost) StopOnHost(infiniteRoutine);
    host.Reset(&newHost);
    // Removed first so an Init without a Teardown in between cannot double the listener.
    if (!subscribedKey.empty()) PlayerPrefsHelper::RemoveEvent(subscribedKey, StoreListener());
    subscribedKey = key;
    PlayerPrefsHelper::RegisterEvent(subscribedKey, StoreListener());
    InitInfiniteTimer();
}

void Currency::Teardown() {
    if (!subscribedKey.empty()) {
        PlayerPrefsHelper::RemoveEvent(subscribedKey, StoreListener());
        subscribedKey.clear();
    }
    OnCurrencyEarn.ClearEvents();
    OnCurrencySpend.ClearEvents();
    // Routine ids belong to the host's world; a stale one must not reach the next scene's.
    StopOnHost(infiniteRoutine);
    host.Reset();
}

// Identity (this, key): Teardown removes exactly this listener.
Action<> Currency::StoreListener() {
    return Action<>(this, subscribedKey, [this] { OnStoreValueChange(); });
}

void Currency::OnStoreValueChange() { NotifyCurrencyChange(Value()); }

void Currency::NotifyCurrencyChange(int value) { onCurrencyChange.Invoke(value); }

void Currency::RegisterOnCurrencyChangeEvent(const ChangeListener& listener) {
    onCurrencyChange.RegisterEvent(listener);
}
void Currency::RemoveOnCurrencyChangeEvent(const ChangeListener& listener) {
    onCurrencyChange.DeRegisterEvent(listener);
}
void Currency::RegisterOnInfiniteValueChangeEvent(const InfiniteValueListener& listener) {
    onInfiniteValueChange.RegisterEvent(listener);
}
void Currency::RemoveOnInfiniteValueChangeEvent(const InfiniteValueListener& listener) {
    onInfiniteValueChange.DeRegisterEvent(listener);
}
void Currency::RegisterOnInfiniteOverEvent(const InfiniteOverListener& listener) {
    onInfiniteOver.RegisterEvent(listener);
}
void Currency::RemoveOnInfiniteOverEvent(const InfiniteOverListener& listener) {
    onInfiniteOver.DeRegisterEvent(listener);
}

void Currency::AddInfinite(int seconds) {
    const DateTime start = TimeManager::Now();
    remainTime += TimeSpan::FromSeconds(seconds);
    PlayerPrefsHelper::SetDateTime(InfiniteStartDateKey(), start);
    PlayerPrefsHelper::SetTimeSpan(InfiniteKey(), remainTime);
    InitInfiniteTimer();
}

void Currency::InitInfiniteTimer() {
    const std::string startKey = InfiniteStartDateKey();
    if (PlayerPrefsHelper::GetString(startKey, "").empty()) {
        remainTime = TimeSpan::Zero();
        return;
    }
    // An unreadable start date (logged once by the helper) counts as no period at all.
    const DateTime start = PlayerPrefsHelper::GetDateTime(startKey, DateTime::MaxValue());
    if (start == DateTime::MaxValue()) {
        remainTime = TimeSpan::Zero();
        return;
    }
    infiniteStartDate = start;
    // An unreadable length (logged once) counts as absent, i.e. zero: the period is over.
    TimeSpan length = PlayerPrefsHelper::GetTimeSpan(InfiniteKey(), TimeSpan::MinValue());
    if (length == TimeSpan::MinValue()) length = TimeSpan::Zero();
    const TimeSpan longest = TimeSpan::FromDays(MaxInfiniteDays);
    if (length > longest) {
        if (PlayerPrefsHelper::FirstReport(InfiniteKey()))
            Log::Warning("Currency: ", InfiniteKey(), " holds a period of ", length, ", longer than ", MaxInfiniteDays,
                         " days; reading it as ", MaxInfiniteDays, " days");
        length = longest;
    }
    // A start after now (a clock set back, or an edited save) never makes the period longer than it is.
    remainTime = std::min(length - (TimeManager::Now() - infiniteStartDate), length);

    StopOnHost(infiniteRoutine);
    if (remainTime <= TimeSpan::Zero()) {
        DeleteInfiniteKeys();
        // Never left negative, or a later AddInfinite would be eaten by the overdue part.
        remainTime = TimeSpan::Zero();
    }
    // Started even when already over: its first check ends it and tells the over-listeners.
    RoutineHandle started = StartOnHost(InfiniteCountdown());
    if (started) infiniteRoutine = started;
}

Routine Currency::InfiniteCountdown() {
    // Against the absolute end, so time spent paused is not added on top.
    const DateTime end = TimeManager::Now() + remainTime;
    while (end > TimeManager::Now()) {
        co_await Seconds(1.0);
        remainTime = std::max(end - TimeManager::Now(), TimeSpan::Zero());
        onInfiniteValueChange.Invoke(remainTime);
    }
    DeleteInfiniteKeys();
    // Back to zero so a later AddInfinite counts in full.
    remainTime = TimeSpan::Zero();
    // Cleared before the listeners run: one of them may start a new period.
    infiniteRoutine = {};
    onInfiniteOver.Invoke();
}

void Currency::DeleteInfiniteKeys() {
    PlayerPrefsHelper::DeleteKey(InfiniteKey());
    PlayerPrefsHelper::DeleteKey(InfiniteStartDateKey());
}

RoutineHandle Currency::StartOnHost(Routine routine) {
    Component* live = host.Get();
    if (live == nullptr) return {};
    return live->StartRoutine(std::move(routine));
}

void Currency::StopOnHost(RoutineHandle& handle) {
    if (Component* live = host.Get()) {
        live->StopRoutine(handle);
    }
    handle = {};
}

bool Currency::ReadFields(const nlohmann::json& fields, std::string_view source) {
    if (!fields.is_object()) {
        Log::Error("Currency asset ", source, " is not a JSON object");
        return false;
    }
    auto keyIt = fields.find("key");
    if (keyIt == fields.end() || !keyIt->is_string() || keyIt->get_ref<const std::string&>().empty()) {
        Log::Error("Currency asset ", source, " needs a non-empty string \"key\"");
        return false;
    }
    auto defaultIt = fields.find("defaultValue");
    if (defaultIt != fields.end()) {
        if (!defaultIt->is_number_integer() || defaultIt->get<int64_t>() < std::numeric_limits<int>::min() ||
            defaultIt->get<int64_t>() > std::numeric_limits<int>::max()) {
            Log::Error("Currency asset ", source, " has a \"defaultValue\" that is not an int");
            return false;
        }
        defaultValue = defaultIt->get<int>();
    }
    key = keyIt->get<std::string>();
    return true;
}

}  // namespace bellhop
