/*
 * Edits a line of UTF-8 text from the world's keyboard input while the field has the focus. A
 * per-world record names the focused field, and each field also keeps its own flag; Focus and Blur
 * change the two together. Update applies Erase, then typed characters, then the ways to end
 * typing, and Show copies the result to the label.
 */
#include "platform/ui/InputField.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace bellhop {
namespace {

// One field of a world takes the keyboard at a time.
struct FocusedField {
    Handle<InputField> field;
};

// The bytes of the last UTF-8 character of `text`.
size_t LastCharacterLength(const std::string& text) {
    // Steps back over continuation bytes (10xxxxxx) until a lead byte is reached. For "aé" the
    // last byte is a continuation and the one before it is not, so the result is 2. Empty text
    // gives 0 through the final min.
    size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80) {
        ++length;
    }
    return std::min(length, text.size());
}

size_t CharacterCount(const std::string& text) {
    size_t count = 0;
    // Each character has exactly one byte that is not a continuation, so counting those counts
    // characters: "aé" is three bytes but counts 2.
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

}  // namespace

void InputField::DeclareFields(Fields<InputField>& fields) {
    fields.Base<Component>()
        .Value("text", &InputField::text)
        .Value("characterLimit", &InputField::characterLimit)
        .Describe("0: no limit")
        .Path("label", &InputField::label);
}

void InputField::Awake() { Show(); }

void InputField::Focus() {
    FocusedField& focused = GetWorld().WorldLocal<FocusedField>();
    // The previous holder is blurred so that its flag clears and its label loses the caret.
    if (InputField* other = focused.field.Get(); other != nullptr && other != this) other->Blur();
    focused.field = this;
    focused_ = true;
    Show();
}

void InputField::Blur() {
    // OnDisable calls this for unfocused fields too; they leave without touching the shared
    // record.
    if (!focused_) return;
    focused_ = false;
    FocusedField& focused = GetWorld().WorldLocal<FocusedField>();
    // Only its own entry is cleared, so a field cannot drop the focus of another.
    if (focused.field.Get() == this) focused.field = nullptr;
    Show();
}

void InputField::SetText(std::string value) {
    text = std::move(value);
    Show();
}

void InputField::OnPointerClick(const PointerEventData&) { Focus(); }

void InputField::OnDisable() { Blur(); }

void InputField::Update() {
    if (!focused_) return;
    Input& input = GetWorld().GetInput();
    bool changed = false;
    // Erase comes before the typed text, so it frees room in the same frame: with limit 3, "abc"
    // plus Erase and "d" ends as "abd".
    if (input.KeyPressed(Key::Erase) && !text.empty()) {
        text.erase(text.size() - LastCharacterLength(text));
        changed = true;
    }
    const std::string& typed = input.TypedText();
    for (size_t i = 0; i < typed.size();) {
        size_t length = 1;
        while (i + length < typed.size() && (static_cast<unsigned char>(typed[i + length]) & 0xC0) == 0x80) ++length;
        // The limit is checked for each whole character, never splitting one; those over it are
        // skipped, yet the index still moves on.
        if (characterLimit <= 0 || CharacterCount(text) < static_cast<size_t>(characterLimit)) {
            text.append(typed, i, length);
            changed = true;
        }
        i += length;
    }
    // A press anywhere but here ends the typing; a press here keeps it.
    bool elsewhere = false;
    for (const PointerEvent& event : input.PointerEvents()) {
        if (event.phase == PointerPhase::Down) elsewhere = true;
    }
    if (input.KeyPressed(Key::Confirm)) {
        input.ConsumeKey(Key::Confirm);
        // Blur refreshes the label, so edits made earlier in this frame still show despite the
        // early return.
        Blur();
        return;
    }
    if (elsewhere && !changed) {
        // The click that lands here focuses again after this frame's events.
        Blur();
        return;
    }
    if (changed) Show();
}

void InputField::Show() {
    if (Text* shown = label.Get()) shown->text = focused_ ? text + "|" : text;
}

}  // namespace bellhop
