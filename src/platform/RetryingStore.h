#pragma once
// Stands in front of the save file so that a session is not lost when the
// file cannot be written (a read-only folder, a full disk): what could not be
// committed stays here, answers reads, and goes to the file (as one batch, so
// related values still arrive together) on the next commit or checkpoint that
// finds the file writable again. A save that could not be opened at all is
// opened again on those occasions.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/KeyValueStore.h"

namespace bellhop {

class RetryingStore final : public KeyValueStore {
public:
    using Opener = std::function<std::unique_ptr<KeyValueStore>()>;

    // Opens at once; a failed open is tried again later.
    explicit RetryingStore(Opener open);

    // Something written is not on disk yet, or there is no save file at all.
    bool Failing() const { return !pending_.empty() || !inner_; }
    bool Opened() const { return inner_ != nullptr; }

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;

    // True when the value is on disk; false when it is kept here to be saved later.
    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    // Deletes reach the file at once (inside a batch too); without a file they are lost.
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() override;

    void BeginBatch() override;
    bool CommitBatch() override;

    // Saves what is pending first, then folds the log (pause and quit).
    void Checkpoint() override;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    const Value* Find(std::string_view key) const;
    bool Set(std::string_view key, Value value);
    // Writes everything pending in one batch of the file.
    bool Flush();

    Opener open_;
    std::unique_ptr<KeyValueStore> inner_;
    Values pending_;  // written, not yet on disk
    Values batch_;    // written in the open batch
    int batchDepth_ = 0;
};

}  // namespace bellhop
