/*
 * Forwards named events to an event sink that exists only on the registered instance. Awake makes
 * the sink, Init configures it and opens the gate, and both log calls pass through that gate.
 */
#include "services/FirebaseAnalytics.h"

#include "services/InstallId.h"

namespace bellhop {

FirebaseAnalytics::FirebaseAnalytics() = default;
FirebaseAnalytics::~FirebaseAnalytics() = default;

void FirebaseAnalytics::Awake() {
    Manager::Awake();
    if (IsRegistered()) sink_ = std::make_unique<EventLogSink>(GetWorld());
}

void FirebaseAnalytics::Init() {
    // A repeated Init stops here, so collection, user id and session length are set once.
    if (sink_ == nullptr || isInit_) return;
    sink_->SetCollectionEnabled(true);
    sink_->SetUserProperty(std::string(SignUpMethodProperty), std::string(SignUpMethod));
    sink_->SetUserId(InstallId::Get());
    sink_->SetSessionTimeout(SessionTimeoutSeconds);
    isInit_ = true;
}

void FirebaseAnalytics::LogEvent(const std::string& name) { LogEventWithParameters(name, {}); }

void FirebaseAnalytics::LogEventWithParameters(const std::string& name, const EventLogSink::Parameters& parameters) {
    if (!isInit_ || sink_ == nullptr) return;
    sink_->LogNamedEvent(name, parameters);
}

}  // namespace bellhop
