#pragma once
// Watches the primary pointer against the interface layer, so world input
// (camera pan and zoom, taps on stations) can ignore presses that belong to
// the interface, and freezes the whole interface when asked. Optional: a
// scene without one (the title) uses the world's dispatcher directly.
#include "core/Manager.h"
#include "platform/Handle.h"
#include "platform/Services.h"

namespace bellhop {

class EventSystem;
class World;

class EventSystemHelper : public Manager<EventSystemHelper>, public OptionalService {
public:
    // Authored; falls back to the world's current dispatcher.
    Handle<EventSystem> eventSystem;
    // The current press of the primary pointer began over an interface element.
    bool isPointerWasOnUI = false;

    // The world's helper's dispatcher (else the world's own); may be absent.
    static EventSystem* GetEventSystem(World& world);
    static bool IsPointerWasOnUi(World& world);
    // False stops every button and other interface element from reacting.
    static void SetInteractable(World& world, bool interactable);
    // Whether an interface element is under the pointer right now.
    static bool IsPointerOverUIObject(World& world);

    static void DeclareFields(Fields<EventSystemHelper>& fields);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace bellhop
