#include "services/GameAnalyticsManager.h"

namespace bellhop {

GameAnalyticsManager::GameAnalyticsManager() = default;
GameAnalyticsManager::~GameAnalyticsManager() = default;

void GameAnalyticsManager::Awake() {
    Manager::Awake();
    if (IsRegistered()) sink_ = std::make_unique<EventLogSink>(GetWorld());
}

// Only a phone that asks about app tracking first would wait (for that answer, or for the
// network); the desktop game starts the service at once.
void GameAnalyticsManager::Start() { Initialise(); }

void GameAnalyticsManager::Initialise() {
    if (sink_ != nullptr) sink_->InitialiseDesignEvents();
}

void GameAnalyticsManager::LogDesignEvent(const std::string& eventId) {
    if (sink_ != nullptr) sink_->LogDesignEvent(eventId);
}

void GameAnalyticsManager::LogDesignEvent(const std::string& eventId, double value) {
    if (sink_ != nullptr) sink_->LogDesignEvent(eventId, value);
}

}  // namespace bellhop
