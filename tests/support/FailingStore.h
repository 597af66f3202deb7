#pragma once
// A store that runs out of room like a full disk: once `writesLeft` is used
// up every write fails, and a batch with a failed write is not kept (the
// values are as they were before it began), as the save file behaves.
#include <limits>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

namespace bellhop::test {

class FailingStore final : public KeyValueStore {
public:
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    int writesLeft = Unlimited;  // writes that still succeed
    int commits = 0;             // lone writes and outermost batches kept

    void SetFull(bool full) { writesLeft = full ? 0 : Unlimited; }

    int GetInt(std::string_view key, int defaultValue) override { return inner.GetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) override { return inner.GetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return inner.GetString(key, defaultValue);
    }
    bool SetInt(std::string_view key, int value) override {
        return Write([&] { inner.SetInt(key, value); });
    }
    bool SetFloat(std::string_view key, float value) override {
        return Write([&] { inner.SetFloat(key, value); });
    }
    bool SetString(std::string_view key, std::string_view value) override {
        return Write([&] { inner.SetString(key, value); });
    }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    std::vector<std::string> Keys() override { return inner.Keys(); }

    void BeginBatch() override {
        if (depth_++ > 0) return;
        inner.BeginBatch();
        failed_ = false;
    }
    bool CommitBatch() override {
        if (depth_ == 0) return true;
        if (--depth_ > 0) return !failed_;
        if (failed_) {
            inner.RollbackBatch();
            return false;
        }
        inner.CommitBatch();
        ++commits;
        return true;
    }

    MemoryStore inner;

private:
    template <typename Apply>
    bool Write(Apply apply) {
        if (writesLeft <= 0 || (depth_ > 0 && failed_)) {
            if (depth_ > 0) failed_ = true;
            return false;
        }
        if (writesLeft != Unlimited) --writesLeft;
        apply();
        if (depth_ == 0) ++commits;
        return true;
    }

    int depth_ = 0;
    bool failed_ = false;
};

}  // namespace bellhop::test
