#pragma once
// The hotel map: the hotel drawn as one large scene object over the floor,
// built once per hotel scene from "Map/<mapName>", shown between levels with
// the pan and zoom camera and hidden, with the fixed in-level camera, while
// a level runs.
//
// Authored fields (component "MapManager"): cameraPanZoom (reference to the
// camera's pan and zoom controller), mapSize (world units of the map's
// picture; taps inside it stop at the map).
#include <string>
#include <string_view>

#include "core/Manager.h"
#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class CameraPanZoom;
class GameObject;

class MapManager final : public Manager<MapManager, IMapManager> {
public:
    static constexpr std::string_view ResourceFolder = "Map/";

    Handle<CameraPanZoom> cameraPanZoom;
    Vec2 mapSize{2560.0f, 1440.0f};

    void LoadMap(const std::string& mapName) override;
    void ShowMap(bool active) override;

    // The loaded map object; nullptr before LoadMap or when it could not be built.
    GameObject* Map() const { return map_.Get(); }

    static void DeclareFields(Fields<MapManager>& fields);

private:
    Handle<GameObject> map_;
};

}  // namespace bellhop
