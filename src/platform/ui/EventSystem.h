#pragma once
// Turns the frame's pointer events into handler calls: down, up, click (down
// and up on the same handler), enter/exit for the primary pointer, and drags.
// The interface is hit-tested before world colliders. One per scene.
#include <map>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class GameObject;
struct PointerEvent;
struct PointerEventData;
struct RaycastHit;

class EventSystem : public Component {
public:
    ~EventSystem() override;

    static EventSystem* Current();
    // The most recently enabled dispatcher of that world.
    static EventSystem* In(const World& world);

    // While not interactable nothing reacts to the pointer; turning it off
    // releases any press and hover without a click.
    void SetInteractable(bool interactable);
    bool Interactable() const { return interactable_; }

    // The hovered handler would act on a tap now (asked every frame: its state may change under a resting pointer).
    bool WantsHandCursor() const;

    bool IsPointerOverInterface() const;  // at the current pointer position
    bool IsPointerOverInterface(Vec2 screenPosition) const;

    static void DeclareFields(Fields<EventSystem>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Press {
        Handle<Component> handler;  // got the pointer-down
        Handle<Component> dragger;  // nearest drag handler above the pressed object
        Handle<GameObject> object;
        Vec2 startPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };

    void Process(const PointerEvent& event);
    void UpdateHover(Component* handler, PointerEventData& data);
    void CancelAll();

    bool interactable_ = true;
    float dragThreshold_ = 10.0f;  // screen pixels a press moves before it becomes a drag (authored "dragThreshold")
    Handle<Component> hovered_;
    std::map<int, Press> presses_;
};

}  // namespace bellhop
