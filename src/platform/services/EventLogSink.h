#pragma once
// The local stand-in for the analytics services: every event the game reports
// becomes one JSON line appended to "analytics.jsonl" in the save folder.
// Two kinds, as the hosted services take them: named events with string
// parameters kept in the order given, and design events (one colon-separated
// text, optionally with a number).
//
// The line is written when the world's main-thread queue runs it, after the
// settings' delay. Failure and Unavailable drop the event (said once per
// sink); Offline holds it until an event is sent while back online.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bellhop {

class World;

class EventLogSink {
public:
    static constexpr std::string_view FileName = "analytics.jsonl";
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    explicit EventLogSink(World& world);

    // Named events are kept only while collection is on; it starts off.
    void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool CollectionEnabled() const { return collectionEnabled_; }
    // Held by the service for the session, never written into the file: it
    // identifies the install.
    void SetUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& UserId() const { return userId_; }
    void SetUserProperty(const std::string& name, const std::string& value);
    std::optional<std::string> UserProperty(std::string_view name) const;
    void SetSessionTimeout(double seconds) { sessionTimeoutSeconds_ = seconds; }
    double SessionTimeout() const { return sessionTimeoutSeconds_; }

    void LogNamedEvent(std::string_view name, const Parameters& parameters = {});

    // Design events are kept only after this.
    void InitialiseDesignEvents() { designReady_ = true; }
    bool DesignEventsReady() const { return designReady_; }
    void LogDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);

    // Empty when the world has no save folder: events then go nowhere.
    std::filesystem::path File() const;

private:
    void Send(std::string line);

    World& world_;
    bool collectionEnabled_ = false;
    bool designReady_ = false;
    std::string userId_;
    Parameters userProperties_;
    double sessionTimeoutSeconds_ = 1800.0;
    std::vector<std::string> heldOffline_;
    bool dropReported_ = false;
};

}  // namespace bellhop
