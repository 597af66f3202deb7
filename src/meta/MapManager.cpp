/*
 * Builds the hotel's map object from a resource and switches between the map and the running
 * level. LoadMap must come before ShowMap for there to be an object to switch; without one,
 * ShowMap still recycles the pool and sets the camera.
 */
#include "meta/MapManager.h"

#include <nlohmann/json.hpp>

#include "core/ObjectPool.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Colliders.h"
#include "presentation/CameraPanZoom.h"

namespace bellhop {

void MapManager::DeclareFields(Fields<MapManager>& fields) {
    fields.Base<Component>()
        .Ref("cameraPanZoom", &MapManager::cameraPanZoom)
        .Describe("the camera's pan and zoom over the map")
        .Value("mapSize", &MapManager::mapSize)
        .Describe("world units of the map's picture; a tap inside it stops at the map");
}

void MapManager::LoadMap(const std::string& mapName) {
    if (GameObject* old = map_.Get()) old->Destroy();
    // Cleared before the build, so a failed load leaves Map() at nullptr and not at the map just
    // destroyed.
    map_.Reset();
    const std::string path = std::string(ResourceFolder) + mapName;
    GameObject* made = GetWorld().Instantiate(path, Owner());
    if (made == nullptr) {
        Log::Warning("MapManager: no map at ", path);
        return;
    }
    made->transform.localPosition = {0.0f, 0.0f};
    made->transform.localRotation = 0.0f;
    // The map lies over the floor: a tap on it must stop there, never reach a station behind.
    if (made->GetComponent<Collider2D>() == nullptr) made->AddComponent<BoxCollider2D>()->size = mapSize;
    map_.Reset(made);
}

void MapManager::ShowMap(bool active) {
    // Pooled objects go back on both switches, to the map and to the level, so none left out from
    // one side stays visible on the other.
    ObjectPool::In(GetWorld()).RecycleAll();
    if (CameraPanZoom* camera = cameraPanZoom.Get()) {
        // Enabled first: the map camera's switch waits on the component.
        camera->SetEnabled(active);
        if (active) {
            camera->SetMapCamera();
        } else {
            camera->SetInGameCamera();
        }
    }
    if (GameObject* shown = map_.Get()) shown->SetActive(active);
}

}  // namespace bellhop
