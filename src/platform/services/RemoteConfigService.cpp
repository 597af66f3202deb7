/*
 * Keeps three sets of values: defaults, fetched values that wait, and active ones. Fetch fills the
 * waiting set from the file, Activate moves it over the active set, and reads look at the active
 * set before the defaults, so a fetched value stays invisible until activation. The sets change
 * inside the call itself; only the callback travels through the queue.
 */
#include "platform/services/RemoteConfigService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/SafeJson.h"

namespace bellhop {

RemoteConfigService::RemoteConfigService(MainThreadQueue& queue, std::filesystem::path file, ServiceBehaviour answer)
    : queue_(queue), file_(std::move(file)), answer_(answer) {}

void RemoteConfigService::Answer(std::function<void()> action) {
    // life_ ends with the service, so an answer still queued at that point sees the expired
    // pointer and drops its callback.
    std::weak_ptr<char> alive = life_;
    // This is the only place the clock moves. A fetch at 1.0 with a maximum age of 0.5 still
    // counts as fresh at 1.4, after four answers of 0.1 each.
    clock_ += answer_.delaySeconds;
    queue_.Post(
        [alive, action = std::move(action)] {
            if (!alive.expired()) action();
        },
        answer_.delaySeconds);
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults, std::function<void(bool)> done) {
    defaults_ = std::move(defaults);
    const bool ok = answer_.outcome != ServiceOutcome::Unavailable;
    Answer([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void RemoteConfigService::Fetch(double maxAgeSeconds, std::function<void(bool)> done) {
    // A young enough fetch answers true without touching the file, and puts nothing new in the
    // waiting set.
    if (lastFetch_ && maxAgeSeconds > 0.0 && clock_ - *lastFetch_ < maxAgeSeconds) {
        Answer([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    bool ok = false;
    if (answer_.outcome == ServiceOutcome::Success && !file_.empty()) {
        std::ifstream in(file_, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            const nlohmann::json values = ParseJson(text.str(), file_.string());
            if (values.is_object()) {
                std::map<std::string, std::string> got;
                for (const auto& [key, value] : values.items()) {
                    if (value.is_string()) {
                        got[key] = value.get<std::string>();
                    } else {
                        // One bad member is reported and skipped; the others still make a good
                        // fetch.
                        ReportWrongType({file_.string(), JsonPointer("", key)}, "a string", value.type_name());
                    }
                }
                // Replaces the waiting set whole, without merging. A failed fetch never gets here,
                // so earlier waiting values and the time of the last good fetch survive it.
                fetched_ = std::move(got);
                lastFetch_ = clock_;
                ok = true;
            } else if (!values.is_discarded()) {
                ReportWrongType({file_.string(), ""}, "an object", values.type_name());
            }
        }
    }
    Answer([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void RemoteConfigService::Activate(std::function<void(bool)> done) {
    const bool changed = fetched_.has_value();
    if (fetched_) {
        // The old active set goes entirely: a key the new one lacks falls back to its default.
        active_ = std::move(*fetched_);
        // A moved-from optional still holds a value. Without the reset, a second Activate would
        // report a change and overwrite the active values with the leftover map.
        fetched_.reset();
    }
    Answer([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

std::optional<std::string> RemoteConfigService::GetString(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

std::vector<std::string> RemoteConfigService::Keys() const {
    // The map lists a key found in both sets once, and gives the result in sorted order.
    std::map<std::string, bool> all;
    for (const auto& [key, value] : defaults_) all[key] = true;
    for (const auto& [key, value] : active_) all[key] = true;
    std::vector<std::string> keys;
    for (const auto& [key, value] : all) keys.push_back(key);
    return keys;
}

}  // namespace bellhop
