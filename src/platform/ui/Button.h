#pragma once
// A pressable control: a click (down and up on it) runs its listeners and,
// when authored, loads a scene.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace bellhop {

class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    std::string loadScene;  // scene loaded after the listeners; empty for none
    bool backKey = false;   // the back key presses it when no screen takes the key

    // The back key's button: among the active, interactable ones marked backKey,
    // the last on the frontmost canvas (what the player sees on top); nullptr for none.
    static Button* BackKeyButton(World& world);

    // Runs what a click runs, whatever the control's state (tutorials, tests).
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    static void DeclareFields(Fields<Button>& fields);
};

}  // namespace bellhop
