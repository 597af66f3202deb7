/*
 * Reuses instances of templates instead of creating and destroying them each time. Building a pool
 * makes inactive instances under the pool's own object; spawning takes the first waiting one or
 * makes another, places it and activates it; recycling switches it off and returns it to its
 * template's list. Waiting objects are kept in pooledObjects by template, handed-out ones in
 * spawnedObjects by object id. Only templates that have a pool are tracked, so an instance of any
 * other template is destroyed when recycled.
 */
#include "core/ObjectPool.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {
namespace {
// The world's registered pool.
struct PoolSlot {
    // Kept per world, so In normally finds the pool without a search.
    Handle<ObjectPool> pool;
};

// An object queued for destruction can still be reached, but must be neither handed out nor kept.
bool Alive(const GameObject* object) { return object && !object->IsDestroyQueued(); }

// A rejected value is reported through reading and leaves out unchanged.
bool ReadMode(const nlohmann::json& value, ObjectPool::StartupPoolMode& out, FieldReading& reading) {
    using Mode = ObjectPool::StartupPoolMode;
    if (value.is_number_integer()) {
        int mode = value.get<int>();
        if (mode >= 0 && mode <= 2) {
            out = static_cast<Mode>(mode);
            return true;
        }
    } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "OnAwake" || name == "Awake" || name == "OnStart" || name == "Start" || name == "CallManually") {
            // Both Start spellings share the suffix; whatever is left at that point is one of the
            // two Awake spellings.
            out = name == "CallManually" ? Mode::CallManually : name.ends_with("Start") ? Mode::OnStart : Mode::OnAwake;
            return true;
        }
    }
    reading.Bad("is not a known mode (OnAwake, OnStart, CallManually)");
    return false;
}
}  // namespace

// Tries the registered pool, then one found in the world, then creates one, so callers need not
// test for a missing pool. A pool whose object is queued for destruction is passed over.
ObjectPool& ObjectPool::In(World& world) {
    Handle<ObjectPool>& registered = world.WorldLocal<PoolSlot>().pool;
    if (ObjectPool* pool = registered.Get(); pool && Alive(pool->Owner())) return *pool;
    if (ObjectPool* found = world.FindObjectOfType<ObjectPool>(); found && Alive(found->Owner())) {
        registered.Reset(found);
        return *found;
    }
    // Awake runs inside AddComponent and registers the new pool.
    return *world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
}

TemplatePtr ObjectPool::Resolve(const TemplateRef& source) {
    // A template already held wins over the path. With neither, the result is empty, which the
    // callers treat as having no template.
    if (source.ptr || source.path.empty()) return source.ptr;
    return GetWorld().GetResources().LoadTemplate(source.path);
}

void ObjectPool::Awake() {
    // The latest pool to wake takes over the registration. This comes before building, so a lookup
    // made while the startup instances are created finds this pool.
    GetWorld().WorldLocal<PoolSlot>().pool.Reset(this);
    if (startupPoolMode == StartupPoolMode::OnAwake) BuildStartupPools();
}

void ObjectPool::Start() {
    if (startupPoolMode == StartupPoolMode::OnStart) BuildStartupPools();
}

void ObjectPool::OnDestroy() {
    Handle<ObjectPool>& registered = GetWorld().WorldLocal<PoolSlot>().pool;
    // A pool that has been replaced must not clear its successor's registration.
    if (registered.Get() == this) registered.Reset();
}

void ObjectPool::StartupPool::DeclareFields(Fields<StartupPool>& fields) {
    fields.Value("size", &StartupPool::size).Value("template", &StartupPool::source);
}

void ObjectPool::DeclareFields(Fields<ObjectPool>& fields) {
    fields.Base<Component>()
        .Custom("startupPoolMode", &ObjectPool::startupPoolMode, ReadMode,
                "OnAwake (or Awake), OnStart (or Start), CallManually, or 0..2",
                [](const StartupPoolMode& mode) {
                    return std::string(mode == StartupPoolMode::OnAwake   ? "OnAwake"
                                       : mode == StartupPoolMode::OnStart ? "OnStart"
                                                                          : "CallManually");
                })
        .Value("startupPools", &ObjectPool::startupPools);
}

void ObjectPool::OnFieldsLoaded(const nlohmann::json&, LoadContext& context) {
    // A pool needs its template; the others are left out.
    std::erase_if(startupPools, [&](const StartupPool& pool) {
        if (pool.source) return false;
        Log::Warning("ObjectPool: startup pool without a usable template in ", context.Source());
        return true;
    });
}

void ObjectPool::CreateStartupPools() { BuildStartupPools(); }

void ObjectPool::BuildStartupPools() {
    if (startupPoolsCreated) return;
    // Set before the first instance is made, so Awake, Start and manual calls together build at
    // most once.
    startupPoolsCreated = true;
    for (const StartupPool& pool : startupPools) BuildPool(pool.source, pool.size);
}

void ObjectPool::CreatePool(const TemplateRef& source, int initialPoolSize) {
    BuildPool(Resolve(source), initialPoolSize);
}

