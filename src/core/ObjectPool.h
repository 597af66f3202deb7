#pragma once
// Reuses instances of short-lived templates (coin bursts, floating text...)
// instead of building and destroying them each time. One pool per world,
// reached through ObjectPool::In(world); instances waiting for reuse sit
// inactive under the pool's object.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class Template;
class World;

using TemplatePtr = std::shared_ptr<const Template>;

// A template given directly or by resource path (loaded from the pool's world).
struct TemplateRef {
    TemplateRef(TemplatePtr value) : ptr(std::move(value)) {}
    TemplateRef(std::string_view resourcePath) : path(resourcePath) {}
    TemplateRef(const std::string& resourcePath) : path(resourcePath) {}
    TemplateRef(const char* resourcePath) : path(resourcePath) {}

    TemplatePtr ptr;
    std::string path;
};

class ObjectPool : public Component {
public:
    enum class StartupPoolMode { OnAwake = 0, OnStart = 1, CallManually = 2 };

    struct StartupPool {
        int size = 0;
        TemplatePtr source;
        static void DeclareFields(Fields<StartupPool>& fields);
    };

    struct SpawnedEntry {
        Handle<GameObject> object;
        TemplatePtr source;
    };

    // Per template, the inactive instances ready for reuse, oldest first.
    std::map<TemplatePtr, std::vector<Handle<GameObject>>> pooledObjects;
    // Every live instance handed out, by object id, with its template.
    std::map<uint64_t, SpawnedEntry> spawnedObjects;
    StartupPoolMode startupPoolMode = StartupPoolMode::OnAwake;
    std::vector<StartupPool> startupPools;
    bool startupPoolsCreated = false;

    // The world's pool: the registered one, else one found in the world, else
    // a new "ObjectPool" object.
    static ObjectPool& In(World& world);

    void CreateStartupPools();
    // Makes the template's pool if it has none, with that many instances waiting.
    void CreatePool(const TemplateRef& source, int initialPoolSize = 0);

    // Position and rotation are local to the parent; left out, the template's own apply.
    GameObject* Spawn(const TemplateRef& source, GameObject* parent, Vec2 position, float rotation);
    GameObject* Spawn(const TemplateRef& source, Vec2 position, float rotation);
    GameObject* Spawn(const TemplateRef& source, GameObject* parent, Vec2 position);
    GameObject* Spawn(const TemplateRef& source, Vec2 position);
    GameObject* Spawn(const TemplateRef& source, GameObject* parent);
    GameObject* Spawn(const TemplateRef& source);
    // The same, answering the instance's component of type T.
    template <typename T, typename... Placement>
    T* Spawn(const TemplateRef& source, Placement... placement) {
        GameObject* object = Spawn(source, placement...);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Back to its world's pool; an object the pool never handed out is destroyed.
    static void Recycle(GameObject* object);
    static void Recycle(Component* component);
    void RecycleAll();
    void RecycleAll(const TemplateRef& source);

    // Whether the object's world's pool handed it out.
    static bool IsSpawned(const GameObject* object);
    int CountPooled(const TemplateRef& source);
    int CountSpawned(const TemplateRef& source);
    int CountAllPooled();
    std::vector<GameObject*>& GetPooled(const TemplateRef& source, std::vector<GameObject*>& list, bool appendList);
    std::vector<GameObject*> GetPooled(const TemplateRef& source);
    std::vector<GameObject*>& GetSpawned(const TemplateRef& source, std::vector<GameObject*>& list, bool appendList);
    std::vector<GameObject*> GetSpawned(const TemplateRef& source);
    void DestroyPooled(const TemplateRef& source);
    void DestroyAll(const TemplateRef& source);

    static void DeclareFields(Fields<ObjectPool>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildStartupPools();
    void BuildPool(const TemplatePtr& source, int initialPoolSize);
    GameObject* SpawnNow(const TemplatePtr& source, GameObject* parent, std::optional<Vec2> position,
                         std::optional<float> rotation);
    void RecycleNow(GameObject* object);
    void RecycleWhere(const TemplatePtr* only);
    // Builds an instance that stays inactive until spawned, so its hooks see its final place.
    GameObject* MakeInstance(const TemplatePtr& source, GameObject* parent);
    std::vector<Handle<GameObject>>* PoolOf(const TemplatePtr& source);
    TemplatePtr Resolve(const TemplateRef& source);

    struct Placement {
        Vec2 position;
        float rotation = 0.0f;
    };
    std::map<TemplatePtr, TemplatePtr> inactiveVariants_;
    std::map<TemplatePtr, Placement> templatePlacement_;
};

}  // namespace bellhop
