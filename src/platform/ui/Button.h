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
    void Load(const nlohmann::json& fields, LoadContext& context) override;
};

}  // namespace bellhop
