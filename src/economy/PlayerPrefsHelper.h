#pragma once
// The only way the game touches saved progress. Every value read or written
// in this run is cached, writes go straight through to the store, and
// per-key listeners hear about each write before Set returns.
//
// Dates, durations, lists and records are kept as JSON text on top of the
// store's strings. A reader that finds such a value absent, empty or
// unreadable returns the caller's default and leaves the stored text alone;
// unreadable text is first copied aside (KeepAside), so that the game's next
// write of the key cannot lose the player's only copy.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ActionSystem.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class KeyValueStore;

class PlayerPrefsHelper {
public:
    using Listener = Action<>;

    PlayerPrefsHelper() = delete;

    // Related values written while one of these lives reach the store together
    // or not at all (a won level's coins, lives and record; a gift and its
    // claim). The cache and the listeners see each write at once, as always.
    // A batch made inside another joins it. Commits when it goes, unless
    // committed before.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // False when the store did not keep the batch (it was logged).
        bool Commit();

    private:
        KeyValueStore* store_;
    };

    // Not owned. main() hands over the on-disk store, tests an in-memory one.
    // Changing the store drops the caches (listeners stay).
    static void SetStore(KeyValueStore* store);
    static KeyValueStore* Store();

    // Cached on first read; the default is cached but not written, and once
    // a key is cached later defaults are ignored.
    static int GetInt(std::string_view key, int defaultValue);
    // GetInt held to [low, high]: a stored value outside reads as the nearest
    // bound. The store keeps what it holds until the game writes the key;
    // one log line per key until then.
    static int GetIntInRange(std::string_view key, int defaultValue, int low, int high);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);

    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetFloat(std::string_view key, float value);

    // Stored as 1 / 0; only a stored 1 reads back as true.
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);

    // Removes the key from the store and every cache; listeners are not told.
    static void DeleteKey(std::string_view key);
    // Empties the store and the caches; listeners stay registered.
    static void DeleteAllKey();

    // The same listener may be added twice and then runs twice per write.
    static void RegisterEvent(std::string_view key, const Listener& action);
    // Removes one occurrence.
    static void RemoveEvent(std::string_view key, const Listener& action);
    // Runs the key's listeners in order; ones added meanwhile run too.
    static void OnValueChange(std::string_view key);

    // Date-time as a JSON string of its round-trip text.
    static void SetDateTime(std::string_view key, DateTime value);
    static DateTime GetDateTime(std::string_view key, DateTime defaultValue);

    // Time span as a JSON string, e.g. "\"01:10:00\"".
    static void SetTimeSpan(std::string_view key, TimeSpan value);
    static TimeSpan GetTimeSpan(std::string_view key, TimeSpan defaultValue);

    // List of ints as a JSON array, e.g. "[3,7]".
    static void SetIntList(std::string_view key, const std::vector<int>& value);
    static std::vector<int> GetIntList(std::string_view key, const std::vector<int>& defaultValue = {});

    // Maps (integer keys written as strings) and records (members in field
    // order). Absent, empty or unreadable text gives nullopt.
    static void SetJson(std::string_view key, const nlohmann::ordered_json& value);
    static std::optional<nlohmann::ordered_json> GetJson(std::string_view key);

    // The text of a record kept as JSON under key; defaultValue while none is
    // kept. A number kept there instead reads as its JSON text, so the
    // record's reader finds it unreadable and keeps it aside like any other.
    static std::string GetRecordText(std::string_view key, std::string_view defaultValue);
    // Copies text the game cannot read to "<key>.unreadable" before anything
    // writes over it; returns the key of the copy. A copy of the same text is
    // made once; when that key holds another copy, this one goes to
    // "<key>.unreadable-2", "-3"... (up to MaxCopiesAside; the last is reused).
    static constexpr int MaxCopiesAside = 20;
    static std::string KeepAside(std::string_view key, std::string_view text);
    // A member of a saved record as an int: nullopt for anything else,
    // including whole numbers beyond the int range.
    static std::optional<int> IntMember(const nlohmann::ordered_json& value);
    // True the first time a reader asks about key since the key was last
    // written (or the store set): a value read every scene is reported once.
    static bool FirstReport(std::string_view key);
};

}  // namespace bellhop
