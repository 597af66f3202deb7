/*
 * Latches, at the moment the primary pointer goes down, whether that press began over the
 * interface, and holds the answer until release. The static calls look the helper up in the
 * world's services and also work without one: the dispatcher then comes from the world itself and
 * the latch reads as false.
 */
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
    // Manager's Awake has already asked for a duplicate's object to be destroyed, so nothing more
    // is set up.
    if (!IsRegistered()) return;
    isPointerWasOnUI = false;
}

EventSystem* EventSystemHelper::GetEventSystem(World& world) {
    const EventSystemHelper* helper = world.Services().Optional<EventSystemHelper>();
    if (helper && helper->eventSystem) return helper->eventSystem.Get();
    return EventSystem::In(world);
}

bool EventSystemHelper::IsPointerWasOnUi(World& world) {
    const EventSystemHelper* helper = world.Services().Optional<EventSystemHelper>();
    return helper && helper->isPointerWasOnUI;
}

void EventSystemHelper::SetInteractable(World& world, bool interactable) {
    if (EventSystem* system = GetEventSystem(world)) system->SetInteractable(interactable);
}

bool EventSystemHelper::IsPointerOverUIObject(World& world) {
    EventSystem* system = GetEventSystem(world);
    return system && system->IsPointerOverInterface();
}

void EventSystemHelper::Update() {
    if (!IsRegistered()) return;
    const Input& input = GetWorld().GetInput();
    if (input.PointerDownThisFrame()) isPointerWasOnUI = IsPointerOverUIObject(GetWorld());
    // Tested after the press, so a press and release within one frame leaves the latch false.
    if (input.PointerUpThisFrame()) isPointerWasOnUI = false;
}

}  // namespace bellhop
