/*
 * Puts a typed cache and change listeners in front of the key-value store. A read is answered from
 * the cache or fetched once from the store; a write updates the cache, then the store, then calls
 * the key's listeners. Dates, time spans, int lists and JSON records are all kept as strings and
 * come back through ReadJson, which falls back to nothing when the text is unusable. Such text is
 * copied to a side key and reported once. All of this shares the single Prefs object returned by
 * State, and without a store the cache alone carries the values.
 */
#include "economy/PlayerPrefsHelper.h"

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SafeJson.h"

namespace bellhop {
namespace {

// is_transparent here and in std::equal_to<> lets the maps be searched with a string_view without
// building a std::string for each lookup.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <typename T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

struct Prefs {
    KeyMap<int> intPref;
    KeyMap<std::string> stringPref;
    KeyMap<float> floatPref;
    // Listeners by key. They are not part of the cached data and survive both a change of store
    // and DeleteAllKey.
    KeyMap<std::vector<PlayerPrefsHelper::Listener>> onValueChange;

    // Borrowed: nothing here deletes it, so it has to outlive its use or be replaced through
    // SetStore.
    KeyValueStore* store = nullptr;
    bool reportedNoStore = false;
    // Keys whose unreadable text has been reported, so a value read every
    // frame does not flood the log. Forgotten when the key is written.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> reportedMalformed;
};

Prefs& State() {
    // Built on first use, so a call made while other static objects are still being constructed
    // finds it ready.
    static Prefs prefs;
    return prefs;
}

// The store, or nullptr after saying once that nothing will be saved.
KeyValueStore* StoreOrReport() {
    Prefs& prefs = State();
    if (prefs.store == nullptr && !prefs.reportedNoStore) {
        prefs.reportedNoStore = true;
        Log::Warning("PlayerPrefsHelper: no store set; values live only until the game closes");
    }
    return prefs.store;
}

void ClearCaches() {
    Prefs& prefs = State();
    prefs.intPref.clear();
    prefs.stringPref.clear();
    prefs.floatPref.clear();
    prefs.reportedMalformed.clear();
}

void ReportMalformed(std::string_view key, std::string_view what, std::string_view text) {
    // Asked before the copy is made, so repeated reads of the same bad text neither write nor log
    // again.
    if (!PlayerPrefsHelper::FirstReport(key)) return;
    const std::string aside = PlayerPrefsHelper::KeepAside(key, text);
    Log::Warning("PlayerPrefsHelper: ", key, " does not hold a readable ", what, "; using the default (copy kept as ",
                 aside, ")");
}

void ForgetMalformed(std::string_view key) {
    Prefs& prefs = State();
    // Found first and erased by iterator, because erasing directly by string_view needs a newer
    // standard library than searching by it.
    auto it = prefs.reportedMalformed.find(key);
    if (it != prefs.reportedMalformed.end()) prefs.reportedMalformed.erase(it);
}

// The result is cached even when it is the default, so later reads of the key return the first
// caller's default until the key is written, deleted or the caches are cleared. Callers should
// therefore agree on one default per key.
template <typename T, typename Read>
T CachedRead(KeyMap<T>& cache, std::string_view key, T defaultValue, Read read) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    KeyValueStore* store = StoreOrReport();
    T value = store != nullptr ? read(*store, key, defaultValue) : std::move(defaultValue);
    return cache.emplace(std::string(key), std::move(value)).first->second;
}

// The order is deliberate: the cache is updated before the listeners run, so a listener that reads
// the key sees the new value. Listeners are called even if the value is the same as before.
template <typename T, typename Write>
void CachedWrite(KeyMap<T>& cache, std::string_view key, T value, Write write) {
    ForgetMalformed(key);
    auto it = cache.find(key);
    if (it != cache.end()) {
        it->second = value;
    } else {
        cache.emplace(std::string(key), value);
    }
    // A failed write is logged by the store; the cache keeps the value for this run.
    if (KeyValueStore* store = StoreOrReport()) write(*store, key, value);
    PlayerPrefsHelper::OnValueChange(key);
}

// The stored text parsed as JSON; nullopt when absent, empty or not JSON.
std::optional<nlohmann::ordered_json> ReadJson(std::string_view key, std::string_view what, std::string& text) {
    // The text goes out through the parameter so that a caller who finds valid JSON of the wrong
    // kind can still pass the original to ReportMalformed.
    text = PlayerPrefsHelper::GetRecordText(key, "");
    // Empty text counts as absent and is not reported.
    if (text.empty()) return std::nullopt;
    nlohmann::ordered_json parsed = ParseOrderedJson(text, key);
    if (parsed.is_discarded()) {
        ReportMalformed(key, what, text);
        return std::nullopt;
    }
    return parsed;
}

// The value the store holds under key when it is an int or a float, as JSON text.
std::optional<std::string> NumberText(std::string_view key) {
    Prefs& prefs = State();
    if (auto it = prefs.intPref.find(key); it != prefs.intPref.end()) return std::to_string(it->second);
    if (auto it = prefs.floatPref.find(key); it != prefs.floatPref.end()) return nlohmann::json(it->second).dump();
    // The store is probed directly, not through GetInt or GetFloat, so the probing defaults do not
    // end up in the cache.
    KeyValueStore* store = prefs.store;
    if (store == nullptr || !store->HasKey(key)) return std::nullopt;
    // Each key holds one type, and another type reads as the default: only
    // a value of that type gives the same answer for two defaults.
    if (const int value = store->GetInt(key, 0); value == store->GetInt(key, 1)) return std::to_string(value);
    // A stored 0.0 answers 0 to both calls and is accepted. A key holding a string answers 0 and
    // then 1, so it is no number and falls through.
    if (const float value = store->GetFloat(key, 0.0f); value == store->GetFloat(key, 1.0f)) {
        return nlohmann::json(value).dump();
    }
    return std::nullopt;
}

}  // namespace

