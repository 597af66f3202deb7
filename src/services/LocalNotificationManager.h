#pragma once
// The game's notification channel. At every launch it cancels whatever the
// game had scheduled and registers its channel afresh, so no stale reminder
// outlives a run; it also schedules notifications for a given time (the game
// itself schedules none yet).
//
// Authored fields (component "LocalNotificationManager"): channelId.
#include <memory>
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "platform/DateTime.h"
#include "platform/services/NotificationCentre.h"

namespace bellhop {

class LocalNotificationManager final : public Manager<LocalNotificationManager> {
public:
    static constexpr std::string_view ChannelName = "VEVOVOZAR";
    static constexpr std::string_view ChannelDescription = "QUILLORA Notification";
    static constexpr std::string_view SmallIcon = "icon_0";
    static constexpr std::string_view LargeIcon = "icon_1";
    static constexpr double PermissionDelaySeconds = 2.0;

    std::string channelId = "bellhop_reminders";
    // The channel last registered.
    NotificationChannel notificationChannel;

    LocalNotificationManager();
    ~LocalNotificationManager() override;

    static void DeclareFields(Fields<LocalNotificationManager>& fields);

    NotificationChannel GetNotificationChannelSetting() const;
    // Cancels everything, then registers the channel.
    void CreateChannel();
    // Cancels every scheduled or shown notification and deletes the channel.
    void ClearAllNotificationData();
    void ScheduleNotification(const std::string& title, const std::string& description, DateTime fireTime);
    // A test control's: "QUILLORA" / "Local Notification" in 30 seconds.
    void Test();
    // After 2 seconds: the channel if notifications are permitted, else asks; "Permission Denied" when refused.
    // What this run scheduled before stays scheduled.
    void WaitAndAskForPermission();

    // Absent on a rejected duplicate.
    NotificationCentre* Centre() const { return centre_.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The launch's clean-up, once per run, before anything this run schedules.
    void CreateChannelOncePerRun();
    void AskForPermission();
    void OnPermissionGranted();

    std::unique_ptr<NotificationCentre> centre_;
};

}  // namespace bellhop
