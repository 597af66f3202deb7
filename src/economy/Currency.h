#pragma once
// One countable thing the player owns (coins, gems, a booster...): an integer
// kept in the store under `key`, change listeners that hear every write of it
// whoever made it, and an optional time-limited "infinite" period.
//
// Currencies are data assets that live for the whole run (see CurrencyAssets);
// DataManager runs Init when its scene starts and Teardown when it ends, and
// the timed sequences run as routines on DataManager's component.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "core/ActionSystem.h"
#include "platform/DateTime.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class Component;

class Currency {
public:
    using ChangeListener = Action<int>;
    using InfiniteValueListener = Action<TimeSpan>;
    using InfiniteOverListener = Action<>;

    static constexpr std::string_view InfiniteSuffix = "_Infinite";
    static constexpr std::string_view InfiniteStartDateSuffix = "_Infinite_StartDate";
    // A saved balance reads within [0, MaxBalance]: far above any honest
    // balance, and far enough below the int limit that the game's own
    // additions on top never saturate.
    static constexpr int MaxBalance = 1'000'000'000;
    // A saved infinite period reads as at most this long (far beyond any
    // honest stack of rewards).
    static constexpr int MaxInfiniteDays = 365;

    Currency() = default;
    virtual ~Currency();
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    // Authored.
    std::string key;       // store key of the balance, and stem of the derived keys
    int defaultValue = 0;  // balance while the key was never written

    // Raised with the amount after a positive Add, and with |amount| after any
    // other Add (an Add(0) is a spend of 0). Cleared by Teardown.
    ActionSystem<int> OnCurrencyEarn;
    ActionSystem<int> OnCurrencySpend;

    // The stored balance, or defaultValue while never written (or while the
    // key holds something that is not an int); held to [0, MaxBalance].
    virtual int Value() const;
    // Subscribes to store writes of `key` and restores a stored infinite
    // period; its countdown runs on `host`.
    virtual void Init(Component& host);
    // Unsubscribes and clears OnCurrencyEarn / OnCurrencySpend.
    virtual void Teardown();
    // Writes Value + value, then raises earn or spend. Never clamps: callers
    // check the balance before spending.
    virtual void Add(int value);
    // Back to defaultValue, infinite period forgotten (a running countdown is left alone).
    virtual void Delete();
    // Writes the balance without earn or spend.
    virtual void SetValue(int value);
    // Starts an infinite period, or lengthens the running one by `seconds`.
    virtual void AddInfinite(int seconds);

    bool IsInfiniteOnGoing() const { return remainTime > TimeSpan::Zero(); }
    TimeSpan InfiniteTime() const { return remainTime; }
    DateTime InfiniteStartDate() const { return infiniteStartDate; }
    bool IsInfiniteCountdownRunning() const { return static_cast<bool>(infiniteRoutine); }
    std::string InfiniteKey() const;
    std::string InfiniteStartDateKey() const;

    // Add once, remove if present; called in registration order.
    void RegisterOnCurrencyChangeEvent(const ChangeListener& listener);
    void RemoveOnCurrencyChangeEvent(const ChangeListener& listener);
    void RegisterOnInfiniteValueChangeEvent(const InfiniteValueListener& listener);
    void RemoveOnInfiniteValueChangeEvent(const InfiniteValueListener& listener);
    void RegisterOnInfiniteOverEvent(const InfiniteOverListener& listener);
    void RemoveOnInfiniteOverEvent(const InfiniteOverListener& listener);

    // Authored fields from the asset file: "key" (required), "defaultValue".
    // False, with one log line naming `source`, when they are unusable.
    bool ReadFields(const nlohmann::json& fields, std::string_view source);

protected:
    // Calls every change listener with `value`.
    void NotifyCurrencyChange(int value);

    // Routines run on the host given to Init; without a live host nothing starts.
    RoutineHandle StartOnHost(Routine routine);
    // Stops the routine if the host still runs it, and empties the handle.
    void StopOnHost(RoutineHandle& handle);
    Component* Host() const { return host.Get(); }

private:
    void OnStoreValueChange();
    Action<> StoreListener();
    void InitInfiniteTimer();
    Routine InfiniteCountdown();
    void DeleteInfiniteKeys();

    ActionSystem<int> onCurrencyChange;
    ActionSystem<TimeSpan> onInfiniteValueChange;
    ActionSystem<> onInfiniteOver;
    TimeSpan remainTime;
    DateTime infiniteStartDate;
    RoutineHandle infiniteRoutine;
    Handle<Component> host;
    std::string subscribedKey;  // the store key Init subscribed to; empty when not subscribed
};

}  // namespace bellhop
