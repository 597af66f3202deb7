/*
 * Plays a sound on a button's clicks by adding a listener to its onClick list. Awake finds the
 * button and registers; OnDestroy takes that listener off again through listened_.
 */
#include "presentation/ButtonSFX.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"

namespace bellhop {

void ButtonSFX::DeclareFields(Fields<ButtonSFX>& fields) {
    fields.Base<Component>()
        .Value("clickSFX", &ButtonSFX::clickSFX)
        .Describe("sound event played on a click; empty for none")
        .PathOrSelf("button", &ButtonSFX::button)
        .Describe("the button whose clicks sound");
}

void ButtonSFX::ClickListener::operator()() const {
    if (ButtonSFX* self = owner.Get()) self->clickSFX.Play(self->GetWorld().Audio());
}

void ButtonSFX::Awake() {
    // Added as a button's companion, nothing was authored: the button is this object's.
    if (!button) button.Reset(Owner()->GetComponent<Button>());
    Button* target = button.Get();
    if (target == nullptr) return;
    // Inserted at the front so the sound starts before listeners that are already there.
    target->onClick.insert(target->onClick.begin(), ClickListener{Handle<ButtonSFX>(this)});
    // Remembers the button actually used, as the public button field may be pointed elsewhere
    // later.
    listened_.Reset(target);
}

void ButtonSFX::OnDestroy() {
    Button* target = listened_.Get();
    if (target == nullptr) return;
    std::erase_if(target->onClick, [this](const std::function<void()>& listener) {
        // target returns null for other kinds of listener; comparing the owner spares another
        // ButtonSFX on the same button.
        const ClickListener* ours = listener.target<ClickListener>();
        return ours != nullptr && ours->owner.Get() == this;
    });
    listened_.Reset(nullptr);
}

}  // namespace bellhop
