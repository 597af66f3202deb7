#include "services/ServicesComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/InputReplay.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseAnalytics.h"
#include "services/GameAnalyticsManager.h"
#include "services/InstallId.h"
#include "services/LocalNotificationManager.h"
#include "services/PlayfabManager.h"

namespace bellhop {

void RegisterServicesComponents() {
    ComponentRegistry::Register<AnalyticsManager>("AnalyticsManager");
    ComponentRegistry::Register<FirebaseAnalytics>("FirebaseAnalytics");
    ComponentRegistry::Register<GameAnalyticsManager>("GameAnalyticsManager");
    ComponentRegistry::Register<PlayfabManager>("PlayfabManager");
    ComponentRegistry::Register<LocalNotificationManager>("LocalNotificationManager");
    // The install id is the cloud account's key; a shared recording must not hand it on.
    KeepOutOfRecordings(InstallId::Key);
}

}  // namespace bellhop
