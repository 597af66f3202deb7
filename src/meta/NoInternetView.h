#pragma once
// The "no internet" screen of the global registry. Retry checks the
// connection behind the soft-loading popup ("Checking Connection...") and
// closes the screen only when the check succeeds; otherwise it stays open.
//
// Authored fields (component "NoInternetView", besides the view's own): retryButton.
#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;

class NoInternetView : public BaseView {
public:
    static constexpr const char* CheckingMessage = "Checking Connection...";

    Handle<Button> retryButton;

    void OnRetryButton();
    // A tap outside or the back key retries too: the screen has no other way out.
    void OnBackgroundClick() override { OnRetryButton(); }
    bool IsChecking() const { return checking_; }

    static void DeclareFields(Fields<NoInternetView>& fields);

protected:
    void Awake() override;

private:
    void OnChecked(bool connected);

    bool checking_ = false;
    bool bound_ = false;
};

}  // namespace bellhop
