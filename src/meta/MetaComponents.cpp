#include "meta/MetaComponents.h"

#include "meta/GemsConvertView.h"
#include "meta/MapFeatureObjectActivator.h"
#include "meta/MapManager.h"
#include "meta/MapView.h"
#include "meta/ObjectUnLocker.h"
#include "meta/UpgradeTimerItem.h"
#include "meta/WorldMapHotelItem.h"
#include "meta/WorldMapView.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterMetaComponents() {
    ComponentRegistry::Register<MapManager>("MapManager");
    ComponentRegistry::Register<MapView>("MapView");
    ComponentRegistry::Register<UpgradeTimerItem>("UpgradeTimerItem");
    ComponentRegistry::Register<ObjectUnLocker>("ObjectUnLocker");
    ComponentRegistry::Register<GemsConvertView>("GemsConvertView");
    ComponentRegistry::Register<MapFeatureObjectActivator>("MapFeatureObjectActivator");
    ComponentRegistry::Register<WorldMapView>("WorldMapView");
    ComponentRegistry::Register<WorldMapHotelItem>("WorldMapHotelItem");
}

}  // namespace bellhop
