#pragma once
// A one-line text box: a tap focuses it (and takes the focus from any other),
// typed characters go to the end, Erase takes the last one off, Confirm or a
// tap elsewhere ends the typing. The label shows the text, with a caret while focused.
//
// Authored fields (component "InputField"): text, characterLimit (0: none), label (path of a Text).
#include <cstddef>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace bellhop {

class Text;

class InputField : public Component, public PointerHandler {
public:
    std::string text;
    int characterLimit = 0;
    Handle<Text> label;

    bool IsFocused() const { return focused_; }
    void Focus();
    void Blur();
    void SetText(std::string value);

    void OnPointerClick(const PointerEventData& data) override;
    bool WantsHandCursor() const override { return true; }

    static void DeclareFields(Fields<InputField>& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();

    bool focused_ = false;
};

}  // namespace bellhop
