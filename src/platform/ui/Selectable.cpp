/*
 * Keeps three pointer flags and turns them, with IsInteractable, into a tint and a vertical
 * offset. The pointer handlers set or clear flags and then call ApplyVisualState, which derives
 * the whole look afresh. LateUpdate repeats this each frame, so the look follows changes that come
 * without a pointer event, such as a canvas group being blocked.
 */
#include "platform/ui/Selectable.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* graphic = targetGraphic_.Get()) return graphic;
    return Owner() ? Owner()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_.Reset(graphic); }

// With no current event system, the control's own flag and its groups decide.
bool Selectable::IsInteractable() const {
    if (!interactable || !Owner() || !GroupsAllowInteraction(*Owner())) return false;
    EventSystem* events = EventSystem::Current();
    return !events || events->Interactable();
}

// Sets pointerInside_ as well, so a press with no enter event before it still looks held.
void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    pointerInside_ = true;
    ApplyVisualState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyVisualState();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
    pointerInside_ = true;
    ApplyVisualState();
}

// pressed_ stays set: dragging off drops the held look, and coming back before release restores
// it.
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
    pointerInside_ = false;
    ApplyVisualState();
}

bool Selectable::WantsHandCursor() const { return IsInteractable(); }

void Selectable::Start() { ApplyVisualState(); }

void Selectable::LateUpdate() { ApplyVisualState(); }

// Clears the flags so a control switched off in mid-press doesn't come back looking held.
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    pointerInside_ = false;
    ApplyVisualState();
}

void Selectable::ApplyVisualState() {
    bool enabled = IsInteractable();
    bool held = enabled && pressed_ && pointerInside_;
    const bool lifted = enabled && hovered_ && !pressed_;
    // Disabled wins over held, and held over hovered. A press dragged outside has neither held nor
    // hovered_, so it shows normalColor with no offset.
    Color tint = !enabled ? disabledColor : held ? pressedColor : hovered_ ? highlightedColor : normalColor;
    if (Graphic* graphic = TargetGraphic()) graphic->SetTint(tint);
    if (auto* rect = Owner() ? Owner()->GetComponent<RectTransform>() : nullptr) {
        // A faint tint alone does not read as hover on bright art; rising does.
        rect->SetVisualOffset(held ? Vec2{0.0f, -pressOffset} : lifted ? Vec2{0.0f, pressOffset} : Vec2{});
    }
}

void Selectable::DeclareFields(Fields<Selectable>& fields) {
    fields.Base<Component>()
        .Value("interactable", &Selectable::interactable)
        .Value("normalColor", &Selectable::normalColor)
        .Value("highlightedColor", &Selectable::highlightedColor)
        .Value("pressedColor", &Selectable::pressedColor)
        .Value("disabledColor", &Selectable::disabledColor)
        .Value("pressOffset", &Selectable::pressOffset)
        .Describe("canvas units the control sinks while held and rises while hovered (0: it stays put)")
        .Ref("targetGraphic", &Selectable::targetGraphic_);
}

}  // namespace bellhop
