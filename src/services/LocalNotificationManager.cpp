/*
 * Registers one notification channel and schedules notifications on it, through a centre that only
 * the registered instance owns. The guarded clean-up runs at the first of three moments: Start, a
 * schedule request or a permission grant. Its flag lives in the world and is shared by every
 * instance there, so later callers find it set and go straight on.
 */
#include "services/LocalNotificationManager.h"

#include "core/TimeManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "platform/Fields.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// Kept by the world, not the manager: a scene that brings its own manager
// must not cancel what an earlier scene of the same run scheduled.
struct NotificationRun {
    bool channelCreated = false;
};

// A free function rather than a method, so an answer that comes late needs no living manager.
// Channel registration and scheduling both report through it.
void ReportRefusal(const NotificationAnswer& answer) {
    if (!answer.ok) Log::Warning("Notification request refused: ", answer.errorReport);
}

}  // namespace

LocalNotificationManager::LocalNotificationManager() = default;
LocalNotificationManager::~LocalNotificationManager() = default;

void LocalNotificationManager::DeclareFields(Fields<LocalNotificationManager>& fields) {
    fields.Base<Component>()
        .Value("channelId", &LocalNotificationManager::channelId)
        .Describe("the id of the game's notification channel");
}

void LocalNotificationManager::Awake() {
    Manager::Awake();
    // A rejected duplicate keeps a null centre_, which is why the methods that use it test for
    // null first.
    if (IsRegistered()) centre_ = std::make_unique<NotificationCentre>(GetWorld(), PlayerPrefsHelper::Store());
}

void LocalNotificationManager::Start() { CreateChannelOncePerRun(); }

void LocalNotificationManager::CreateChannelOncePerRun() {
    NotificationRun& run = GetWorld().WorldLocal<NotificationRun>();
    if (run.channelCreated) return;
    // Set before the work, so the step counts as done for the whole world as soon as it begins.
    run.channelCreated = true;
    CreateChannel();
}

NotificationChannel LocalNotificationManager::GetNotificationChannelSetting() const {
    NotificationChannel channel;
    channel.id = channelId;
    channel.name = std::string(ChannelName);
    channel.description = std::string(ChannelDescription);
    channel.importance = 4;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = true;
    channel.lockScreenVisibility = 1;
    return channel;
}

void LocalNotificationManager::CreateChannel() {
    if (centre_ == nullptr) return;
    // The clean-up must come first: it deletes the channel by the same channelId, so running it
    // after the registration would remove the channel just made.
    ClearAllNotificationData();
    notificationChannel = GetNotificationChannelSetting();
    centre_->RegisterChannel(notificationChannel, &ReportRefusal);
}

void LocalNotificationManager::ClearAllNotificationData() {
    if (centre_ == nullptr) return;
    centre_->CancelAll();
    centre_->DeleteChannel(channelId);
}

void LocalNotificationManager::ScheduleNotification(const std::string& title, const std::string& description,
                                                    DateTime fireTime) {
    if (centre_ == nullptr) return;
    // Before Start (another component's Awake): the launch's clean-up must not cancel this one later.
    CreateChannelOncePerRun();
    LocalNotification notification;
    notification.channelId = channelId;
    notification.title = title;
    notification.text = description;
    notification.smallIcon = std::string(SmallIcon);
    notification.largeIcon = std::string(LargeIcon);
    notification.fireTime = fireTime;
    centre_->Schedule(std::move(notification), &ReportRefusal);
}

void LocalNotificationManager::Test() {
    ScheduleNotification("QUILLORA", "Local Notification", TimeManager::Now().AddSeconds(30));
}

void LocalNotificationManager::WaitAndAskForPermission() {
    After(PermissionDelaySeconds, RoutineClock::Real, [this] { AskForPermission(); });
}

void LocalNotificationManager::AskForPermission() {
    if (centre_ == nullptr) return;
    // With permission already held no request is made; the same step runs as after a fresh grant.
    if (centre_->HasPermission()) {
        OnPermissionGranted();
        return;
    }
    // The player may answer after this manager is gone, for instance after a scene change. The
    // handle then yields null and the answer is dropped, where a captured this would dangle.
    Handle<LocalNotificationManager> self(this);
    centre_->RequestPermission([self](bool granted) {
        LocalNotificationManager* live = self.Get();
        if (live == nullptr) return;
        if (granted) {
            live->OnPermissionGranted();
        } else {
            Log::Info("Permission Denied");
        }
    });
}

// The launch's clean-up has usually run by now: doing it again would cancel what this run
// scheduled in the meantime, so the channel is only registered (again).
void LocalNotificationManager::OnPermissionGranted() {
    if (!GetWorld().WorldLocal<NotificationRun>().channelCreated) {
        CreateChannelOncePerRun();
        return;
    }
    // centre_ needs no test here: AskForPermission returns early without one, and nothing resets
    // it after Awake.
    notificationChannel = GetNotificationChannelSetting();
    centre_->RegisterChannel(notificationChannel, &ReportRefusal);
}

}  // namespace bellhop
