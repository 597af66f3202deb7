/*
 * Keeps two lists, channels and scheduled notifications, as JSON arrays under two keys of a store.
 * No list is cached: each operation reads the whole array, changes it and writes it back, so the
 * store is the single source of truth. RegisterChannel and Schedule first ask Refusal, then make
 * the change at once, and only then queue the outcome through Answer. A channel must therefore be
 * registered before anything is scheduled on it, but the caller need not wait for the
 * registration's answer.
 */
#include "platform/services/NotificationCentre.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SafeJson.h"
#include "platform/World.h"
#include "platform/services/ServiceSettings.h"

namespace bellhop {
namespace {

// The stored records are the centre's own; anything unreadable in them is a damaged record, skipped.
nlohmann::json ReadArray(KeyValueStore& store, std::string_view key) {
    const std::string text = store.GetString(key, "");
    // A missing key reads as an empty list, without a warning.
    if (text.empty()) return nlohmann::json::array();
    nlohmann::json parsed = ParseJson(text, key);
    if (!parsed.is_array()) {
        Log::Warning("Notification records under ", key, " are unreadable and are ignored");
        return nlohmann::json::array();
    }
    return parsed;
}

}  // namespace

// The initialisers rely on the members' order: ownStore_ is built before store_, which may point
// into it.
NotificationCentre::NotificationCentre(World& world, KeyValueStore* store)
    : world_(world),
      ownStore_(store == nullptr ? std::make_unique<MemoryStore>() : nullptr),
      store_(store != nullptr ? store : ownStore_.get()) {}

// Defined here because the header only forward-declares KeyValueStore, and destroying the
// unique_ptr needs the full type.
NotificationCentre::~NotificationCentre() = default;

// An empty text means the request may go ahead; otherwise it is the error report, prefixed with
// the request's name.
std::string NotificationCentre::Refusal(std::string_view request) const {
    switch (ServiceSettingsOf(world_).notifications.outcome) {
        case ServiceOutcome::Success:
        case ServiceOutcome::Offline:
            return {};
        case ServiceOutcome::Failure:
            return std::string(request) + ": the notification service failed";
        case ServiceOutcome::Unavailable:
            return std::string(request) + ": notifications are not permitted";
    }
    return {};
}

void NotificationCentre::Answer(std::function<void(const NotificationAnswer&)> done, NotificationAnswer answer) {
    // Without a callback nothing is queued; the change itself has already been made or refused.
    if (!done) return;
    // The task holds its own copy of the answer and no pointer to the centre, so it still runs
    // after the centre is gone.
    world_.MainThread().Post([done = std::move(done), answer = std::move(answer)] { done(answer); },
                             ServiceSettingsOf(world_).notifications.delaySeconds);
}

std::vector<NotificationChannel> NotificationCentre::Channels() const {
    std::vector<NotificationChannel> channels;
    for (const nlohmann::json& item : ReadArray(*store_, ChannelsKey)) {
        if (!item.is_object()) continue;
        const JsonPlace place{ChannelsKey, ""};
        NotificationChannel channel;
        channel.id = StringMember(item, "id", "", place);
        channel.name = StringMember(item, "name", "", place);
        channel.description = StringMember(item, "description", "", place);
        // The struct's own defaults serve as fallbacks here, such as 3 for importance.
        channel.importance = IntMember(item, "importance", channel.importance, place);
        channel.canBypassDnd = BoolMember(item, "canBypassDnd", channel.canBypassDnd, place);
        channel.canShowBadge = BoolMember(item, "canShowBadge", channel.canShowBadge, place);
        channel.enableLights = BoolMember(item, "enableLights", channel.enableLights, place);
        channel.enableVibration = BoolMember(item, "enableVibration", channel.enableVibration, place);
        channel.lockScreenVisibility = IntMember(item, "lockScreenVisibility", channel.lockScreenVisibility, place);
        // A channel without an id could not be looked up or deleted, so it is left out. Since
        // lists are written back whole, a record skipped on reading also disappears from the store
        // at the next write.
        if (!channel.id.empty()) channels.push_back(std::move(channel));
    }
    return channels;
}

void NotificationCentre::WriteChannels(const std::vector<NotificationChannel>& channels) {
    nlohmann::json list = nlohmann::json::array();
    for (const NotificationChannel& channel : channels) {
        list.push_back({{"id", channel.id},
                        {"name", channel.name},
                        {"description", channel.description},
                        {"importance", channel.importance},
                        {"canBypassDnd", channel.canBypassDnd},
                        {"canShowBadge", channel.canShowBadge},
                        {"enableLights", channel.enableLights},
                        {"enableVibration", channel.enableVibration},
                        {"lockScreenVisibility", channel.lockScreenVisibility}});
    }
    // An empty list is stored as no key at all, which ReadArray reads back as the same thing.
    if (list.empty()) {
        if (store_->HasKey(ChannelsKey)) store_->DeleteKey(ChannelsKey);
    } else {
        store_->SetString(ChannelsKey, list.dump());
    }
}

std::vector<LocalNotification> NotificationCentre::Scheduled() const {
    std::vector<LocalNotification> scheduled;
    for (const nlohmann::json& item : ReadArray(*store_, ScheduledKey)) {
        if (!item.is_object()) continue;
        const JsonPlace place{ScheduledKey, ""};
        LocalNotification notification;
        notification.id = IntMember(item, "id", 0, place);
        notification.channelId = StringMember(item, "channelId", "", place);
        notification.title = StringMember(item, "title", "", place);
        notification.text = StringMember(item, "text", "", place);
        notification.smallIcon = StringMember(item, "smallIcon", "", place);
        notification.largeIcon = StringMember(item, "largeIcon", "", place);
        const auto fireTime = DateTime::ParseRoundTrip(StringMember(item, "fireTime", "", place));
        // Without a readable fire time the record is useless as a schedule, so it is skipped.
        if (!fireTime) continue;
        notification.fireTime = *fireTime;
        scheduled.push_back(std::move(notification));
    }
    return scheduled;
}

void NotificationCentre::WriteScheduled(const std::vector<LocalNotification>& scheduled) {
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& notification : scheduled) {
        list.push_back({{"id", notification.id},
                        {"channelId", notification.channelId},
                        {"title", notification.title},
                        {"text", notification.text},
                        {"smallIcon", notification.smallIcon},
                        {"largeIcon", notification.largeIcon},
                        {"fireTime", notification.fireTime.ToRoundTripString()}});
    }
    if (list.empty()) {
        if (store_->HasKey(ScheduledKey)) store_->DeleteKey(ScheduledKey);
    } else {
        store_->SetString(ScheduledKey, list.dump());
    }
}