void ObjectPool::BuildPool(const TemplatePtr& source, int initialPoolSize) {
    // A template gets one pool: asking again changes nothing, even with a larger size.
    if (!source || pooledObjects.count(source)) return;
    // The list is created even for a size of 0, and that alone makes later spawns of this template
    // tracked and recyclable.
    auto& list = pooledObjects[source];
    for (int i = 0; i < initialPoolSize; ++i) {
        GameObject* object = MakeInstance(source, Owner());
        // A failed instance ends the filling and leaves a smaller pool.
        if (!object) break;
        list.emplace_back(object);
    }
}

// Instantiates a copy of the template whose root is set inactive, so the new object can be placed
// and recorded before SpawnNow switches it on. The copy is made once per template and then reused.
GameObject* ObjectPool::MakeInstance(const TemplatePtr& source, GameObject* parent) {
    auto& variant = inactiveVariants_[source];
    if (!variant) {
        nlohmann::json root = source->Root();
        root["active"] = false;
        variant = std::make_shared<const Template>(std::move(root), source->Source());
    }
    GameObject* object = GetWorld().Instantiate(*variant, parent);
    if (!object) return nullptr;
    // A fresh instance carries the template's own placement; reused ones may not.
    templatePlacement_.try_emplace(source, Placement{object->transform.localPosition, object->transform.localRotation});
    return object;
}

// Null means the template has no pool, which differs from an empty list: SpawnNow tracks instances
// in the second case but not in the first. The pointer leads to the stored list itself, so changes
// through it change the pool.
std::vector<Handle<GameObject>>* ObjectPool::PoolOf(const TemplatePtr& source) {
    auto it = source ? pooledObjects.find(source) : pooledObjects.end();
    if (it == pooledObjects.end()) return nullptr;
    // Instances destroyed while waiting are dropped here.
    std::erase_if(it->second, [](const Handle<GameObject>& object) { return !Alive(object.Get()); });
    return &it->second;
}

// The Spawn overloads all end here; an absent position or rotation means the template's own. When
// the list is empty the pool grows: with 2 instances prepared, a third spawn makes a new one that
// is tracked as well, so 3 wait once all are recycled.
GameObject* ObjectPool::SpawnNow(const TemplatePtr& source, GameObject* parent, std::optional<Vec2> position,
                                 std::optional<float> rotation) {
    if (!source) {
        Log::Warning("ObjectPool: nothing to spawn (missing template)");
        return nullptr;
    }
    GameObject* object = nullptr;
    bool tracked = false;
    if (auto* list = PoolOf(source)) {
        tracked = true;
        if (!list->empty()) {
            object = list->front().Get();
            // Taken off the list before the move, so a spawn nested in the steps below cannot be
            // given the same object.
            list->erase(list->begin());
            object->SetParent(parent, false);
        }
    }
    if (!object) object = MakeInstance(source, parent);
    if (!object) return nullptr;
    // MakeInstance records this when a template is first instantiated, so the entry exists for
    // reused and new objects alike. Both values are local to the parent and are written on each
    // spawn, because a reused object still has its last user's placement.
    const Placement& own = templatePlacement_[source];
    object->transform.localPosition = position.value_or(own.position);
    object->transform.localRotation = rotation.value_or(own.rotation);
    // Recorded before activation so the instance's own hooks may recycle it.
    if (tracked) spawnedObjects[object->Id()] = SpawnedEntry{object, source};
    // Activated last, so hooks see the final parent and placement. They may recycle the object, so
    // the one returned can already be back in the pool.
    object->SetActive(true);
    return object;
}

GameObject* ObjectPool::Spawn(const TemplateRef& source, GameObject* parent, Vec2 position, float rotation) {
    return SpawnNow(Resolve(source), parent, position, rotation);
}

GameObject* ObjectPool::Spawn(const TemplateRef& source, Vec2 position, float rotation) {
    return SpawnNow(Resolve(source), nullptr, position, rotation);
}

GameObject* ObjectPool::Spawn(const TemplateRef& source, GameObject* parent, Vec2 position) {
    return SpawnNow(Resolve(source), parent, position, std::nullopt);
}

GameObject* ObjectPool::Spawn(const TemplateRef& source, Vec2 position) {
    return SpawnNow(Resolve(source), nullptr, position, std::nullopt);
}

GameObject* ObjectPool::Spawn(const TemplateRef& source, GameObject* parent) {
    return SpawnNow(Resolve(source), parent, std::nullopt, std::nullopt);
}

GameObject* ObjectPool::Spawn(const TemplateRef& source) {
    return SpawnNow(Resolve(source), nullptr, std::nullopt, std::nullopt);
}

// Works on the pool of the object's own world, which In creates if there is none.
void ObjectPool::Recycle(GameObject* object) {
    if (!object) return;
    In(object->GetWorld()).RecycleNow(object);
}

void ObjectPool::Recycle(Component* component) {
    if (component) Recycle(component->Owner());
}

