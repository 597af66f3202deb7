#pragma once
// The named-event analytics service's wrapper: nothing is sent until Init,
// and what is logged before it is dropped, not kept for later. The start-up
// sequence calls Init once the remote services are up.
#include <memory>
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "interfaces/Services.h"
#include "platform/services/EventLogSink.h"

namespace bellhop {

class FirebaseAnalytics final : public Manager<FirebaseAnalytics, IAnalyticsStart> {
public:
    static constexpr double SessionTimeoutSeconds = 5 * 60;
    static constexpr std::string_view SignUpMethodProperty = "sign_up_method";
    static constexpr std::string_view SignUpMethod = "Guest";

    FirebaseAnalytics();
    ~FirebaseAnalytics() override;

    // Collection on, sign-up method "Guest", the install id as user id, a 5-minute session.
    void Init() override;
    bool IsInit() const override { return isInit_; }

    void LogEvent(const std::string& name);
    // The parameters in the order given.
    void LogEventWithParameters(const std::string& name, const EventLogSink::Parameters& parameters);

    // Absent on a rejected duplicate.
    EventLogSink* Sink() const { return sink_.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<EventLogSink> sink_;
    bool isInit_ = false;
};

}  // namespace bellhop
