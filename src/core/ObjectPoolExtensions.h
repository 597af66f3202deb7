/*
 * Lets code that holds a world and a template, or just a spawned object, use the pool through free
 * functions. A TemplateRef parameter takes a loaded template or a resource path through its
 * implicit constructors. The typed Spawn has its body here because callers instantiate it for
 * their own component types.
 */
#pragma once
// Pool calls written from the template's or the object's side, on the
// world's pool: Spawn(world, coinBurst, parent), Recycle(object), GetSpawned(world, coinBurst).
#include <vector>

#include "core/ObjectPool.h"

namespace bellhop {

void CreatePool(World& world, const TemplateRef& source);
void CreatePool(World& world, const TemplateRef& source, int initialPoolSize);

GameObject* Spawn(World& world, const TemplateRef& source, GameObject* parent, Vec2 position, float rotation);
GameObject* Spawn(World& world, const TemplateRef& source, Vec2 position, float rotation);
GameObject* Spawn(World& world, const TemplateRef& source, GameObject* parent, Vec2 position);
GameObject* Spawn(World& world, const TemplateRef& source, Vec2 position);
GameObject* Spawn(World& world, const TemplateRef& source, GameObject* parent);
GameObject* Spawn(World& world, const TemplateRef& source);
// The caller has to name T, since no argument reveals it, and the placement must fit one of the
// pool's Spawn forms: a parent and a position make the pack a GameObject* and a Vec2. A null
// result can also mean that the instance was spawned but has no T.
template <typename T, typename... Placement>
T* Spawn(World& world, const TemplateRef& source, Placement... placement) {
    return ObjectPool::In(world).Spawn<T>(source, placement...);
}

// A bare nullptr does not compile here, as it fits both overloads equally.
void Recycle(GameObject* object);
void Recycle(Component* component);
void RecycleAll(World& world, const TemplateRef& source);

int CountPooled(World& world, const TemplateRef& source);
int CountSpawned(World& world, const TemplateRef& source);

std::vector<GameObject*>& GetSpawned(World& world, const TemplateRef& source, std::vector<GameObject*>& list,
                                     bool appendList);
std::vector<GameObject*>& GetSpawned(World& world, const TemplateRef& source, std::vector<GameObject*>& list);
// The list is a snapshot of raw pointers, while the pool itself keeps handles.
std::vector<GameObject*> GetSpawned(World& world, const TemplateRef& source);
std::vector<GameObject*>& GetPooled(World& world, const TemplateRef& source, std::vector<GameObject*>& list,
                                    bool appendList);
std::vector<GameObject*>& GetPooled(World& world, const TemplateRef& source, std::vector<GameObject*>& list);
std::vector<GameObject*> GetPooled(World& world, const TemplateRef& source);

void DestroyPooled(World& world, const TemplateRef& source);
void DestroyAll(World& world, const TemplateRef& source);

}  // namespace bellhop
