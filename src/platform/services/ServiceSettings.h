#pragma once
// How the local stand-ins of the outside services behave: where they keep
// their files, how long each takes to answer and how it answers. Read from the
// "services" object of settings.json at start; tests set them on the world
// (ServiceSettingsOf) before or between requests, and every stand-in reads
// them afresh at each request.
#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/EnumNames.h"

namespace bellhop {

class World;

enum class ServiceOutcome { Success, Failure, Unavailable, Offline };

template <>
struct EnumNames<ServiceOutcome> {
    static constexpr std::array<std::string_view, 4> names{"Success", "Failure", "Unavailable", "Offline"};
};

struct ServiceBehaviour {
    double delaySeconds = 0.0;  // real time before the answer
    ServiceOutcome outcome = ServiceOutcome::Success;
};

struct ServiceSettings {
    // The save folder; empty: nothing goes to disk (tests, replays on a copy of the save).
    std::filesystem::path folder;
    ServiceBehaviour analytics;
    ServiceBehaviour cloud;
    ServiceBehaviour notifications;
    // The game's account space in the cloud store.
    std::string cloudTitleId;

    // `services` is the settings file's "services" object; what is absent keeps its default and
    // what has the wrong type is logged (naming `source`) and keeps it too.
    static ServiceSettings Read(const nlohmann::json& services, std::string_view source);
};

// The settings every stand-in of this world reads.
ServiceSettings& ServiceSettingsOf(World& world);

}  // namespace bellhop
