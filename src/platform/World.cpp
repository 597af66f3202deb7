/*
 * Drives the life of game objects and the frame that updates them. Creation hooks walk an object
 * tree parent first, waking and enabling components and queueing their Start for RunStarts.
 * Destruction has two stages: DestroyTree runs the hooks and sets flags, then FlushDestroyed
 * erases the memory, so raw pointers in the update and start lists outlive the hooks. While
 * inFrame_ is set, freeing waits for Step's own flush and scene loads wait until after it.
 */
#include "platform/World.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "platform/AudioEngine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Template.h"

namespace bellhop {
namespace {
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* child : object->Children()) CollectSubtree(child, out);
}
}  // namespace

World::World(std::filesystem::path dataFolder)
    : services_(*this),
      resources_(std::make_unique<Resources>(std::move(dataFolder))),
      audio_(std::make_unique<AudioEngine>(resources_->Root())),
      previousCurrent_(CurrentWorld()) {
    CurrentWorld() = this;
}

World::~World() {
    unloading_ = true;
    // Hooks first, while routines and resources still exist.
    std::vector<GameObject*> roots = RootObjects();
    for (GameObject* root : roots) DestroyTree(root);
    // These lists hold raw pointers into objects_, so they are emptied before the objects are
    // freed.
    updateList_.clear();
    pendingStart_.clear();
    objects_.clear();
    routines_.StopAll();
    mainThread_.Clear();
    sceneLocal_.Clear();
    worldLocal_.Clear();
    // Worlds nest: each puts back the one that was current when it was built, so they must be
    // destroyed in reverse order of construction.
    CurrentWorld() = previousCurrent_;
}

World* World::Current() { return CurrentWorld(); }

GameObject* World::AdoptNew(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    GameObject* object = AdoptNew(std::make_unique<GameObject>(*this, std::move(name)));
    if (parent) object->SetParent(parent);
    return object;
}

GameObject* World::Instantiate(std::string_view templatePath, GameObject* parent) {
    auto source = resources_->LoadTemplate(templatePath);
    if (!source) return nullptr;
    return Instantiate(*source, parent);
}

// Every root is built before the first hook runs, so an Awake can already find the other roots.
// Only the first root is returned, even if the template makes several.
GameObject* World::Instantiate(const Template& source, GameObject* parent) {
    std::vector<GameObject*> roots = BuildObjects(*this, source.Root(), parent, source.Source());
    if (roots.empty()) return nullptr;
    for (GameObject* root : roots) RunCreationHooks(root);
    return roots.front();
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->parent_ && !object->dying_) roots.push_back(object.get());
    }
    return roots;
}

GameObject* World::FindObject(std::string_view name) const {
    for (const auto& object : objects_) {
        if (!object->destroyQueued_ && !object->dying_ && object->name_ == name) return object.get();
    }
    return nullptr;
}

void World::RegisterComponent(Component* component) { updateList_.push_back(component); }

void World::QueueStart(Component* component) { pendingStart_.push_back(component); }

void World::RunCreationHooks(GameObject* root) {
    if (root && !root->dying_ && root->ActiveInHierarchy()) NotifyActivated(root);
}

// Runs Awake once in a component's life but OnEnable on each activation. Switching off and on
// again before the first Start queues the component twice; RunStarts ignores the second entry
// because started_ is set by then.
void World::NotifyActivated(GameObject* object) {
    if (!object || object->loading_ || object->dying_) return;
    // Components may be added by the hooks; walk by index.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        if (!object->ActiveInHierarchy()) return;
        if (component->destroyQueued_) continue;
        if (!component->awoken_) {
            component->awoken_ = true;
            component->Awake();
        }
        // Awake may have disabled or destroyed its own component, so the state is read again
        // before OnEnable.
        if (component->enabled_ && !component->enabledCalled_ && !component->destroyQueued_ &&
            object->ActiveInHierarchy()) {
            component->enabledCalled_ = true;
            component->OnEnable();
            if (!component->started_) pendingStart_.push_back(component);
        }
    }
    // A copy, since hooks may add or move children; the parent check then skips those that have
    // moved away.
    std::vector<GameObject*> children = object->children_;
    for (GameObject* child : children) {
        if (child->parent_ == object && child->activeSelf_) NotifyActivated(child);
    }
}

