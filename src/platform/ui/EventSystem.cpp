/*
 * Each update walks the frame's pointer events in order; for each, a raycast finds the object hit
 * and the nearest handler up its tree. A press is remembered by pointer id from down to up, and
 * its later events go to the handlers found at the down, not to what lies under the pointer by
 * then. Components are kept as handles and resolved again before use, because a handler can
 * destroy or disable others. Disabling the system or making it non-interactable ends every press
 * and hover through CancelAll.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Raycast.h"

namespace bellhop {
namespace {

// Kept in the order of enabling, across all worlds. The pointers are raw, so a system has to leave
// the list before it is gone; both OnDisable and the destructor see to that.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The first enabled component on object or an ancestor that is a T.
template <typename T>
Component* FindHandler(GameObject* object) {
    for (GameObject* at = object; at; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            // A disabled handler is passed over and the search continues upward, so an ancestor
            // can take the event in its place.
            if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.get())) return component.get();
        }
    }
    return nullptr;
}

// Gives null when the component is gone, inactive or not a T, so one test before a call covers all
// three.
template <typename T>
T* As(const Handle<Component>& handle) {
    Component* component = handle.Get();
    return component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr;
}

}  // namespace

EventSystem::~EventSystem() { std::erase(EnabledSystems(), this); }

EventSystem* EventSystem::Current() { return World::Current() != nullptr ? In(*World::Current()) : nullptr; }

EventSystem* EventSystem::In(const World& world) {
    auto& systems = EnabledSystems();
    // Walked from the back, so the latest enabled system wins and the previous one takes over when
    // it is disabled.
    for (auto it = systems.rbegin(); it != systems.rend(); ++it) {
        if (&(*it)->GetWorld() == &world) return *it;
    }
    return nullptr;
}

void EventSystem::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    // Only switching off has something to release. A pointer held down until the system is on
    // again has no press left, so its up is ignored and makes no click.
    if (!interactable) CancelAll();
    interactable_ = interactable;
}

bool EventSystem::IsPointerOverInterface() const {
    const Input& input = GetWorld().GetInput();
    return input.PointerKnown() && IsPointerOverInterface(input.PointerPosition());
}

bool EventSystem::IsPointerOverInterface(Vec2 screenPosition) const {
    return static_cast<bool>(RaycastInterface(GetWorld(), screenPosition));
}

void EventSystem::DeclareFields(Fields<EventSystem>& fields) {
    fields.Base<Component>()
        .Value("dragThreshold", &EventSystem::dragThreshold_)
        .Describe("screen pixels a press moves before it becomes a drag (authored \"dragThreshold\")")
        .Value("interactable", &EventSystem::interactable_);
}

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }

void EventSystem::OnDisable() {
    CancelAll();
    std::erase(EnabledSystems(), this);
}

void EventSystem::Update() {
    // With several systems in one world, only the current one dispatches, or each event would be
    // handled more than once.
    if (Current() != this || !interactable_) return;
    // Handlers may push events (tests) or load scenes; walk a copy.
    std::vector<PointerEvent> events = GetWorld().GetInput().PointerEvents();
    for (const PointerEvent& event : events) {
        // Checked again before every event, since the handler of the last one may have switched
        // off or destroyed this system. The remaining events are then dropped.
        if (!interactable_ || !Owner() || !IsActiveAndEnabled()) break;
        Process(event);
    }
}

void EventSystem::Process(const PointerEvent& event) {
    World& world = GetWorld();
    RaycastHit hit = Raycast(world, event.screenPosition);
    // An object that may not react still counts as the hit, but leaves the target null.
    Component* target = hit && hit.interactable ? FindHandler<PointerHandler>(hit.object) : nullptr;

    PointerEventData data;
    data.screenPosition = event.screenPosition;
    data.worldPosition = Camera::MainView(world).ScreenToWorld(event.screenPosition);
    data.pointerId = event.pointerId;
    data.hitObject = hit.object;

    auto pressIt = presses_.find(event.pointerId);
    if (pressIt != presses_.end()) {
        data.pressedObject = pressIt->second.object.Get();
        data.pressScreenPosition = pressIt->second.startPosition;
        // The delta runs from this pointer's previous event: a press at x 100 moved to 104 and
        // then 109 gives 4 and then 5.
        data.delta = event.screenPosition - pressIt->second.lastPosition;
        pressIt->second.lastPosition = event.screenPosition;
    }
    // Only pointer 0 hovers; other pointers press and drag without enter or exit calls.
    if (event.pointerId == 0) UpdateHover(target, data);

    switch (event.phase) {
        case PointerPhase::Down: {
            if (pressIt != presses_.end()) {
                // The up of an earlier press never came; let its control go first.
                if (auto* stale = As<PointerHandler>(pressIt->second.handler)) stale->OnPointerUp(data);
            }
            Press press;
            // The press is stored even when it found no handler. Sliding from empty space onto a
            // button and letting go there therefore does not click it.
            press.handler.Reset(target);
            press.object.Reset(hit.interactable ? hit.object : nullptr);
            press.dragger.Reset(hit.interactable ? FindHandler<DragHandler>(hit.object) : nullptr);
            press.startPosition = press.lastPosition = event.screenPosition;
            presses_[event.pointerId] = press;
            data.pressedObject = press.object.Get();
            data.pressScreenPosition = event.screenPosition;
            // A leftover press may have filled these fields above; the new press starts with no
            // movement.
            data.delta = {};
            if (auto* handler = As<PointerHandler>(press.handler)) handler->OnPointerDown(data);
            break;
        }
        case PointerPhase::Move: {
            if (pressIt == presses_.end()) break;
            Press& press = pressIt->second;
            auto* dragger = As<DragHandler>(press.dragger);
            if (!dragger) break;
            // Measured from where the press began, not from the last event. With a threshold of
            // 10, three moves of 4 start the drag at 12, and the first OnDrag gets a delta of 12.
            if (!press.dragging && Vec2::Distance(event.screenPosition, press.startPosition) >= dragThreshold_) {
                press.dragging = true;
                // The control under the finger lets go: a drag is not a click.
                if (press.handler.Get() != press.dragger.Get()) {
                    if (auto* handler = As<PointerHandler>(press.handler)) handler->OnPointerUp(data);
                    press.handler.Reset();
                }
                dragger->OnBeginDrag(data);
                // The drag follows the finger from where it went down, small moves included.
                data.delta = event.screenPosition - press.startPosition;
            }
            if (press.dragging) dragger->OnDrag(data);
            break;
        }
        case PointerPhase::Up: {
            if (pressIt == presses_.end()) break;
            // Copied and erased before any handler runs, so a handler that cancels all presses
            // cannot end this one twice.
            Press press = pressIt->second;
            presses_.erase(pressIt);
            if (auto* handler = As<PointerHandler>(press.handler)) {
                handler->OnPointerUp(data);
                // A click needs the same handler at down and up, and no drag. Distance alone does
                // not prevent it when no drag handler was found. The handle is read again after
                // OnPointerUp, so a control destroyed there gets no click.
                if (!press.dragging && target && target == press.handler.Get()) {
                    handler->OnPointerClick(data);
                }
            }
            if (press.dragging) {
                if (auto* dragger = As<DragHandler>(press.dragger)) dragger->OnEndDrag(data);
            }
            break;
        }
    }
}

bool EventSystem::WantsHandCursor() const {
    if (!interactable_) return false;
    const auto* handler = As<PointerHandler>(hovered_);
    return handler != nullptr && handler->WantsHandCursor();
}

void EventSystem::UpdateHover(Component* target, PointerEventData& data) {
    Component* current = hovered_.Get();
    // Moving between children of one handler ends here, as they resolve to the same component; so
    // does a vanished hover with no new target.
    if (current == target) return;
    if (auto* old = As<PointerHandler>(hovered_)) old->OnPointerExit(data);
    hovered_.Reset(target);
    if (auto* now = As<PointerHandler>(hovered_)) now->OnPointerEnter(data);
}

void EventSystem::CancelAll() {
    PointerEventData data;
    std::map<int, Press> presses;
    // Emptying the member first means a handler that leads back here finds no presses, and the map
    // being walked stays unchanged.
    presses.swap(presses_);
    for (auto& [id, press] : presses) {
        data.pointerId = id;
        data.pressedObject = press.object.Get();
        data.screenPosition = press.lastPosition;
        // Handlers get an up but no click, so a cancelled press releases its control without
        // acting.
        if (auto* handler = As<PointerHandler>(press.handler)) handler->OnPointerUp(data);
        if (press.dragging) {
            if (auto* dragger = As<DragHandler>(press.dragger)) dragger->OnEndDrag(data);
        }
    }
    // Cleared so the exit call carries no data from the last cancelled press.
    data = {};
    if (auto* old = As<PointerHandler>(hovered_)) old->OnPointerExit(data);
    hovered_.Reset();
}

}  // namespace bellhop
