/*
 * Keeps typed values in one map, with the public getters and setters funnelled through Get and
 * Set. Writes show at once, even inside a batch; a batch only adds a copy of the map that
 * RollbackBatch can restore. Batches nest by counting, and the outermost commit drops the copy.
 */
#include "platform/MemoryStore.h"

namespace bellhop {

// The stored type must match T exactly, as nothing is converted: a key set with SetFloat and read
// with GetInt gives the default.
template <typename T>
T MemoryStore::Get(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool MemoryStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return true;
}

int MemoryStore::GetInt(std::string_view key, int defaultValue) { return Get(key, defaultValue); }

float MemoryStore::GetFloat(std::string_view key, float defaultValue) { return Get(key, defaultValue); }

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Get(key, std::string(defaultValue));
}

bool MemoryStore::SetInt(std::string_view key, int value) { return Set(key, value); }

bool MemoryStore::SetFloat(std::string_view key, float value) { return Set(key, value); }

bool MemoryStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool MemoryStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

std::vector<std::string> MemoryStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void MemoryStore::BeginBatch() {
    // Only the outermost batch takes the copy; a nested one would otherwise overwrite the state to
    // return to.
    if (batchDepth_++ == 0) beforeBatch_ = values_;
}

bool MemoryStore::CommitBatch() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ == 0) beforeBatch_.reset();
    return true;
}

void MemoryStore::RollbackBatch() {
    if (batchDepth_ == 0) return;
    // Every nested level closes here, so commits still to come from those levels find depth 0 and
    // do nothing.
    batchDepth_ = 0;
    values_ = std::move(*beforeBatch_);
    beforeBatch_.reset();
}

}  // namespace bellhop
