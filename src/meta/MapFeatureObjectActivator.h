#pragma once
// Seasonal dressing of a map: while its feature is on (today the Christmas
// flag of the save) each listed object shows when its isActive says so, and
// the others hide; while it is off, the other way round.
//
// Authored fields (component "MapFeatureObjectActivator"): featureKey (empty:
// nothing changes), objectConfigs [{mapObject (an object of the same file), isActive}].
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class GameObject;

class MapFeatureObjectActivator : public Component {
public:
    struct MapObjectConfig {
        Handle<GameObject> mapObject;
        bool isActive = true;  // shown while the feature is on

        static void DeclareFields(Fields<MapObjectConfig>& fields);
    };

    std::string featureKey;
    std::vector<MapObjectConfig> objectConfigs;

    void Apply();

    static void DeclareFields(Fields<MapFeatureObjectActivator>& fields);

protected:
    void OnEnable() override;
};

}  // namespace bellhop
