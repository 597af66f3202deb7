/*
 * Finds the object under a screen point, trying the interface before the world. Canvases are
 * searched from the last drawn to the first, and within one the final match of the walk is kept.
 * World hits gather the enabled colliders of active objects, test them against the point seen
 * through the main camera, and rank the overlapping ones by draw order, then by distance to their
 * centres.
 */
#include "platform/ui/Raycast.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Colliders.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfaceTree.h"

namespace bellhop {
namespace {

void CollectColliders(GameObject* object, std::vector<Collider2D*>& out) {
    // Returning here drops the whole subtree, so colliders below an inactive or dying object are
    // never tested.
    if (!object->ActiveSelf() || object->IsDestroyQueued()) return;
    for (Collider2D* collider : object->GetComponents<Collider2D>()) {
        if (collider->Enabled()) out.push_back(collider);
    }
    for (GameObject* child : object->Children()) CollectColliders(child, out);
}

// How high the collider's object draws: its own sprite, else its topmost drawn child.
std::optional<SortKey> DrawKeyOf(const GameObject& object) {
    std::optional<SortKey> best;
    for (Renderer* renderer : object.GetComponents<Renderer>()) {
        if (!renderer->Enabled()) continue;
        SortKey key = renderer->Key();
        // The highest key wins among several renderers, and on equal keys the first one found
        // stays.
        if (!best || *best < key) best = std::move(key);
    }
    if (best) return best;
    // Reached only when the object has no enabled renderer of its own, so children never outrank
    // its own sprite.
    for (Renderer* renderer : object.GetComponentsInChildren<Renderer>()) {
        if (!renderer->Enabled()) continue;
        SortKey key = renderer->Key();
        if (!best || *best < key) best = std::move(key);
    }
    return best;
}

}  // namespace

RaycastHit RaycastInterface(World& world, Vec2 screen) {
    std::vector<Canvas*> canvases = Canvas::InDrawOrder(world);
    RaycastHit hit;
    // The loop stops at the first canvas with a hit, so canvases drawn beneath it are not walked.
    for (auto it = canvases.rbegin(); it != canvases.rend() && !hit; ++it) {
        // Last drawn is topmost, so the last match of the walk wins.
        WalkInterface(**it, [&](const InterfaceElement& element) {
            // Neither visibility nor interactable is tested: a hidden mask graphic still catches
            // the pointer, and a disabled control still covers what lies behind it, with the flag
            // passed on in the hit.
            if (!element.graphic->raycastTarget || !element.blocksRaycasts) return;
            if (!element.hitRect.Contains(screen)) return;
            if (element.hitClip && !element.hitClip->Contains(screen)) return;
            hit.object = element.object;
            hit.interface = true;
            hit.interactable = element.interactable;
        });
    }
    if (hit) hit.worldPosition = Camera::MainView(world).ScreenToWorld(screen);
    return hit;
}

RaycastHit RaycastWorld(World& world, Vec2 screen) {
    Vec2 point = Camera::MainView(world).ScreenToWorld(screen);
    std::vector<Collider2D*> colliders;
    for (GameObject* root : world.RootObjects()) CollectColliders(root, colliders);

    Collider2D* best = nullptr;
    std::optional<SortKey> bestKey;
    float bestDistance = 0.0f;
    for (Collider2D* collider : colliders) {
        if (!collider->OverlapPoint(point)) continue;
        std::optional<SortKey> key = DrawKeyOf(*collider->Owner());
        float distance = Vec2::Distance(point, collider->WorldCenter());
        bool better = false;
        if (!best) {
            better = true;
        } else if (key && bestKey) {
            // Strictly higher keys replace the best, so equal ones keep the collider collected
            // earlier.
            better = *bestKey < *key;
        } else if (key || bestKey) {
            better = key.has_value();  // something drawn beats an invisible area
        } else {
            // With nothing drawn for either, the nearer centre wins: a collider at distance 1
            // replaces one at 3.
            better = distance < bestDistance;
        }
        if (better) {
            best = collider;
            // The key and distance must change together with the collider, since later candidates
            // are compared with all three.
            bestKey = std::move(key);
            bestDistance = distance;
        }
    }
    RaycastHit hit;
    if (best) {
        hit.object = best->Owner();
        hit.worldPosition = point;
    }
    return hit;
}

RaycastHit Raycast(World& world, Vec2 screen) {
    if (RaycastHit hit = RaycastInterface(world, screen)) return hit;
    return RaycastWorld(world, screen);
}

}  // namespace bellhop
