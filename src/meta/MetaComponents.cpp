#include "meta/MetaComponents.h"

#include "meta/WorldMapHotelItem.h"
#include "meta/WorldMapView.h"
#include "platform/ComponentRegistry.h"

namespace bellhop {

void RegisterMetaComponents() {
    ComponentRegistry::Register<WorldMapView>("WorldMapView");
    ComponentRegistry::Register<WorldMapHotelItem>("WorldMapHotelItem");
}

}  // namespace bellhop
