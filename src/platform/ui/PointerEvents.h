#pragma once
// What pointer handlers receive. Components implement PointerHandler (and
// DragHandler) next to Component; the event system picks the first handler
// on the hit object or its ancestors.
#include "platform/Math.h"

namespace bellhop {

class GameObject;

struct PointerEventData {
    Vec2 screenPosition;  // pixels, top left origin
    Vec2 worldPosition;   // through the main camera
    int pointerId = 0;
    GameObject* pressedObject = nullptr;  // what the current press started on (absent without a press)
    GameObject* hitObject = nullptr;      // what is under the pointer now
    Vec2 pressScreenPosition;
    Vec2 delta;  // screen movement since the previous event of this pointer
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) { (void)data; }
    virtual void OnPointerUp(const PointerEventData& data) { (void)data; }
    // Down and up on the same handler.
    virtual void OnPointerClick(const PointerEventData& data) { (void)data; }
    virtual void OnPointerEnter(const PointerEventData& data) { (void)data; }
    virtual void OnPointerExit(const PointerEventData& data) { (void)data; }
    // True while a tap here would do something: the mouse pointer then shows a hand.
    virtual bool WantsHandCursor() const { return false; }
};

// Drags start once a press moves past the event system's threshold; the
// pressed control then gets its pointer-up without a click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) { (void)data; }
    virtual void OnDrag(const PointerEventData& data) { (void)data; }
    virtual void OnEndDrag(const PointerEventData& data) { (void)data; }
};

}  // namespace bellhop
