/*
 * Keeps a set of topics in memory and mirrors it to a JSON file, read once in the constructor and
 * rewritten whole after each real change. The token comes from the constructor's argument; the
 * copy in the file is written but not read back.
 */
#include "platform/services/MessagingService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/MainThreadQueue.h"
#include "platform/SafeJson.h"

namespace bellhop {

MessagingService::MessagingService(MainThreadQueue& queue, std::filesystem::path file, ServiceBehaviour answer,
                                   std::string token)
    : queue_(queue), file_(std::move(file)), answer_(answer), token_(std::move(token)) {
    // Membership outlives a run, as a real service keeps it.
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json saved = ParseJson(text.str(), file_.string());
    // Content of the wrong shape leaves the set empty, and entries that are not strings are
    // skipped.
    if (!saved.is_object()) return;
    if (auto it = saved.find("topics"); it != saved.end() && it->is_array()) {
        for (const auto& topic : *it) {
            if (topic.is_string()) topics_.insert(topic.get<std::string>());
        }
    }
}

void MessagingService::Start(std::function<void(const std::string&)> onToken) {
    // Offline also ends here, without a call to onToken.
    if (answer_.outcome != ServiceOutcome::Success) return;
    std::weak_ptr<char> alive = life_;
    queue_.Post(
        [alive, this, onToken = std::move(onToken)] {
            // token_ is read through this, so the life check must come first.
            if (!alive.expired() && onToken) onToken(token_);
        },
        answer_.delaySeconds);
}

void MessagingService::Subscribe(const std::string& topic) {
    // A topic already held causes no write.
    if (topics_.insert(topic).second) Save();
}

void MessagingService::Unsubscribe(const std::string& topic) {
    if (topics_.erase(topic) > 0) Save();
}

void MessagingService::Save() const {
    if (file_.empty()) return;
    nlohmann::json saved{{"token", token_}, {"topics", nlohmann::json::array()}};
    for (const std::string& topic : topics_) saved["topics"].push_back(topic);
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    // If the file cannot be opened, the change still holds in memory.
    if (out) out << saved.dump(2) << '\n';
}

}  // namespace bellhop
