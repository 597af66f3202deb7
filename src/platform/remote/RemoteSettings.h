#pragma once
// The outside addresses of the game and how the local stand-ins of its remote
// services behave (how long each takes to answer, and how it answers), read
// from the "services" object of settings.json the first time a world asks.
// Tests change them on the world before the services start.
#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/EnumNames.h"

namespace bellhop {

class World;

enum class RemoteOutcome { Success, Failure, Unavailable, Offline };

template <>
struct EnumNames<RemoteOutcome> {
    static constexpr std::array<std::string_view, 4> names{"Success", "Failure", "Unavailable", "Offline"};
};

struct RemoteAnswer {
    double delaySeconds = 0.1;  // real time before the answer
    RemoteOutcome outcome = RemoteOutcome::Success;
};

struct RemoteSettings {
    // Where the stand-ins keep their files (the save folder); empty: nothing goes to disk.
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

    // The remote services' stand-ins: the dependency check (Unavailable: reported
    // unavailable; Failure: the check cannot start), remote configuration's fetch,
    // the crash reporter and messaging.
    RemoteAnswer dependencies;
    RemoteAnswer remoteConfig;
    RemoteAnswer crashlytics;
    RemoteAnswer messaging;

    // `services` is the settings file's "services" object; what is absent keeps its default and
    // what has the wrong type is logged (naming `source`) and keeps it too.
    static RemoteSettings Read(const nlohmann::json& services, std::string_view source);
};

// The settings of this world; read from its data folder's settings.json on first use.
RemoteSettings& RemoteSettingsOf(World& world);

}  // namespace bellhop
