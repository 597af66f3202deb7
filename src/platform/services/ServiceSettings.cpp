/*
 * Turns the "services" JSON object into a ServiceSettings, starting from the defaults and
 * replacing what the object supplies in a usable form. On a world's first request the file's text
 * is loaded and parsed, the object is handed to Read, and the result is stored in a slot belonging
 * to that world. Later requests return a reference to the same stored settings, so changes made
 * through it last. Reports carry the source and a JSON pointer, which is why both are passed down
 * to the helpers.
 */
#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/Resources.h"
#include "platform/SafeJson.h"
#include "platform/World.h"

namespace bellhop {
namespace {

// A missing key gives the fallback silently; a non-number or a negative number gives it with a
// report. Zero is accepted.
double NumberMember(const nlohmann::json& object, std::string_view key, double fallback, JsonPlace place) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number() && it->get<double>() >= 0.0) return it->get<double>();
    ReportWrongType({place.source, JsonPointer(place.pointer, key)}, "a number not below 0", it->type_name());
    return fallback;
}

ServiceBehaviour ReadBehaviour(const nlohmann::json& services, std::string_view key, ServiceBehaviour behaviour,
                               std::string_view source) {
    auto it = services.find(key);
    if (it == services.end()) return behaviour;
    const std::string pointer = JsonPointer("/services", key);
    if (!it->is_object()) {
        ReportWrongType({source, pointer}, "an object", it->type_name());
        return behaviour;
    }
    behaviour.delaySeconds = NumberMember(*it, "delaySeconds", behaviour.delaySeconds, {source, pointer});
    // The default outcome is passed as its name, so an absent member goes through the same lookup
    // below and comes back as the same value.
    const std::string outcome =
        StringMember(*it, "outcome", std::string(EnumName(behaviour.outcome)), {source, pointer});
    if (auto known = EnumFromName<ServiceOutcome>(outcome)) {
        behaviour.outcome = *known;
    } else {
        // An unknown name leaves the outcome as it was, while a delay read above still applies.
        ReportWrongType({source, JsonPointer(pointer, "outcome")}, "Success, Failure, Unavailable or Offline",
                        "\"" + outcome + "\"");
    }
    return behaviour;
}

// The flag is separate because settings made only of defaults are a valid result and can't show
// whether the file was tried.
struct ServiceSettingsSlot {
    bool read = false;
    ServiceSettings settings;
};

}  // namespace

ServiceSettings ServiceSettings::Read(const nlohmann::json& services, std::string_view source) {
    ServiceSettings settings;
    if (!services.is_object()) {
        // Null is what ServiceSettingsOf passes when it found no "services" object, so it yields
        // the defaults without a report.
        if (!services.is_null()) ReportWrongType({source, "/services"}, "an object", services.type_name());
        return settings;
    }
    const JsonPlace place{source, "/services"};
    // Each current field value serves as its own fallback. The folder is not read from JSON and
    // stays empty until it is set on the returned settings.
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
    settings.dependencies = ReadBehaviour(services, "dependencies", settings.dependencies, source);
    settings.remoteConfig = ReadBehaviour(services, "remoteConfig", settings.remoteConfig, source);
    settings.crashlytics = ReadBehaviour(services, "crashlytics", settings.crashlytics, source);
    settings.messaging = ReadBehaviour(services, "messaging", settings.messaging, source);
    settings.analytics = ReadBehaviour(services, "analytics", settings.analytics, source);
    settings.cloud = ReadBehaviour(services, "cloud", settings.cloud, source);
    settings.notifications = ReadBehaviour(services, "notifications", settings.notifications, source);
    // The "cloud" object holds the title id beside the behaviour members, so it is looked up a
    // second time. A wrong type was already reported by ReadBehaviour and is passed over quietly
    // here.
    if (auto cloud = services.find("cloud"); cloud != services.end() && cloud->is_object()) {
        settings.cloudTitleId = StringMember(*cloud, "titleId", "", {source, "/services/cloud"});
    }
    return settings;
}

ServiceSettings& ServiceSettingsOf(World& world) {
    ServiceSettingsSlot& slot = world.WorldLocal<ServiceSettingsSlot>();
    if (!slot.read) {
        // Set before loading, so the file is tried once per world; if it is missing, later calls
        // return the defaults without looking again.
        slot.read = true;
        // Starts as JSON null and stays so when the text is missing, is not an object or has no
        // "services" member.
        nlohmann::json services;
        // This path only names the file in reports; the text itself comes through LoadText.
        const std::filesystem::path file = world.GetResources().Root() / "settings.json";
        if (auto text = world.GetResources().LoadText("settings", ".json")) {
            nlohmann::json parsed = ParseJson(*text, file.string());
            if (parsed.is_object()) {
                if (auto it = parsed.find("services"); it != parsed.end()) services = *it;
            }
        }
        slot.settings = ServiceSettings::Read(services, file.string());
    }
    return slot.settings;
}

}  // namespace bellhop
