/*
 * Runs the retry loop of the connection screen: a tap starts one asynchronous check, a loading
 * popup covers the wait, and the answer either closes the screen or leaves it up for another try.
 * The checking_ flag spans the time from tap to answer.
 */
#include "meta/NoInternetView.h"

#include <nlohmann/json.hpp>

#include "meta/InternetManager.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "screens/GlobalUIManager.h"
#include "screens/LevelScreenParts.h"
#include "screens/SoftLoadingView.h"

namespace bellhop {

void NoInternetView::DeclareFields(Fields<NoInternetView>& fields) {
    fields.Base<BaseView>().Path("retryButton", &NoInternetView::retryButton);
}

void NoInternetView::Awake() {
    BaseView::Awake();
    if (bound_) return;
    bound_ = true;
    Handle<NoInternetView> self(this);
    levelscreens::OnClick(retryButton.Get(), [self] {
        if (NoInternetView* live = self.Get()) live->OnRetryButton();
    });
}

void NoInternetView::OnRetryButton() {
    // Taps during a running check or after the hide has begun are dropped, so one check runs at a
    // time.
    if (checking_ || HideCalled()) return;
    InternetManager* internet = Require<InternetManager>();
    if (internet == nullptr) return;
    // Set before the check starts, so that even an immediate answer finds it set and clears it.
    checking_ = true;
    if (const GlobalUIManager* global = Require<GlobalUIManager>()) {
        if (SoftLoadingView* soft = global->GetView<SoftLoadingView>()) {
            levelscreens::BringToFront(*soft);
            soft->ShowView(std::string(CheckingMessage));
        }
    }
    Handle<NoInternetView> self(this);
    internet->CheckNetConnection([self](bool connected) {
        if (NoInternetView* live = self.Get()) live->OnChecked(connected);
    });
}

// The flag and the popup are reset on either result; otherwise a failed check would block the next
// retry.
void NoInternetView::OnChecked(bool connected) {
    checking_ = false;
    if (const GlobalUIManager* global = Require<GlobalUIManager>()) {
        if (SoftLoadingView* soft = global->GetView<SoftLoadingView>()) soft->HideView();
    }
    if (connected) HideView();
}

}  // namespace bellhop
