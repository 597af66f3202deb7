#pragma once
// A KeyValueStore that lives only as long as the object: tests, and replays
// that must not touch the player's save.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/KeyValueStore.h"

namespace bellhop {

class MemoryStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() override;

    void BeginBatch() override;
    bool CommitBatch() override;
    // Gives up the open batches, leaving the values as they were before the outermost one
    // (a failing store in tests stands on this).
    void RollbackBatch();

private:
    using Value = std::variant<int, float, std::string>;

    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    bool Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    // The values as they were when the outermost batch began.
    std::optional<std::map<std::string, Value, std::less<>>> beforeBatch_;
    int batchDepth_ = 0;
};

}  // namespace bellhop
