#pragma once
// The push-messaging stand-in: a registration token arrives a moment after
// start (through the main-thread queue), and the topics the device belongs to
// are recorded in a JSON file ({"token": ..., "topics": [...]}) in the save folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/services/ServiceSettings.h"

namespace bellhop {

class MainThreadQueue;

class MessagingService {
public:
    static constexpr const char* FileName = "messaging.json";

    // `file` empty: membership is kept in memory only.
    MessagingService(MainThreadQueue& queue, std::filesystem::path file, ServiceBehaviour answer, std::string token);

    // onToken gets the registration token once it arrives (not at all when unavailable).
    void Start(std::function<void(const std::string& token)> onToken);
    void Subscribe(const std::string& topic);
    void Unsubscribe(const std::string& topic);

    const std::set<std::string>& Topics() const { return topics_; }
    const std::string& Token() const { return token_; }

private:
    void Save() const;

    MainThreadQueue& queue_;
    std::filesystem::path file_;
    ServiceBehaviour answer_;
    std::string token_;
    std::set<std::string> topics_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace bellhop
