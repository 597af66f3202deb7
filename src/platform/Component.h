#pragma once
// Behaviour attached to a GameObject. The world calls the lifecycle hooks:
// Awake once when the object first becomes active, OnEnable/OnDisable as
// it turns on and off, Start before its first Update, Update and LateUpdate
// every frame, OnDestroy once when it goes.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/Services.h"

namespace bellhop {

template <typename T>
class Fields;
class GameObject;
class LoadContext;
class World;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    GameObject* Owner() const { return owner_; }
    World& GetWorld() const;

    // Services of this component's world: a service the scene must have
    // (reported when missing, see Services.h), and a quiet one for a feature
    // declared optional on its interface.
    ServiceRegistry& Services() const;
    template <typename T>
    T* Require() const {
        return Services().Require<T>(*this);
    }
    template <OptionalServiceType T>
    T* Optional() const {
        return Services().Optional<T>();
    }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The registered type name (set by the registry or AddComponent).
    const std::string& TypeName() const { return typeName_; }

    // Starts a routine owned by this component; it runs up to its first wait
    // inside this call and stops when the component or its object goes away
    // or the object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // Calls `action` once `seconds` have passed on `clock` (at the earliest on
    // the next frame), unless this component goes first or the returned
    // routine is stopped. Absent when the component cannot run routines now.
    RoutineHandle After(double seconds, RoutineClock clock, std::function<void()> action);

    // Reads authored fields: the declared ones (see platform/Fields.h), then OnFieldsLoaded.
    // Every object of the file exists when this runs, so references inside the file resolve.
    void Load(const nlohmann::json& fields, LoadContext& context);
    // "enabled"; every component's declaration starts from these.
    static void DeclareFields(Fields<Component>& fields);

    // Application focus: true when the game goes to the background.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

protected:
    // What is truly procedural about loading, after the declared fields are in.
    virtual void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) {
        (void)fields;
        (void)context;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;      // OnDestroy ran (or destruction is queued)
    bool destroyQueued_ = false;
};

}  // namespace bellhop
