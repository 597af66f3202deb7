/*
 * Shows or hides a list of map objects by the state of the Christmas flag, read anew whenever the
 * component is enabled or Apply is called. A change of the flag in between has no effect on the
 * objects until then.
 */
#include "meta/MapFeatureObjectActivator.h"

#include <nlohmann/json.hpp>

#include "economy/DataManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace bellhop {

void MapFeatureObjectActivator::MapObjectConfig::DeclareFields(Fields<MapObjectConfig>& fields) {
    fields.Ref("mapObject", &MapObjectConfig::mapObject)
        .Value("isActive", &MapObjectConfig::isActive)
        .Describe("shown while the feature is on");
}

void MapFeatureObjectActivator::DeclareFields(Fields<MapFeatureObjectActivator>& fields) {
    fields.Base<Component>()
        .Value("featureKey", &MapFeatureObjectActivator::featureKey)
        .Describe("the seasonal feature; empty: nothing changes")
        .Value("objectConfigs", &MapFeatureObjectActivator::objectConfigs);
}

void MapFeatureObjectActivator::OnEnable() { Apply(); }

void MapFeatureObjectActivator::Apply() {
    if (featureKey.empty()) return;
    const bool on = DataManager::IsChristmasEnable();
    for (const MapObjectConfig& config : objectConfigs) {
        // Comparing the two flags covers both seasons: with the feature on, isActive true shows
        // and false hides; with it off, false shows and true hides.
        if (GameObject* object = config.mapObject.Get()) object->SetActive(config.isActive == on);
    }
}

}  // namespace bellhop