// The store is remembered here, so the batch is committed to the one it was begun on even if
// SetStore is called in between.
PlayerPrefsHelper::Batch::Batch() : store_(StoreOrReport()) {
    if (store_ != nullptr) store_->BeginBatch();
}

// Commits whatever was not committed yet, but the result is lost; a caller that must know about a
// failure calls Commit itself.
PlayerPrefsHelper::Batch::~Batch() { Commit(); }

bool PlayerPrefsHelper::Batch::Commit() {
    KeyValueStore* store = store_;
    // Cleared before committing, so a second Commit or the destructor does nothing more. With no
    // store the answer is true.
    store_ = nullptr;
    return store == nullptr || store->CommitBatch();
}

void PlayerPrefsHelper::SetStore(KeyValueStore* store) {
    Prefs& prefs = State();
    prefs.store = store;
    prefs.reportedNoStore = false;
    // Cached values belong to the previous store. Anything set while there was no store is dropped
    // here, not written to the new one, and listeners are not told.
    ClearCaches();
}

KeyValueStore* PlayerPrefsHelper::Store() { return State().store; }

int PlayerPrefsHelper::GetInt(std::string_view key, int defaultValue) {
    return CachedRead(State().intPref, key, defaultValue,
                      [](KeyValueStore& store, std::string_view k, int d) { return store.GetInt(k, d); });
}

// Expects low <= high. With 0..3 a stored 7 reads as 3 and a stored -2 as 0. The stored value
// itself is not corrected, and the default passes through the same check.
int PlayerPrefsHelper::GetIntInRange(std::string_view key, int defaultValue, int low, int high) {
    const int value = GetInt(key, defaultValue);
    if (value >= low && value <= high) return value;
    const int nearest = value < low ? low : high;
    if (PlayerPrefsHelper::FirstReport(key)) {
        Log::Warning("PlayerPrefsHelper: ", key, " holds ", value, ", outside ", low, "..", high, "; reading it as ",
                     nearest);
    }
    return nearest;
}

std::string PlayerPrefsHelper::GetString(std::string_view key, std::string_view defaultValue) {
    return CachedRead(
        State().stringPref, key, std::string(defaultValue),
        [](KeyValueStore& store, std::string_view k, const std::string& d) { return store.GetString(k, d); });
}

float PlayerPrefsHelper::GetFloat(std::string_view key, float defaultValue) {
    return CachedRead(State().floatPref, key, defaultValue,
                      [](KeyValueStore& store, std::string_view k, float d) { return store.GetFloat(k, d); });
}