// Clearing enabledCalled_ before the hook stops a nested call from sending OnDisable twice, and
// lets a later activation send OnEnable again.
void World::NotifyDeactivated(GameObject* object) {
    if (!object || object->loading_ || object->dying_) return;
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        routines_.StopAllOwnedBy(component);
        if (component->enabledCalled_) {
            component->enabledCalled_ = false;
            component->OnDisable();
        }
    }
    std::vector<GameObject*> children = object->children_;
    for (GameObject* child : children) {
        if (child->parent_ == object && child->activeSelf_) NotifyDeactivated(child);
    }
}

void World::QueueDestroy(GameObject* object) {
    if (!object || object->destroyQueued_ || object->dying_) return;
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void World::QueueDestroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DisableTree(GameObject* object) {
    for (auto& component : object->components_) {
        routines_.StopAllOwnedBy(component.get());
        if (component->enabledCalled_) {
            component->enabledCalled_ = false;
            component->OnDisable();
        }
    }
    for (GameObject* child : object->children_) DisableTree(child);
}

// A component that never woke gets no OnDestroy. Setting destroyed_ before the hook keeps it from
// being sent twice.
void World::FireOnDestroy(GameObject* object) {
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        if (component->destroyed_) continue;
        component->destroyed_ = true;
        component->destroyQueued_ = true;
        routines_.StopAllOwnedBy(component);
        if (component->awoken_) component->OnDestroy();
    }
}

// OnDisable runs while the tree still counts as alive. The whole subtree is then flagged before
// the first OnDestroy, so a hook that destroys another member of it finds dying_ set and does
// nothing. Memory stays until FlushDestroyed.
void World::DestroyTree(GameObject* object) {
    if (object->dying_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    if (object->ActiveInHierarchy() && !object->loading_) DisableTree(object);
    for (GameObject* each : subtree) {
        each->destroyQueued_ = true;
        each->dying_ = true;
    }
    for (GameObject* each : subtree) FireOnDestroy(each);
    object->DetachFromParent();
}

void World::FlushDestroyed() {
    bool any = false;
    // Hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        any = true;
        std::vector<GameObject*> objects;
        // Swapping leaves an empty queue for the hooks to fill, so additions cannot disturb the
        // loop over this batch.
        objects.swap(destroyQueue_);
        for (GameObject* object : objects) DestroyTree(object);
        std::vector<Component*> components;
        components.swap(componentDestroyQueue_);
        for (Component* component : components) {
            GameObject* owner = component->owner_;
            if (owner->dying_ || component->destroyed_) continue;
            routines_.StopAllOwnedBy(component);
            if (component->enabledCalled_) {
                component->enabledCalled_ = false;
                component->OnDisable();
            }
            component->destroyed_ = true;
            if (component->awoken_) component->OnDestroy();
        }
    }
    // updateListDirty_ marks objects destroyed without the queue, by DestroyImmediate or a scene
    // load, that still have to be erased.
    if (!any && !updateListDirty_) return;
    updateListDirty_ = false;
    auto gone = [](Component* component) { return component->destroyed_; };
    // The predicate reads the component, so the raw lists must be cleaned before the components
    // themselves are erased below.
    std::erase_if(updateList_, gone);
    std::erase_if(pendingStart_, gone);
    for (auto& object : objects_) {
        if (object->dying_) continue;
        std::erase_if(object->components_, [](const auto& component) { return component->destroyed_; });
    }
    std::erase_if(objects_, [](const auto& object) { return object->dying_; });
}

// Hooks run at once, but inside a frame the memory waits for the flush at its end, as Step may
// still be walking the lists.
void World::DestroyImmediate(GameObject* object) {
    if (!object || object->dying_) return;
    DestroyTree(object);
    updateListDirty_ = true;
    if (!inFrame_) FlushDestroyed();
}

bool World::SceneExists(std::string_view name) const {
    return Resources::IsSafePath(name) && resources_->Exists("scenes/" + std::string(name), ".json");
}

// Inside a frame, true means only that the scene file exists and the request was stored; a second
// request in the same frame replaces the first.
bool World::LoadScene(std::string_view name) {
    if (!SceneExists(name)) {
        Log::Error("No Scene Found : ", name);
        return false;
    }
    if (inFrame_) {
        pendingScene_ = std::string(name);
        return true;
    }
    return LoadSceneNow(std::string(name));
}

