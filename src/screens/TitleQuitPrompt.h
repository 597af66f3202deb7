#pragma once
// The title's way out on a desktop: a Quit button in the corner opens a small
// confirmation; Quit there closes the game, Stay (or the back key) closes the
// confirmation. The buttons are marked for the back key in the scene, so Escape
// on the title asks first and Escape again changes nothing.
//
// Authored fields (component "TitleQuitPrompt"): panel (the confirmation, shown
// and hidden), openButton, quitButton, stayButton.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Button;
class GameObject;

class TitleQuitPrompt : public Component {
public:
    Handle<GameObject> panel;
    Handle<Button> openButton;
    Handle<Button> quitButton;
    Handle<Button> stayButton;

    void Open();
    void Close();
    bool IsOpen() const;

    static void DeclareFields(Fields<TitleQuitPrompt>& fields);

protected:
    void Awake() override;
};

}  // namespace bellhop
