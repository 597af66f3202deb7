#pragma once
// Pointer hit-tests: the interface first (topmost drawn element wins), then
// world colliders through the main camera.
#include "platform/Math.h"

namespace bellhop {

class GameObject;
class World;

struct RaycastHit {
    GameObject* object = nullptr;
    bool interface = false;    // an interface element, not a world collider
    bool interactable = true;  // false under a non-interactable canvas group
    Vec2 worldPosition;

    explicit operator bool() const { return object != nullptr; }
};

RaycastHit RaycastInterface(World& world, Vec2 screenPosition);
RaycastHit RaycastWorld(World& world, Vec2 screenPosition);
// The interface hit if any, else the world hit.
RaycastHit Raycast(World& world, Vec2 screenPosition);

}  // namespace bellhop
