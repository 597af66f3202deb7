#include "platform/services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/SafeJson.h"
#include "platform/World.h"

namespace bellhop {
namespace {

ServiceBehaviour ReadBehaviour(const nlohmann::json& services, std::string_view key, std::string_view source) {
    ServiceBehaviour behaviour;
    auto it = services.find(key);
    if (it == services.end()) return behaviour;
    const std::string pointer = JsonPointer("/services", key);
    if (!it->is_object()) {
        ReportWrongType({source, pointer}, "an object", it->type_name());
        return behaviour;
    }
    if (auto delay = it->find("delaySeconds"); delay != it->end()) {
        if (delay->is_number() && delay->get<double>() >= 0.0) {
            behaviour.delaySeconds = delay->get<double>();
        } else {
            ReportWrongType({source, JsonPointer(pointer, "delaySeconds")}, "seconds from 0", delay->type_name());
        }
    }
    const std::string outcome =
        StringMember(*it, "outcome", std::string(EnumName(behaviour.outcome)), {source, pointer});
    if (auto known = EnumFromName<ServiceOutcome>(outcome)) {
        behaviour.outcome = *known;
    } else {
        ReportWrongType({source, JsonPointer(pointer, "outcome")}, "Success, Failure, Unavailable or Offline",
                        "\"" + outcome + "\"");
    }
    return behaviour;
}

}  // namespace

ServiceSettings ServiceSettings::Read(const nlohmann::json& services, std::string_view source) {
    ServiceSettings settings;
    if (services.is_null()) return settings;
    if (!services.is_object()) {
        ReportWrongType({source, "/services"}, "an object", services.type_name());
        return settings;
    }
    settings.analytics = ReadBehaviour(services, "analytics", source);
    settings.cloud = ReadBehaviour(services, "cloud", source);
    settings.notifications = ReadBehaviour(services, "notifications", source);
    if (auto cloud = services.find("cloud"); cloud != services.end() && cloud->is_object()) {
        settings.cloudTitleId = StringMember(*cloud, "titleId", "", {source, "/services/cloud"});
    }
    return settings;
}

ServiceSettings& ServiceSettingsOf(World& world) { return world.WorldLocal<ServiceSettings>(); }

}  // namespace bellhop
