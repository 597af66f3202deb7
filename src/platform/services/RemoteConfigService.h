#pragma once
// The remote-configuration service as the game sees it: defaults registered
// under string keys, a fetch, an activation, and string values read by key.
// Ours stands in locally: the "remote" values are the members of a JSON file
// (each value a JSON string, as a real service hands them over); no file, or
// one that is not such an object, is a failed fetch. Every answer comes
// through the world's main-thread queue after the configured delay, never
// inside the call.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceSettings.h"

namespace bellhop {

class MainThreadQueue;

class RemoteConfigService {
public:
    static constexpr const char* FileName = "remote_config.json";

    // `file` empty: there is nothing to fetch.
    RemoteConfigService(MainThreadQueue& queue, std::filesystem::path file, ServiceBehaviour answer);

    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void(bool ok)> done);
    // Reads the remote values unless the last fetch is younger than maxAgeSeconds
    // (0: always ask). What it got waits for Activate.
    void Fetch(double maxAgeSeconds, std::function<void(bool ok)> done);
    // done(true) when fetched values were waiting and are now the active ones.
    void Activate(std::function<void(bool changed)> done);

    // The active value for the key, else its default.
    std::optional<std::string> GetString(const std::string& key) const;
    // Every key with an active value or a default.
    std::vector<std::string> Keys() const;

private:
    void Answer(std::function<void()> action);

    MainThreadQueue& queue_;
    std::filesystem::path file_;
    ServiceBehaviour answer_;
    std::map<std::string, std::string> defaults_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::map<std::string, std::string> active_;
    std::optional<double> lastFetch_;  // queue time of the last good fetch
    double clock_ = 0.0;               // seconds since made, advanced by the answers' delays
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace bellhop