void NotificationCentre::RegisterChannel(const NotificationChannel& channel,
                                         std::function<void(const NotificationAnswer&)> done) {
    NotificationAnswer answer;
    answer.errorReport = Refusal("RegisterChannel");
    // The service's refusal takes precedence over a complaint about the id.
    if (answer.errorReport.empty() && channel.id.empty()) answer.errorReport = "RegisterChannel: the channel has no id";
    if (answer.errorReport.empty()) {
        std::vector<NotificationChannel> channels = Channels();
        // Ids stay unique: registering a known one replaces its record and moves it to the end, so
        // A, B becomes B, A.
        std::erase_if(channels, [&](const NotificationChannel& known) { return known.id == channel.id; });
        channels.push_back(channel);
        WriteChannels(channels);
        answer.ok = true;
    }
    Answer(std::move(done), std::move(answer));
}

// Works whatever the service's outcome, and leaves notifications already scheduled on the channel
// in place.
void NotificationCentre::DeleteChannel(std::string_view channelId) {
    std::vector<NotificationChannel> channels = Channels();
    const size_t removed =
        std::erase_if(channels, [&](const NotificationChannel& known) { return known.id == channelId; });
    if (removed > 0) WriteChannels(channels);
}

std::optional<NotificationChannel> NotificationCentre::Channel(std::string_view channelId) const {
    for (NotificationChannel& channel : Channels()) {
        // Moves out of the temporary list that Channels returned; the stored record is not
        // affected.
        if (channel.id == channelId) return std::move(channel);
    }
    return std::nullopt;
}

void NotificationCentre::Schedule(LocalNotification notification, std::function<void(const NotificationAnswer&)> done) {
    NotificationAnswer answer;
    answer.errorReport = Refusal("Schedule");
    // The channel is looked up only once the service has accepted the request.
    if (answer.errorReport.empty() && !Channel(notification.channelId)) {
        answer.errorReport = "Schedule: no channel \"" + notification.channelId + "\" is registered";
    }
    if (answer.errorReport.empty()) {
        std::vector<LocalNotification> scheduled = Scheduled();
        int highest = 0;
        // The new id is one above the highest still stored: 1 and 4 give 5, and an empty list
        // gives 1. Numbering thus starts again after CancelAll, so an id is unique only among the
        // notifications currently scheduled.
        for (const LocalNotification& known : scheduled) highest = std::max(highest, known.id);
        notification.id = highest + 1;
        // Copied before the move below; any id the caller had set has been overwritten.
        answer.id = notification.id;
        scheduled.push_back(std::move(notification));
        WriteScheduled(scheduled);
        answer.ok = true;
    }
    Answer(std::move(done), std::move(answer));
}

void NotificationCentre::CancelAll() {
    // Only the schedule goes; registered channels stay.
    if (store_->HasKey(ScheduledKey)) store_->DeleteKey(ScheduledKey);
}

bool NotificationCentre::HasPermission() const {
    // Failure still counts as permitted, although requests are then refused.
    return ServiceSettingsOf(world_).notifications.outcome != ServiceOutcome::Unavailable;
}

void NotificationCentre::RequestPermission(std::function<void(bool granted)> done) {
    if (!done) return;
    // Decided at the time of asking, so a settings change during the delay does not alter the
    // answer.
    const bool granted = HasPermission();
    world_.MainThread().Post([done = std::move(done), granted] { done(granted); },
                             ServiceSettingsOf(world_).notifications.delaySeconds);
}

}  // namespace bellhop
