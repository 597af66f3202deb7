/*
 * Holds an index into a list of texts and keeps a label in step with it. Button clicks go through
 * Step to SetValue, which clamps, updates the label and then tells the listeners; Awake does the
 * wiring.
 */
#include "platform/ui/Stepper.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bellhop {

void Stepper::DeclareFields(Fields<Stepper>& fields) {
    fields.Base<Component>()
        .Value("options", &Stepper::options)
        .Value("value", &Stepper::value)
        .Path("previousButton", &Stepper::previousButton)
        .Path("nextButton", &Stepper::nextButton)
        .Path("label", &Stepper::label);
}

void Stepper::Awake() {
    // The buttons may outlive this component, so their listeners hold a handle and do nothing once
    // it is gone.
    Handle<Stepper> self(this);
    if (Button* previous = previousButton.Get()) {
        previous->onClick.push_back([self] {
            if (Stepper* live = self.Get()) live->Step(-1);
        });
    }
    if (Button* next = nextButton.Get()) {
        next->onClick.push_back([self] {
            if (Stepper* live = self.Get()) live->Step(1);
        });
    }
    ShowValue();
}

void Stepper::SetOptions(std::vector<std::string> texts) {
    options = std::move(texts);
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs low <= high.
    value = std::clamp(value, 0, std::max(0, static_cast<int>(options.size()) - 1));
    ShowValue();
}

void Stepper::SetValue(int index, bool notify) {
    if (options.empty()) return;
    const int clamped = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // With three options and value 2, Step(1) clamps 3 back to 2, so no listener is called.
    const bool changed = clamped != value;
    value = clamped;
    ShowValue();
    if (!notify || !changed) return;
    Handle<Stepper> self(this);
    // Iterates a copy because a listener may edit the list, and checks the handle because one may
    // destroy this component.
    for (const auto& listener : std::vector(onValueChanged)) {
        if (!self) return;
        if (listener) listener(value);
    }
}

void Stepper::Step(int delta) { SetValue(value + delta); }

void Stepper::ShowValue() {
    Text* text = label.Get();
    if (text == nullptr) return;
    text->text = value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "";
}

}  // namespace bellhop
