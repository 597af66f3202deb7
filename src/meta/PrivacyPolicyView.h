#pragma once
// The privacy screen of the first launch: shown until the player agrees once
// (kept as "PrivacyPolicy"); the link opens the policy page in the browser.
// There is no way past it but Agree.
//
// Authored fields (component "PrivacyPolicyView", besides the view's own): agreeButton, policyLink.
#include <functional>

#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;

class PrivacyPolicyView : public BaseView {
public:
    static constexpr const char* AcceptedKey = "PrivacyPolicy";

    Handle<Button> agreeButton;
    Handle<Button> policyLink;

    static bool IsAccepted();

    using BaseView::ShowView;
    // Accepted already: onDone(true) at once and nothing shows. Otherwise the screen
    // shows and onDone runs when the player agrees.
    void ShowView(std::function<void(bool)> onDone);
    void OnAgreeButton();
    void OnPolicyLink();
    void OnBackgroundClick() override {}

    static void DeclareFields(Fields<PrivacyPolicyView>& fields);

protected:
    void Awake() override;

private:
    void Bind();

    std::function<void(bool)> onInitDone_;
    bool bound_ = false;
};

}  // namespace bellhop
