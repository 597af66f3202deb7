#include "core/EventSystemHelper.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/Input.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/EventSystem.h"

namespace bellhop {

void EventSystemHelper::DeclareFields(Fields<EventSystemHelper>& fields) {
    fields.Base<Component>().Ref("eventSystem", &EventSystemHelper::eventSystem);
}

void EventSystemHelper::Awake() {
    Manager<EventSystemHelper>::Awake();
    if (!IsRegistered()) return;
    isPointerWasOnUI = false;
}

EventSystem* EventSystemHelper::GetEventSystem() {
    EventSystemHelper* helper = Instance();
    if (helper && helper->eventSystem) return helper->eventSystem.Get();
    return EventSystem::Current();
}

bool EventSystemHelper::IsPointerWasOnUi() {
    EventSystemHelper* helper = Instance();
    return helper && helper->isPointerWasOnUI;
}

void EventSystemHelper::SetInteractable(bool interactable) {
    if (EventSystem* system = GetEventSystem()) system->SetInteractable(interactable);
}

bool EventSystemHelper::IsPointerOverUIObject() {
    EventSystem* system = GetEventSystem();
    return system && system->IsPointerOverInterface();
}

void EventSystemHelper::Update() {
    if (!IsRegistered()) return;
    const Input& input = GetWorld().GetInput();
    if (input.PointerDownThisFrame()) isPointerWasOnUI = IsPointerOverUIObject();
    if (input.PointerUpThisFrame()) isPointerWasOnUI = false;
}

}  // namespace bellhop
