#pragma once
// The running game world: every object, the frame clock, routines, input,
// resources, the current scene and the services its managers provide. One
// main thread; one world at a time is "current" and reached through
// World::Current() by the engine's static helpers (Time::), never to find a
// manager: components ask their own world.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/LocalStore.h"
#include "platform/MainThreadQueue.h"
#include "platform/Routine.h"
#include "platform/Services.h"

namespace bellhop {

class AudioEngine;
class RenderDevice;
class Resources;
class Template;

struct FrameTime {
    double deltaTime = 0.0;          // scaled and clamped; zero while paused
    double unscaledDeltaTime = 0.0;  // real time of the frame, clamped
    double timeScale = 1.0;
    double time = 0.0;  // scaled time since start
    double unscaledTime = 0.0;
    double maximumDeltaTime = 0.25;  // a long stall must not teleport walkers
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

class World {
public:
    explicit World(std::filesystem::path dataFolder = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a template by resource path under parent; absent (logged) if missing.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    GameObject* FindObject(std::string_view name) const;  // first active-or-not root or descendant by name
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : objects_) {
            if (object->destroyQueued_ || (!includeInactive && !object->ActiveInHierarchy())) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    size_t ObjectCount() const { return objects_.size(); }
    void DestroyImmediate(GameObject* object);

    // Scenes are loaded by name from "scenes/<name>". The load happens at the
    // end of the frame (or at once outside a frame); false if the scene is missing.
    bool LoadScene(std::string_view name);
    const std::string& SceneName() const { return sceneName_; }
    bool SceneExists(std::string_view name) const;

    // Managers and screens by class and interface (see Services.h).
    ServiceRegistry& Services() { return services_; }
    const ServiceRegistry& Services() const { return services_; }

    // State that belongs to the current scene (its events, its flags): made
    // on first use and dropped when the scene is replaced, after the old
    // scene's objects are gone and before the new scene's creation hooks run.
    // Do not keep the reference across a scene change.
    template <typename T>
    T& SceneLocal() {
        return sceneLocal_.Get<T>();
    }
    // The same for state that outlives scene changes (shared screens, the
    // return-from-background event); it lives as long as the world.
    template <typename T>
    T& WorldLocal() {
        return worldLocal_.Get<T>();
    }

    // The old scene's objects are being torn down (a scene change, or the world
    // going): their managers go in no particular order, so a missing service
    // is no wiring mistake then.
    bool Unloading() const { return unloading_; }

    // One frame of the loop with the given real time since the last frame.
    void Step(double realDelta);
    bool InFrame() const { return inFrame_; }

    // Application focus and quit, forwarded to every component.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused_; }
    void RequestQuit();
    bool QuitRequested() const { return quitRequested_; }

    FrameTime& Time() { return time_; }
    const FrameTime& Time() const { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    // Answers of the outside services; drained at the start of every Step.
    MainThreadQueue& MainThread() { return mainThread_; }
    Input& GetInput() { return input_; }
    Resources& GetResources() { return *resources_; }
    // Sound by event name; silent until the app gives it a device.
    AudioEngine& Audio() { return *audio_; }
    // May be absent (plain unit tests); layout then falls back to authored sizes.
    RenderDevice* Device() const { return device_; }
    void SetDevice(RenderDevice* device) { device_ = device; }
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // Called by GameObject and the builders.
    void NotifyActivated(GameObject* object);
    void NotifyDeactivated(GameObject* object);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void RegisterComponent(Component* component);
    void QueueStart(Component* component);
    GameObject* AdoptNew(std::unique_ptr<GameObject> object);
    void RunCreationHooks(GameObject* root);

private:
    void RunStarts();
    void FlushDestroyed();
    void DestroyTree(GameObject* object);  // hooks, detach and free now
    void DisableTree(GameObject* object);
    void FireOnDestroy(GameObject* object);
    void ApplyPendingSceneLoad();
    bool LoadSceneNow(const std::string& name);
    void ForEachComponent(const std::function<void(Component&)>& action);

    // Declared first: gone last, after every object has withdrawn.
    ServiceRegistry services_;
    LocalStore worldLocal_;
    LocalStore sceneLocal_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateList_;  // creation order; nulls compacted at end of frame
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool updateListDirty_ = false;
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    FrameTime time_;
    Input input_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AudioEngine> audio_;
    RenderDevice* device_ = nullptr;
    Vec2 screenSize_{1280.0f, 720.0f};
    std::string sceneName_;
    std::string pendingScene_;
    bool inFrame_ = false;
    bool unloading_ = false;
    bool applicationPaused_ = false;
    bool quitRequested_ = false;
    World* previousCurrent_ = nullptr;
};

// Frame-time access for gameplay code, on the current world.
class Time {
public:
    static double DeltaTime();
    static double UnscaledDeltaTime();
    static double TimeScale();
    static void SetTimeScale(double scale);
    static double SinceStart();
    static double RealtimeSinceStart();
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);
};

}  // namespace bellhop
