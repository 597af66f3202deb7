#pragma once
// The outside addresses of the game and how the local stand-ins of the
// outside services behave: where they keep their files, how long each takes
// to answer and how it answers. Read from the "services" object of the data
// folder's settings.json the first time a world asks; tests change them on the
// world before or between requests, and every stand-in reads them afresh.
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
    // Where the stand-ins keep their files (the save folder); empty: nothing goes to disk
    // (tests, replays on a copy of the save).
    std::filesystem::path folder;

    // The connectivity probe: a HEAD to this address, every interval seconds, and never
    // while offline (then every check answers "no connection").
    std::string netCheckURL = "https://www.google.com/";
    double internetCheckingInterval = 30.0;
    double netCheckTimeoutSeconds = 5.0;
    bool offline = false;

    // Pages and the mailbox the screens open.
    std::string privacyPolicyURL;
    std::string storePageURL;
    std::string supportMail;  // an address; the mail is "mailto:" + it + "?subject=" + the subject
    std::string supportSubject = "Query";

    // The start-up's stand-ins: the dependency check (Unavailable: reported unavailable;
    // Failure: the check cannot start), remote configuration's fetch, the crash reporter
    // and messaging.
    ServiceBehaviour dependencies{0.1};
    ServiceBehaviour remoteConfig{0.1};
    ServiceBehaviour crashlytics{0.1};
    ServiceBehaviour messaging{0.1};

    // Analytics, the cloud store and notifications.
    ServiceBehaviour analytics;
    ServiceBehaviour cloud;
    ServiceBehaviour notifications;
    // The game's account space in the cloud store.
    std::string cloudTitleId;

    // `services` is the settings file's "services" object; what is absent keeps its default and
    // what has the wrong type is logged (naming `source`) and keeps it too.
    static ServiceSettings Read(const nlohmann::json& services, std::string_view source);
};

// The settings of this world; read from its data folder's settings.json on first use.
ServiceSettings& ServiceSettingsOf(World& world);

}  // namespace bellhop
