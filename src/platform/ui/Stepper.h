#pragma once
// A choice among a few options, stepped through with a previous and a next
// button; its label shows the option chosen. Stepping past either end stays.
//
// Authored fields (component "Stepper"): options (texts), value (index),
// previousButton, nextButton (paths of Buttons), label (path of a Text).
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Button;
class Text;

class Stepper : public Component {
public:
    std::vector<std::string> options;
    int value = 0;
    Handle<Button> previousButton;
    Handle<Button> nextButton;
    Handle<Text> label;
    // Told the new index after a step (not after SetValue without notify).
    std::vector<std::function<void(int)>> onValueChanged;

    void SetOptions(std::vector<std::string> texts);
    void SetValue(int index, bool notify = true);
    void Step(int delta);

    static void DeclareFields(Fields<Stepper>& fields);

protected:
    void Awake() override;

private:
    void ShowValue();
};

}  // namespace bellhop
