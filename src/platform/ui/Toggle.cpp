/*
 * Flips isOn on a click and keeps the graphic object's active state equal to it. Clicks pass
 * IsInteractable and then SetIsOn, which updates the graphic before any listener runs.
 */
#include "platform/ui/Toggle.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {

void Toggle::SetIsOn(bool on, bool notify) {
    // Setting the current state again notifies nobody.
    if (isOn == on) return;
    isOn = on;
    ShowState();
    if (!notify) return;
    // Copied so that a listener may add or remove listeners during the loop.
    std::vector<std::function<void(bool)>> listeners = onValueChanged;
    for (auto& listener : listeners) {
        if (listener) listener(isOn);
    }
}

void Toggle::SetGraphic(GameObject* graphic) {
    graphic_.Reset(graphic);
    ShowState();
}

void Toggle::ShowState() {
    if (GameObject* graphic = graphic_.Get()) graphic->SetActive(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

// The base Start must still run, as it applies the first tint.
void Toggle::Start() {
    Selectable::Start();
    ShowState();
}

void Toggle::DeclareFields(Fields<Toggle>& fields) {
    fields.Base<Selectable>().Value("isOn", &Toggle::isOn).Ref("graphic", &Toggle::graphic_);
}

void Toggle::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { ShowState(); }

}  // namespace bellhop
