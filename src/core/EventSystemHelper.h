#pragma once
// Watches the primary pointer against the interface layer, so world input
// (camera pan and zoom, taps on stations) can ignore presses that belong to
// the interface, and freezes the whole interface when asked.
#include "core/Manager.h"
#include "platform/Handle.h"

namespace bellhop {

class EventSystem;

class EventSystemHelper : public Manager<EventSystemHelper> {
public:
    // Authored; falls back to the world's current dispatcher.
    Handle<EventSystem> eventSystem;
    // The current press of the primary pointer began over an interface element.
    bool isPointerWasOnUI = false;

    // The registered helper's dispatcher (else the current one); may be absent.
    static EventSystem* GetEventSystem();
    static bool IsPointerWasOnUi();
    // False stops every button and other interface element from reacting.
    static void SetInteractable(bool interactable);
    // Whether an interface element is under the pointer right now.
    static bool IsPointerOverUIObject();

    static void DeclareFields(Fields<EventSystemHelper>& fields);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace bellhop
