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

    // Runs what a click runs, whatever the control's state (tutorials, tests).
    void Click();

    void OnPointerClick(const PointerEventData& data) override;
    static void DeclareFields(Fields<Button>& fields);
};

}  // namespace bellhop
