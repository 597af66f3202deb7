#pragma once
// The local stand-in for the platform's notification service: channels and
// scheduled notifications are kept in the key-value store (so they outlast a
// run, as the platform's do), each notification with its fire time. Nothing
// is ever shown: the desktop game has no notification tray to put them in.
//
// Changes happen when asked; answers come through the world's main-thread
// queue after the settings' delay. Failure refuses the request; Unavailable
// stands for notifications the player has not permitted (refused too, and
// permission is not granted). The service needs no network, so Offline
// behaves as Success.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace bellhop {

class KeyValueStore;
class World;

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4: high
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;  // 1: public
};

struct LocalNotification {
    int id = 0;  // given by the centre
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime fireTime;
};

struct NotificationAnswer {
    bool ok = false;
    int id = 0;  // the scheduled notification's
    std::string errorReport;
};

class NotificationCentre {
public:
    static constexpr std::string_view ChannelsKey = "Notifications_Channels";
    static constexpr std::string_view ScheduledKey = "Notifications_Scheduled";

    // `store` is not owned; without one the centre keeps its records in memory.
    NotificationCentre(World& world, KeyValueStore* store);
    ~NotificationCentre();
    NotificationCentre(const NotificationCentre&) = delete;
    NotificationCentre& operator=(const NotificationCentre&) = delete;

    void RegisterChannel(const NotificationChannel& channel, std::function<void(const NotificationAnswer&)> done = {});
    void DeleteChannel(std::string_view channelId);
    std::optional<NotificationChannel> Channel(std::string_view channelId) const;

    // Refused for a channel that is not registered.
    void Schedule(LocalNotification notification, std::function<void(const NotificationAnswer&)> done = {});
    // Every scheduled or shown notification of the game.
    void CancelAll();
    std::vector<LocalNotification> Scheduled() const;

    bool HasPermission() const;
    void RequestPermission(std::function<void(bool granted)> done);

private:
    std::string Refusal(std::string_view request) const;
    void Answer(std::function<void(const NotificationAnswer&)> done, NotificationAnswer answer);
    std::vector<NotificationChannel> Channels() const;
    void WriteChannels(const std::vector<NotificationChannel>& channels);
    void WriteScheduled(const std::vector<LocalNotification>& scheduled);

    World& world_;
    std::unique_ptr<KeyValueStore> ownStore_;
    KeyValueStore* store_;
};

}  // namespace bellhop
