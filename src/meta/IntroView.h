#pragma once
// The intro screen at the end of start-up: the title art and Play, which
// leads to the hotel played last (the play button's own component opens it,
// behind the loading screen). Debug runs also show the testing aids: set the
// coin and gem balances to the whole numbers typed in, or add 10 gems.
//
// Authored fields (component "IntroView", besides the view's own):
//   playButton, testingAids (the aids' panel), coin, gems (InputFields),
//   setButton, addGemsButton
#include <optional>
#include <string_view>

#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class GameObject;
class InputField;

class IntroView : public BaseView {
public:
    static constexpr int AddedGems = 10;

    Handle<Button> playButton;
    Handle<GameObject> testingAids;
    Handle<InputField> coin;
    Handle<InputField> gems;
    Handle<Button> setButton;
    Handle<Button> addGemsButton;

    void ShowView(std::function<void()> action = {}) override;
    // The back key goes to the title's own back-key button (its quit prompt); a tap
    // outside does nothing here.
    void OnBackgroundClick() override {}
    void OnBackKey() override;
    void OnPlayButton();
    // Each balance whose field holds a whole number (not below zero) takes it; others stay.
    void OnSetCurrencyButton();
    void OnAddGemsButton();
    bool AidsShown() const;

    // The text as a whole number: digits only (a leading sign allowed), nothing else, in range.
    static std::optional<int> WholeNumber(std::string_view text);

    static void DeclareFields(Fields<IntroView>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    bool DebugOn() const;

    bool bound_ = false;
};

}  // namespace bellhop