void ObjectPool::RecycleNow(GameObject* object) {
    auto it = spawnedObjects.find(object->Id());
    // The handle is compared as well as the id, so a record left by another object does not match.
    // An object already waiting has no record either, so recycling it a second time destroys it.
    if (it == spawnedObjects.end() || it->second.object.Get() != object) {
        object->Destroy();
        return;
    }
    // Moved out first, because erasing the entry would take the template with it.
    TemplatePtr source = std::move(it->second.source);
    spawnedObjects.erase(it);
    if (!Alive(object)) return;  // already on its way out; nothing to keep
    // Off first, so moving it under the pool cannot wake it; it joins the list
    // only afterwards, so its own OnDisable cannot be handed it back.
    object->SetActive(false);
    object->SetParent(Owner(), false);
    // Hooks run by the two steps above may have destroyed the object, switched it on or spawned it
    // again; such an object must not be listed as waiting.
    if (Alive(object) && !object->ActiveSelf() && !spawnedObjects.count(object->Id())) {
        pooledObjects[source].emplace_back(object);
    }
}

// A null filter selects the spawned objects of every template.
void ObjectPool::RecycleWhere(const TemplatePtr* only) {
    // Copy first: recycling (and the hooks it runs) changes the registry.
    std::vector<Handle<GameObject>> tempList;
    for (auto it = spawnedObjects.begin(); it != spawnedObjects.end();) {
        // Records whose object is gone are swept out in the same pass; erase supplies the next
        // position, so the increment is skipped.
        if (!it->second.object) {
            it = spawnedObjects.erase(it);
            continue;
        }
        if (!only || it->second.source == *only) tempList.push_back(it->second.object);
        ++it;
    }
    for (const Handle<GameObject>& object : tempList) {
        // A hook may already have recycled it; recycling again would destroy it.
        GameObject* live = object.Get();
        if (live && spawnedObjects.count(live->Id())) RecycleNow(live);
    }
}

void ObjectPool::RecycleAll() { RecycleWhere(nullptr); }

void ObjectPool::RecycleAll(const TemplateRef& source) {
    const TemplatePtr resolved = Resolve(source);
    if (!resolved) return;
    RecycleWhere(&resolved);
}

// Instances of a template without a pool are never recorded, so they answer false even though
// Spawn made them.
bool ObjectPool::IsSpawned(const GameObject* object) {
    if (!object) return false;
    ObjectPool& pool = In(object->GetWorld());
    auto it = pool.spawnedObjects.find(object->Id());
    return it != pool.spawnedObjects.end() && it->second.object.Get() == object;
}

int ObjectPool::CountPooled(const TemplateRef& source) {
    auto* list = PoolOf(Resolve(source));
    return list ? static_cast<int>(list->size()) : 0;
}

int ObjectPool::CountSpawned(const TemplateRef& source) {
    std::vector<GameObject*> spawned;
    // Goes through GetSpawned so that objects queued for destruction are not counted, although
    // their records may remain.
    return static_cast<int>(GetSpawned(source, spawned, false).size());
}

int ObjectPool::CountAllPooled() {
    int count = 0;
    // PoolOf is used for its pruning. It erases inside a list, not from the map, so this walk
    // stays valid, and a key taken from the map always has a list.
    for (auto& [source, list] : pooledObjects) count += static_cast<int>(PoolOf(source)->size());
    return count;
}

std::vector<GameObject*>& ObjectPool::GetPooled(const TemplateRef& source, std::vector<GameObject*>& list,
                                                bool appendList) {
    if (!appendList) list.clear();
    if (auto* pooled = PoolOf(Resolve(source))) {
        for (const Handle<GameObject>& object : *pooled) list.push_back(object.Get());
    }
    return list;
}

std::vector<GameObject*> ObjectPool::GetPooled(const TemplateRef& source) {
    std::vector<GameObject*> list;
    GetPooled(source, list, false);
    return list;
}

std::vector<GameObject*>& ObjectPool::GetSpawned(const TemplateRef& source, std::vector<GameObject*>& list,
                                                 bool appendList) {
    if (!appendList) list.clear();
    const TemplatePtr resolved = Resolve(source);
    if (!resolved) return list;
    // There is no index by template, so this walks all spawned objects.
    for (const auto& [id, entry] : spawnedObjects) {
        GameObject* object = entry.object.Get();
        if (entry.source == resolved && Alive(object)) list.push_back(object);
    }
    return list;
}

std::vector<GameObject*> ObjectPool::GetSpawned(const TemplateRef& source) {
    std::vector<GameObject*> list;
    GetSpawned(source, list, false);
    return list;
}

void ObjectPool::DestroyPooled(const TemplateRef& source) {
    auto* list = PoolOf(Resolve(source));
    if (!list) return;
    // PoolOf has just dropped the dead handles, so these can be dereferenced. The emptied list
    // stays in the map, so the template still counts as pooled and later spawns remain tracked.
    for (const Handle<GameObject>& object : *list) object->Destroy();
    list->clear();
}

void ObjectPool::DestroyAll(const TemplateRef& source) {
    // Recycling comes first because it moves the spawned instances into the waiting list, which
    // the next step destroys.
    RecycleAll(source);
    DestroyPooled(source);
}

}  // namespace bellhop
