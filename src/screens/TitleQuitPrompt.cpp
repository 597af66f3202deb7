/*
 * Wires the title's quit confirmation: one button opens the panel, one closes it and one asks the
 * World to quit. All wiring happens once in Awake, and the panel's own active flag is the only
 * record of whether the prompt is open.
 */
#include "screens/TitleQuitPrompt.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"

namespace bellhop {

void TitleQuitPrompt::Awake() {
    Handle<TitleQuitPrompt> self(this);
    auto listen = [&](Handle<Button>& button, const char* name, void (TitleQuitPrompt::*action)()) {
        // A missing button is warned about and skipped, so the others still work.
        if (button.Get() == nullptr) {
            Log::Warning("TitleQuitPrompt on ", Owner()->Name(), ": no ", name);
            return;
        }
        button->onClick.push_back([self, action] {
            if (TitleQuitPrompt* live = self.Get()) (live->*action)();
        });
    };
    listen(openButton, "openButton", &TitleQuitPrompt::Open);
    listen(stayButton, "stayButton", &TitleQuitPrompt::Close);
    if (quitButton.Get() != nullptr) {
        // Quitting needs only the world, so this listener holds no handle to the prompt.
        World* world = &GetWorld();
        quitButton->onClick.push_back([world] { world->RequestQuit(); });
    } else {
        Log::Warning("TitleQuitPrompt on ", Owner()->Name(), ": no quitButton");
    }
    // The prompt starts closed even if the panel was left active in the scene.
    Close();
}

void TitleQuitPrompt::Open() {
    if (GameObject* shown = panel.Get()) shown->SetActive(true);
}

void TitleQuitPrompt::Close() {
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

bool TitleQuitPrompt::IsOpen() const {
    const GameObject* shown = panel.Get();
    return shown != nullptr && shown->ActiveSelf();
}

void TitleQuitPrompt::DeclareFields(Fields<TitleQuitPrompt>& fields) {
    fields.Base<Component>()
        .Ref("panel", &TitleQuitPrompt::panel)
        .Describe("the confirmation, shown and hidden")
        .Ref("openButton", &TitleQuitPrompt::openButton)
        .Ref("quitButton", &TitleQuitPrompt::quitButton)
        .Ref("stayButton", &TitleQuitPrompt::stayButton);
}

}  // namespace bellhop
