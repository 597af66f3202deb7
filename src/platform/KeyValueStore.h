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

    // Related values (a won level's coins, lives and record) must be kept together or not at all:
    // the writes between BeginBatch and CommitBatch reach the disk at once. A batch begun inside
    // another joins it, and only the outermost commit writes.
    virtual void BeginBatch() = 0;
    // A write that fails inside a batch fails the whole batch.
    // False (with a log line) when the batch was not kept; the store then holds what it held
    // before the batch began. An inner commit answers whether its batch can still be kept.
    virtual bool CommitBatch() = 0;

    // Folds the write-ahead log into the main file (called when the game pauses or quits).
    virtual void Checkpoint() {}
};

}  // namespace bellhop
