/*
 * Builds a RemoteSettings from the "services" object of settings.json and keeps one per world.
 * RemoteSettingsOf loads and parses the file on a world's first call, then Read goes through the
 * members and passes the nested answers to ReadAnswer. Each member's current value serves as its
 * own fallback, so a default stands wherever the file gives nothing usable. Later calls return the
 * same stored object by reference, so a change made through it is seen by later callers on that
 * world.
 */
#include "platform/remote/RemoteSettings.h"

#include <nlohmann/json.hpp>

#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/World.h"

namespace bellhop {
namespace {

double NumberMember(const nlohmann::json& object, std::string_view key, double fallback, JsonPlace place) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Zero passes, while -1 is reported and gives the fallback. The range test comes after
    // is_number because get<double> on a string would throw.
    if (it->is_number() && it->get<double>() >= 0.0) return it->get<double>();
    ReportWrongType({place.source, JsonPointer(place.pointer, key)}, "a number not below 0", it->type_name());
    return fallback;
}

RemoteAnswer ReadAnswer(const nlohmann::json& services, std::string_view key, RemoteAnswer answer,
                        std::string_view source) {
    auto it = services.find(key);
    if (it == services.end()) return answer;
    const std::string pointer = JsonPointer("/services", key);
    if (!it->is_object()) {
        ReportWrongType({source, pointer}, "an object", it->type_name());
        return answer;
    }
    answer.delaySeconds = NumberMember(*it, "delaySeconds", answer.delaySeconds, {source, pointer});
    // The current outcome goes in by name as the fallback, so an absent one parses back to the
    // value already held. An unknown name is logged and changes nothing, but the delay read above
    // is kept.
    const std::string outcome = StringMember(*it, "outcome", std::string(EnumName(answer.outcome)), {source, pointer});
    if (auto known = EnumFromName<RemoteOutcome>(outcome)) {
        answer.outcome = *known;
    } else {
        ReportWrongType({source, JsonPointer(pointer, "outcome")}, "Success, Failure, Unavailable or Offline",
                        "\"" + outcome + "\"");
    }
    return answer;
}

struct RemoteSettingsSlot {
    bool read = false;
    RemoteSettings settings;
};

}  // namespace

RemoteSettings RemoteSettings::Read(const nlohmann::json& services, std::string_view source) {
    RemoteSettings settings;
    if (!services.is_object()) {
        // Null means there was nothing to read, so the defaults come back without a log line.
        if (!services.is_null()) ReportWrongType({source, "/services"}, "an object", services.type_name());
        return settings;
    }
    const JsonPlace place{source, "/services"};
    settings.netCheckURL = StringMember(services, "netCheckURL", settings.netCheckURL, place);
    settings.internetCheckingInterval =
        NumberMember(services, "internetCheckingInterval", settings.internetCheckingInterval, place);
    settings.netCheckTimeoutSeconds =
        NumberMember(services, "netCheckTimeoutSeconds", settings.netCheckTimeoutSeconds, place);
    settings.offline = BoolMember(services, "offline", settings.offline, place);
    settings.privacyPolicyURL = StringMember(services, "privacyPolicyURL", settings.privacyPolicyURL, place);
    settings.storePageURL = StringMember(services, "storePageURL", settings.storePageURL, place);
    settings.supportMail = StringMember(services, "supportMail", settings.supportMail, place);
    settings.supportSubject = StringMember(services, "supportSubject", settings.supportSubject, place);
    settings.dependencies = ReadAnswer(services, "dependencies", settings.dependencies, source);
    settings.remoteConfig = ReadAnswer(services, "remoteConfig", settings.remoteConfig, source);
    settings.crashlytics = ReadAnswer(services, "crashlytics", settings.crashlytics, source);
    settings.messaging = ReadAnswer(services, "messaging", settings.messaging, source);
    return settings;
}

RemoteSettings& RemoteSettingsOf(World& world) {
    RemoteSettingsSlot& slot = world.WorldLocal<RemoteSettingsSlot>();
    if (!slot.read) {
        // Set before loading, so a missing file is not tried again on the next call.
        slot.read = true;
        const std::filesystem::path folder = slot.settings.folder;
        nlohmann::json services;
        const std::filesystem::path file = world.GetResources().Root() / "settings.json";
        if (auto text = world.GetResources().LoadText("settings", ".json")) {
            nlohmann::json parsed = ParseJson(*text, file.string());
            if (parsed.is_object()) {
                // Copied out because parsed ends with this block. Without a file, a root object or
                // this member, services stays null and Read gives plain defaults.
                if (auto it = parsed.find("services"); it != parsed.end()) services = *it;
            }
        }
        slot.settings = RemoteSettings::Read(services, file.string());
        slot.settings.folder = folder;
    }
    return slot.settings;
}

}  // namespace bellhop
