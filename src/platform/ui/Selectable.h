#pragma once
// Shared behaviour of pressable controls: tint of a target graphic for the
// normal, hovered, pressed and disabled states, the 2-unit sink while held and
// the same rise while hovered.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/PointerEvents.h"

namespace bellhop {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromRgba8(0xF2, 0xF2, 0xF2);
    Color pressedColor = Color::FromRgba8(0xC8, 0xC8, 0xC8);
    Color disabledColor = Color::FromRgba8(0xC8, 0xC8, 0xC8, 0x80);
    float pressOffset = 2.0f;  // canvas units the control sinks while held (and rises while hovered)

    // The graphic tinted by state; the first graphic on the object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // Its own flag, the canvas groups above it and the event system together.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHovered() const { return hovered_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    bool WantsHandCursor() const override;

    static void DeclareFields(Fields<Selectable>& fields);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void ApplyVisualState();

private:
    Handle<Graphic> targetGraphic_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool pointerInside_ = false;  // the pressing pointer is still over the control
};

}  // namespace bellhop
