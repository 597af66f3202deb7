#pragma once
// Pool calls written from the template's or the object's side:
// Spawn(coinBurst, parent), Recycle(object), GetSpawned(coinBurst).
#include <vector>

#include "core/ObjectPool.h"

namespace bellhop {

void CreatePool(const TemplateRef& source);
void CreatePool(const TemplateRef& source, int initialPoolSize);

GameObject* Spawn(const TemplateRef& source, GameObject* parent, Vec2 position, float rotation);
GameObject* Spawn(const TemplateRef& source, Vec2 position, float rotation);
GameObject* Spawn(const TemplateRef& source, GameObject* parent, Vec2 position);
GameObject* Spawn(const TemplateRef& source, Vec2 position);
GameObject* Spawn(const TemplateRef& source, GameObject* parent);
GameObject* Spawn(const TemplateRef& source);
template <typename T, typename... Placement>
T* Spawn(const TemplateRef& source, Placement... placement) {
    return ObjectPool::Spawn<T>(source, placement...);
}

void Recycle(GameObject* object);
void Recycle(Component* component);
void RecycleAll(const TemplateRef& source);

int CountPooled(const TemplateRef& source);
int CountSpawned(const TemplateRef& source);

std::vector<GameObject*>& GetSpawned(const TemplateRef& source, std::vector<GameObject*>& list, bool appendList);
std::vector<GameObject*>& GetSpawned(const TemplateRef& source, std::vector<GameObject*>& list);
std::vector<GameObject*> GetSpawned(const TemplateRef& source);
std::vector<GameObject*>& GetPooled(const TemplateRef& source, std::vector<GameObject*>& list, bool appendList);
std::vector<GameObject*>& GetPooled(const TemplateRef& source, std::vector<GameObject*>& list);
std::vector<GameObject*> GetPooled(const TemplateRef& source);

void DestroyPooled(const TemplateRef& source);
void DestroyAll(const TemplateRef& source);

}  // namespace bellhop
