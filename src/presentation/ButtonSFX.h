#pragma once
// A screen button's click sound. Every button gets one when it wakes (see
// RegisterPresentationComponents), so no button of a screen is left silent;
// authoring one picks another sound. The sound plays before the button's
// other listeners run, so a click that changes the scene is still heard.
//
// Authored fields (component "ButtonSFX"):
//   clickSFX: the sound event (default "Click"; empty for none)
//   button: the button (default this object's)
#include "platform/Component.h"
#include "platform/Handle.h"
#include "presentation/SoundEvents.h"

namespace bellhop {

class Button;

class ButtonSFX final : public Component {
public:
    static constexpr const char* DefaultClick = "Click";

    OneShotEvent clickSFX{DefaultClick};
    Handle<Button> button;

    static void DeclareFields(Fields<ButtonSFX>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The listener on the button, found again by its type to be taken off.
    struct ClickListener {
        Handle<ButtonSFX> owner;
        void operator()() const;
    };
    Handle<Button> listened_;
};

}  // namespace bellhop
