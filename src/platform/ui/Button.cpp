#include "platform/ui/Button.h"

#include "platform/World.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

void Button::Click() {
    // A listener may add or remove listeners; run the ones present at the click.
    std::vector<std::function<void()>> listeners = onClick;
    for (auto& listener : listeners) {
        if (listener) listener();
    }
    if (!loadScene.empty() && Owner()) GetWorld().LoadScene(loadScene);
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::Load(const nlohmann::json& json, LoadContext& context) {
    Selectable::Load(json, context);
    fields::Read(json, "loadScene", loadScene, *this);
}

}  // namespace bellhop
