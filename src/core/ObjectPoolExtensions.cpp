/*
 * Turns free function calls into calls on a world's ObjectPool, so callers need not fetch the pool
 * themselves. Apart from Recycle, every function here first asks ObjectPool::In for the world's
 * pool and then hands its arguments to the matching member. No state is kept here: the instance
 * lists and the bookkeeping live in the pool. Since In makes a pool when it finds none, even a
 * count or a destroy call can add a pool object to the world.
 */
#include "core/ObjectPoolExtensions.h"

namespace bellhop {

void CreatePool(World& world, const TemplateRef& source) { ObjectPool::In(world).CreatePool(source, 0); }
void CreatePool(World& world, const TemplateRef& source, int initialPoolSize) {
    ObjectPool::In(world).CreatePool(source, initialPoolSize);
}

GameObject* Spawn(World& world, const TemplateRef& source, GameObject* parent, Vec2 position, float rotation) {
    return ObjectPool::In(world).Spawn(source, parent, position, rotation);
}
GameObject* Spawn(World& world, const TemplateRef& source, Vec2 position, float rotation) {
    return ObjectPool::In(world).Spawn(source, position, rotation);
}
GameObject* Spawn(World& world, const TemplateRef& source, GameObject* parent, Vec2 position) {
    return ObjectPool::In(world).Spawn(source, parent, position);
}
// The missing rotation is not filled in with zero: the matching member lets the template's own
// apply. For a template turned by 90, this call keeps 90, while the form that also takes a
// rotation, given 0.0f, would replace it with 0.
GameObject* Spawn(World& world, const TemplateRef& source, Vec2 position) {
    return ObjectPool::In(world).Spawn(source, position);
}
GameObject* Spawn(World& world, const TemplateRef& source, GameObject* parent) {
    return ObjectPool::In(world).Spawn(source, parent);
}
GameObject* Spawn(World& world, const TemplateRef& source) { return ObjectPool::In(world).Spawn(source); }

// No world is needed, because the static member finds the pool through the object's own world.
void Recycle(GameObject* object) { ObjectPool::Recycle(object); }
void Recycle(Component* component) { ObjectPool::Recycle(component); }
void RecycleAll(World& world, const TemplateRef& source) { ObjectPool::In(world).RecycleAll(source); }

int CountPooled(World& world, const TemplateRef& source) { return ObjectPool::In(world).CountPooled(source); }
int CountSpawned(World& world, const TemplateRef& source) { return ObjectPool::In(world).CountSpawned(source); }

std::vector<GameObject*>& GetSpawned(World& world, const TemplateRef& source, std::vector<GameObject*>& list,
                                     bool appendList) {
    return ObjectPool::In(world).GetSpawned(source, list, appendList);
}
// Passes appendList as false; only the four-argument form can ask for appending.
std::vector<GameObject*>& GetSpawned(World& world, const TemplateRef& source, std::vector<GameObject*>& list) {
    return ObjectPool::In(world).GetSpawned(source, list, false);
}
std::vector<GameObject*> GetSpawned(World& world, const TemplateRef& source) {
    return ObjectPool::In(world).GetSpawned(source);
}

std::vector<GameObject*>& GetPooled(World& world, const TemplateRef& source, std::vector<GameObject*>& list,
                                    bool appendList) {
    return ObjectPool::In(world).GetPooled(source, list, appendList);
}
std::vector<GameObject*>& GetPooled(World& world, const TemplateRef& source, std::vector<GameObject*>& list) {
    return ObjectPool::In(world).GetPooled(source, list, false);
}
std::vector<GameObject*> GetPooled(World& world, const TemplateRef& source) {
    return ObjectPool::In(world).GetPooled(source);
}

void DestroyPooled(World& world, const TemplateRef& source) { ObjectPool::In(world).DestroyPooled(source); }
void DestroyAll(World& world, const TemplateRef& source) { ObjectPool::In(world).DestroyAll(source); }

}  // namespace bellhop
