#pragma once
// The design-event analytics service's wrapper: one colon-separated text per
// event, optionally with a number. Optional: the analytics manager sends
// design events only where one exists.
#include <memory>
#include <string>

#include "core/Manager.h"
#include "platform/Services.h"
#include "platform/services/EventLogSink.h"

namespace bellhop {

class GameAnalyticsManager final : public Manager<GameAnalyticsManager>, public OptionalService {
public:
    GameAnalyticsManager();
    ~GameAnalyticsManager() override;

    // The service's start; a second call changes nothing.
    void Initialise();
    bool IsInitialised() const { return sink_ != nullptr && sink_->DesignEventsReady(); }

    void LogDesignEvent(const std::string& eventId);
    void LogDesignEvent(const std::string& eventId, double value);

    EventLogSink* Sink() const { return sink_.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<EventLogSink> sink_;
};

}  // namespace bellhop