bool World::LoadSceneNow(const std::string& name) {
    // Read before the teardown, so a scene that fails to load leaves the old one in place.
    auto scene = resources_->LoadJson("scenes/" + name);
    if (!scene || !scene->is_object()) {
        Log::Error("No Scene Found : ", name);
        return false;
    }
    // Everything of the old scene goes before any creation hook of the new one runs.
    unloading_ = true;
    // dontDestroyOnLoad_ counts only on roots; set on a child, it does not save it from its
    // parent's teardown.
    for (GameObject* root : RootObjects()) {
        if (!root->dontDestroyOnLoad_) DestroyTree(root);
    }
    updateListDirty_ = true;
    FlushDestroyed();
    unloading_ = false;
    sceneLocal_.Clear();
    sceneName_ = name;
    const nlohmann::json empty = nlohmann::json::array();
    auto it = scene->find("objects");
    std::vector<GameObject*> roots =
        BuildObjects(*this, it != scene->end() ? *it : empty, nullptr, "scenes/" + name, "/objects");
    for (GameObject* root : roots) RunCreationHooks(root);
    return true;
}

void World::ApplyPendingSceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken out of the member first, because the load runs hooks and those may themselves ask for
    // a scene.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(name);
}

void World::RunStarts() {
    // Starts may add components that also start this frame; walk by index.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* component = pendingStart_[i];
        // An inactive component is skipped and then dropped by the clear below; started_ stays
        // false, so reactivating its object queues it again.
        if (component->started_ || component->destroyed_ || !component->IsActiveAndEnabled()) continue;
        component->started_ = true;
        component->Start();
    }
    pendingStart_.clear();
}

void World::Step(double realDelta) {
    inFrame_ = true;
    time_.frameCount++;
    // With the default maximum of 0.25 and a timeScale of 0.5, a stall of 0.4 s gives real 0.25
    // and deltaTime 0.125; a negative delta counts as 0.
    double real = std::clamp(realDelta, 0.0, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += real;
    routines_.BeginFrame(time_.frameCount);
    mainThread_.RunDue(time_.unscaledTime);

    RunStarts();
    // Components added during Update wait for the next frame, as started_ is only set in
    // RunStarts. The list cannot shrink meanwhile, since nothing is erased from it inside a frame
    // before the flush.
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = updateList_[i];
        if (component->started_ && !component->destroyed_ && component->IsActiveAndEnabled()) component->Update();
    }
    routines_.AdvanceTimed(time_.deltaTime, real);
    const size_t lateCount = updateList_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* component = updateList_[i];
        if (component->started_ && !component->destroyed_ && component->IsActiveAndEnabled()) {
            component->LateUpdate();
        }
    }
    routines_.AdvanceEndOfFrame();
    audio_->Update(real);
    // Flushed while inFrame_ is still set, so a LoadScene from OnDestroy is stored and applied
    // below rather than run in the middle of the flush.
    FlushDestroyed();
    inFrame_ = false;
    ApplyPendingSceneLoad();
}

// Disabled components on active objects are included, as enabled_ is not tested; those never
// awoken are not.
void World::ForEachComponent(const std::function<void(Component&)>& action) {
    const size_t count = updateList_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = updateList_[i];
        if (component->awoken_ && !component->destroyed_ && component->owner_->ActiveInHierarchy()) {
            action(*component);
        }
    }
}

void World::SetApplicationPaused(bool paused) {
    if (applicationPaused_ == paused) return;
    applicationPaused_ = paused;
    ForEachComponent([paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::RequestQuit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachComponent([](Component& component) { component.OnApplicationQuit(); });
}

// Without a current world the readers give neutral values (scale 1, target rate 60, otherwise 0)
// and the setters do nothing.
double Time::DeltaTime() { return World::Current() ? World::Current()->Time().deltaTime : 0.0; }
double Time::UnscaledDeltaTime() { return World::Current() ? World::Current()->Time().unscaledDeltaTime : 0.0; }
double Time::TimeScale() { return World::Current() ? World::Current()->Time().timeScale : 1.0; }
void Time::SetTimeScale(double scale) {
    if (World::Current()) World::Current()->Time().timeScale = std::max(0.0, scale);
}
double Time::SinceStart() { return World::Current() ? World::Current()->Time().time : 0.0; }
double Time::RealtimeSinceStart() { return World::Current() ? World::Current()->Time().unscaledTime : 0.0; }
uint64_t Time::FrameCount() { return World::Current() ? World::Current()->Time().frameCount : 0; }
int Time::TargetFrameRate() { return World::Current() ? World::Current()->Time().targetFrameRate : 60; }
void Time::SetTargetFrameRate(int rate) {
    if (World::Current()) World::Current()->Time().targetFrameRate = rate;
}

}  // namespace bellhop
