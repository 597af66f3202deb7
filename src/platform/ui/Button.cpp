#include "platform/ui/Button.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"

namespace bellhop {

void Button::Click() {
    // A listener may add or remove listeners; run the ones present at the click.
    // A listener may also load a scene, which can free this button at once when no frame is running.
    std::vector<std::function<void()>> listeners = onClick;
    std::string scene = loadScene;
    World* world = &GetWorld();
    Handle<Button> self(this);
    for (auto& listener : listeners) {
        if (!self) return;
        if (listener) listener();
    }
    if (!scene.empty()) world->LoadScene(scene);
}

Button* Button::BackKeyButton(World& world) {
    Button* frontmost = nullptr;
    // Canvases in draw order and each tree depth first: the last match is drawn on top.
    for (Canvas* canvas : Canvas::InDrawOrder(world)) {
        if (canvas->Owner() == nullptr) continue;
        for (Button* button : canvas->Owner()->GetComponentsInChildren<Button>()) {
            if (button->backKey && button->Enabled() && button->IsInteractable()) frontmost = button;
        }
    }
    return frontmost;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::DeclareFields(Fields<Button>& fields) {
    fields.Base<Selectable>()
        .Value("loadScene", &Button::loadScene)
        .Describe("scene loaded after the listeners; empty for none")
        .Value("backKey", &Button::backKey)
        .Describe("the back key (Escape) presses it when no screen takes the key");
}

}  // namespace bellhop
