#pragma once
// Labels whose words do not fit their box as the game's fonts draw them at the
// screen's size: clipped or spilling text shows up here, not only in screenshots.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop::test {

// One line per shown, unwrapped label under `root` (itself included) that is wider than its box.
inline std::vector<std::string> OverflowingLabels(const GameObject& root, FontLibrary& fonts) {
    std::vector<std::string> found;
    auto visit = [&](auto& self, const GameObject& object) -> void {
        if (!object.ActiveInHierarchy()) return;
        const Text* label = object.GetComponent<Text>();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (label != nullptr && rect != nullptr && label->Enabled() && !label->wrap && !label->text.empty() &&
            label->text.find("<sprite=") == std::string::npos) {
            const Rect onScreen = rect->ScreenRect();
            const Rect onCanvas = rect->CanvasRect();
            const float scale = onCanvas.height > 0.0f ? onScreen.height / onCanvas.height : 1.0f;
            const float needed = fonts.Measure(label->text, label->font, label->fontSize * scale, 0.0f).x;
            if (needed > onScreen.width + 1.0f) {
                found.push_back(object.Name() + " \"" + label->text + "\" needs " + std::to_string(needed) +
                                " px, has " + std::to_string(onScreen.width));
            }
        }
        for (const GameObject* child : object.Children()) self(self, *child);
    };
    visit(visit, root);
    return found;
}

}  // namespace bellhop::test