void PlayerPrefsHelper::SetInt(std::string_view key, int value) {
    CachedWrite(State().intPref, key, value,
                [](KeyValueStore& store, std::string_view k, int v) { return store.SetInt(k, v); });
}

void PlayerPrefsHelper::SetString(std::string_view key, std::string_view value) {
    CachedWrite(State().stringPref, key, std::string(value),
                [](KeyValueStore& store, std::string_view k, const std::string& v) { return store.SetString(k, v); });
}

void PlayerPrefsHelper::SetFloat(std::string_view key, float value) {
    CachedWrite(State().floatPref, key, value,
                [](KeyValueStore& store, std::string_view k, float v) { return store.SetFloat(k, v); });
}

// Bools share the int cache and the int keys, as 1 and 0.
void PlayerPrefsHelper::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool PlayerPrefsHelper::GetBool(std::string_view key, bool defaultValue) {
    // Exactly 1 is true; any other stored int, such as 2, reads as false.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

// The key is dropped from all three caches because the caller does not say which type it held.
// Listeners are not called, and the next read starts again from its default.
void PlayerPrefsHelper::DeleteKey(std::string_view key) {
    Prefs& prefs = State();
    if (KeyValueStore* store = StoreOrReport()) store->DeleteKey(key);
    if (auto it = prefs.intPref.find(key); it != prefs.intPref.end()) prefs.intPref.erase(it);
    if (auto it = prefs.stringPref.find(key); it != prefs.stringPref.end()) prefs.stringPref.erase(it);
    if (auto it = prefs.floatPref.find(key); it != prefs.floatPref.end()) prefs.floatPref.erase(it);
    ForgetMalformed(key);
}

// Listeners stay registered and are not called.
void PlayerPrefsHelper::DeleteAllKey() {
    if (KeyValueStore* store = StoreOrReport()) store->DeleteAll();
    ClearCaches();
}

void PlayerPrefsHelper::RegisterEvent(std::string_view key, const Listener& action) {
    auto& listeners = State().onValueChange;
    auto it = listeners.find(key);
    if (it == listeners.end()) it = listeners.emplace(std::string(key), std::vector<Listener>{}).first;
    // Duplicates are kept: a listener registered twice runs twice and has to be removed twice.
    it->second.push_back(action);
}

// Removes the first match only; an unknown key or listener is ignored.
void PlayerPrefsHelper::RemoveEvent(std::string_view key, const Listener& action) {
    auto& listeners = State().onValueChange;
    auto it = listeners.find(key);
    if (it == listeners.end()) return;
    auto& list = it->second;
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (*entry == action) {
            list.erase(entry);
            return;
        }
    }
}

// A listener appended to this key during the run is called in the same pass, since the size is
// read again at each step. One that writes its own key re-enters this method, so it needs a
// condition that ends the recursion.
void PlayerPrefsHelper::OnValueChange(std::string_view key) {
    auto& listeners = State().onValueChange;
    // Looked up afresh each step and the handler copied out: a listener may
    // add or remove listeners (of this key or others) while it runs.
    for (size_t i = 0;; ++i) {
        auto it = listeners.find(key);
        if (it == listeners.end() || i >= it->second.size()) return;
        if (it->second[i].IsEmpty()) continue;
        Listener listener = it->second[i];
        listener();
    }
}

void PlayerPrefsHelper::SetDateTime(std::string_view key, DateTime value) { SetString(key, value.ToJson()); }

// Absent text gives the default silently. Text that is not JSON is reported by ReadJson, and JSON
// that is no string or no date is reported below. The default is returned but not stored, so a
// caller passing the current time gets a fresh one at each call.
DateTime PlayerPrefsHelper::GetDateTime(std::string_view key, DateTime defaultValue) {
    std::string text;
    auto parsed = ReadJson(key, "date-time", text);
    if (!parsed) return defaultValue;
    std::optional<DateTime> value;
    if (parsed->is_string()) value = DateTime::ParseRoundTrip(parsed->get_ref<const std::string&>());
    if (!value) {
        ReportMalformed(key, "date-time", text);
        return defaultValue;
    }
    return *value;
}

