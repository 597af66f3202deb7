#include "core/ObjectPoolExtensions.h"

namespace bellhop {

void CreatePool(const TemplateRef& source) { ObjectPool::CreatePool(source, 0); }
void CreatePool(const TemplateRef& source, int initialPoolSize) { ObjectPool::CreatePool(source, initialPoolSize); }

GameObject* Spawn(const TemplateRef& source, GameObject* parent, Vec2 position, float rotation) {
    return ObjectPool::Spawn(source, parent, position, rotation);
}
GameObject* Spawn(const TemplateRef& source, Vec2 position, float rotation) {
    return ObjectPool::Spawn(source, position, rotation);
}
GameObject* Spawn(const TemplateRef& source, GameObject* parent, Vec2 position) {
    return ObjectPool::Spawn(source, parent, position);
}
GameObject* Spawn(const TemplateRef& source, Vec2 position) { return ObjectPool::Spawn(source, position); }
GameObject* Spawn(const TemplateRef& source, GameObject* parent) { return ObjectPool::Spawn(source, parent); }
GameObject* Spawn(const TemplateRef& source) { return ObjectPool::Spawn(source); }

void Recycle(GameObject* object) { ObjectPool::Recycle(object); }
void Recycle(Component* component) { ObjectPool::Recycle(component); }
void RecycleAll(const TemplateRef& source) { ObjectPool::RecycleAll(source); }

int CountPooled(const TemplateRef& source) { return ObjectPool::CountPooled(source); }
int CountSpawned(const TemplateRef& source) { return ObjectPool::CountSpawned(source); }

std::vector<GameObject*>& GetSpawned(const TemplateRef& source, std::vector<GameObject*>& list, bool appendList) {
    return ObjectPool::GetSpawned(source, list, appendList);
}
std::vector<GameObject*>& GetSpawned(const TemplateRef& source, std::vector<GameObject*>& list) {
    return ObjectPool::GetSpawned(source, list, false);
}
std::vector<GameObject*> GetSpawned(const TemplateRef& source) { return ObjectPool::GetSpawned(source); }

std::vector<GameObject*>& GetPooled(const TemplateRef& source, std::vector<GameObject*>& list, bool appendList) {
    return ObjectPool::GetPooled(source, list, appendList);
}
std::vector<GameObject*>& GetPooled(const TemplateRef& source, std::vector<GameObject*>& list) {
    return ObjectPool::GetPooled(source, list, false);
}
std::vector<GameObject*> GetPooled(const TemplateRef& source) { return ObjectPool::GetPooled(source); }

void DestroyPooled(const TemplateRef& source) { ObjectPool::DestroyPooled(source); }
void DestroyAll(const TemplateRef& source) { ObjectPool::DestroyAll(source); }

}  // namespace bellhop
