/*
 * Layers two in-memory maps over another store: batch_ for the open batch and pending_ for values
 * not yet committed to inner_. A write goes into batch_, moves to pending_ at the outermost
 * commit, and leaves pending_ once Flush has committed it. Reads look in the same places from
 * newest to oldest, with inner_ last. inner_ may be null, so each use of it is guarded.
 */
#include "platform/RetryingStore.h"

#include <algorithm>

namespace bellhop {
namespace {

// A value of another type gives the default, and the getters do not go on to ask inner_, whose
// value would be older.
template <typename T, typename V>
T ValueOr(const V* value, T defaultValue) {
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}

}  // namespace

RetryingStore::RetryingStore(Opener open) : open_(std::move(open)) { inner_ = open_(); }

const RetryingStore::Value* RetryingStore::Find(std::string_view key) const {
    // batch_ comes first because it holds the newer value when a key is in both maps.
    if (auto it = batch_.find(key); it != batch_.end()) return &it->second;
    if (auto it = pending_.find(key); it != pending_.end()) return &it->second;
    return nullptr;
}

int RetryingStore::GetInt(std::string_view key, int defaultValue) {
    if (const Value* value = Find(key)) return ValueOr(value, defaultValue);
    return inner_ ? inner_->GetInt(key, defaultValue) : defaultValue;
}

float RetryingStore::GetFloat(std::string_view key, float defaultValue) {
    if (const Value* value = Find(key)) return ValueOr(value, defaultValue);
    return inner_ ? inner_->GetFloat(key, defaultValue) : defaultValue;
}

std::string RetryingStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (const Value* value = Find(key)) return ValueOr(value, std::string(defaultValue));
    return inner_ ? inner_->GetString(key, defaultValue) : std::string(defaultValue);
}

// Each write is a batch of its own. Inside an open batch the depth goes from 1 to 2 and back, so
// the commit here returns true without writing, and the value waits for the outermost commit.
bool RetryingStore::Set(std::string_view key, Value value) {
    BeginBatch();
    batch_.insert_or_assign(std::string(key), std::move(value));
    return CommitBatch();
}

bool RetryingStore::SetInt(std::string_view key, int value) { return Set(key, value); }

bool RetryingStore::SetFloat(std::string_view key, float value) { return Set(key, value); }

bool RetryingStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool RetryingStore::HasKey(std::string_view key) { return Find(key) != nullptr || (inner_ && inner_->HasKey(key)); }

void RetryingStore::DeleteKey(std::string_view key) {
    // The key must go from both maps as well as the store, or an older value would show through
    // again.
    if (auto it = batch_.find(key); it != batch_.end()) batch_.erase(it);
    if (auto it = pending_.find(key); it != pending_.end()) pending_.erase(it);
    if (inner_) inner_->DeleteKey(key);
}

void RetryingStore::DeleteAll() {
    batch_.clear();
    pending_.clear();
    if (inner_) inner_->DeleteAll();
}

std::vector<std::string> RetryingStore::Keys() {
    std::vector<std::string> keys = inner_ ? inner_->Keys() : std::vector<std::string>{};
    for (const Values* values : {&pending_, &batch_}) {
        for (const auto& [key, value] : *values) keys.push_back(key);
    }
    // A key can be in several places at once, and unique removes only neighbouring duplicates,
    // hence the sort.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

void RetryingStore::BeginBatch() { ++batchDepth_; }

bool RetryingStore::CommitBatch() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0) return true;
    // The batch joins what earlier failures left, so a value saved late still goes with its partners.
    for (auto& [key, value] : batch_) pending_.insert_or_assign(key, std::move(value));
    batch_.clear();
    return Flush();
}

bool RetryingStore::Flush() {
    if (pending_.empty()) return true;
    if (!inner_) inner_ = open_();
    if (!inner_) return false;
    inner_->BeginBatch();
    bool written = true;
    for (const auto& [key, value] : pending_) {
        if (const int* i = std::get_if<int>(&value)) {
            written = inner_->SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            written = inner_->SetFloat(key, *f);
        } else {
            written = inner_->SetString(key, std::get<std::string>(value));
        }
        if (!written) break;
    }
    // Committed even after a failed write: that is what ends the file's batch (and drops it).
    const bool committed = inner_->CommitBatch() && written;
    // After a failure everything stays pending, including values whose own write succeeded, and
    // the next flush sends the whole set again.
    if (committed) pending_.clear();
    return committed;
}

void RetryingStore::Checkpoint() {
    // Values in an open batch have not reached pending_ yet, so a checkpoint now would split the
    // batch.
    if (batchDepth_ > 0) return;
    if (!pending_.empty() || !inner_) Flush();
    if (inner_) inner_->Checkpoint();
}

}  // namespace bellhop