void PlayerPrefsHelper::SetTimeSpan(std::string_view key, TimeSpan value) { SetString(key, value.ToJson()); }

// Follows the same three steps as GetDateTime: silent default when absent, a report for bad JSON,
// a report for a string that is no time span.
TimeSpan PlayerPrefsHelper::GetTimeSpan(std::string_view key, TimeSpan defaultValue) {
    std::string text;
    auto parsed = ReadJson(key, "time span", text);
    if (!parsed) return defaultValue;
    std::optional<TimeSpan> value;
    if (parsed->is_string()) value = TimeSpan::Parse(parsed->get_ref<const std::string&>());
    if (!value) {
        ReportMalformed(key, "time span", text);
        return defaultValue;
    }
    return *value;
}

void PlayerPrefsHelper::SetIntList(std::string_view key, const std::vector<int>& value) {
    SetString(key, nlohmann::json(value).dump());
}

// All or nothing: [1, 2.5, 3] gives the default, not the two ints in it. A stored [] is readable
// and gives an empty list.
std::vector<int> PlayerPrefsHelper::GetIntList(std::string_view key, const std::vector<int>& defaultValue) {
    std::string text;
    auto parsed = ReadJson(key, "list of ints", text);
    if (!parsed) return defaultValue;
    std::vector<int> values;
    bool readable = parsed->is_array();
    if (readable) {
        values.reserve(parsed->size());
        for (const auto& element : *parsed) {
            const std::optional<int> value = IntMember(element);
            if (!value) {
                readable = false;
                break;
            }
            values.push_back(*value);
        }
    }
    if (!readable) {
        ReportMalformed(key, "list of ints", text);
        return defaultValue;
    }
    return values;
}

void PlayerPrefsHelper::SetJson(std::string_view key, const nlohmann::ordered_json& value) {
    // Broken UTF-8 in a name must not stop the save; it is replaced rather than thrown on.
    SetString(key, value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// A stored JSON null comes back as a null value, not as nullopt, so callers still check the kind
// they need.
std::optional<nlohmann::ordered_json> PlayerPrefsHelper::GetJson(std::string_view key) {
    std::string text;
    return ReadJson(key, "JSON value", text);
}

// Reads a record whatever type it was stored as. With an int 7 under the key and "" as default,
// the string read gives "", and NumberText then supplies "7". A string that really equals the
// default finds no number and is returned as it is.
std::string PlayerPrefsHelper::GetRecordText(std::string_view key, std::string_view defaultValue) {
    std::string text = GetString(key, defaultValue);
    if (text != defaultValue) return text;
    return NumberText(key).value_or(std::move(text));
}

std::optional<int> PlayerPrefsHelper::IntMember(const nlohmann::ordered_json& value) {
    // Unsigned values come first because the library also counts them as integers. Read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(number);
    }
    // Floats are refused even when whole, so 2.0 is no int.
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
}

// Tests and marks in one step, so it should be called only by code that reports right afterwards.
// The mark goes when the key is written or deleted, or when the caches are cleared.
bool PlayerPrefsHelper::FirstReport(std::string_view key) {
    Prefs& prefs = State();
    if (prefs.reportedMalformed.find(key) != prefs.reportedMalformed.end()) return false;
    prefs.reportedMalformed.emplace(key);
    return true;
}

// Copies are named key.unreadable, then key.unreadable-2 and so on up to MaxCopiesAside. If the
// first name holds other text and the second is free, the text goes to the second. When every name
// is taken by different text, the last one is overwritten.
std::string PlayerPrefsHelper::KeepAside(std::string_view key, std::string_view text) {
    const std::string base = std::string(key) + ".unreadable";
    std::string aside = base;
    for (int copy = 1; copy <= MaxCopiesAside; ++copy) {
        aside = copy == 1 ? base : base + "-" + std::to_string(copy);
        const std::string held = GetString(aside, "");
        // The same text is already kept, so a later run that meets it again does not use up
        // another name.
        if (held == text) return aside;
        if (held.empty()) break;
    }
    SetString(aside, text);
    return aside;
}

}  // namespace bellhop
