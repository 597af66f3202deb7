#pragma once
// Durable player data: int, float and string values by key. The game uses
// SqliteStore; tests use MemoryStore through the same interface.
#include <string>
#include <string_view>
#include <vector>

namespace bellhop {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Each key holds one value of one type; reading it as another type gives the default.
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;

    // Returns only after the value is committed; false (with a log line) if the write failed.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::string> Keys() = 0;  // sorted

    // Folds the write-ahead log into the main file (called when the game pauses or quits).
    virtual void Checkpoint() {}
};

}  // namespace bellhop
