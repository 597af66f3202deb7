/*
 * Gates the first launch on one stored flag: callers ask to show the screen with a callback, which
 * runs at once if the flag is set and otherwise waits in onInitDone_ until the player agrees.
 */
#include "meta/PrivacyPolicyView.h"

#include <nlohmann/json.hpp>

#include "economy/PlayerPrefsHelper.h"
#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void PrivacyPolicyView::DeclareFields(Fields<PrivacyPolicyView>& fields) {
    fields.Base<BaseView>()
        .Path("agreeButton", &PrivacyPolicyView::agreeButton)
        .Path("policyLink", &PrivacyPolicyView::policyLink);
}

bool PrivacyPolicyView::IsAccepted() { return PlayerPrefsHelper::GetBool(AcceptedKey, false); }

void PrivacyPolicyView::Awake() {
    BaseView::Awake();
    Bind();
}

void PrivacyPolicyView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<PrivacyPolicyView> self(this);
    levelscreens::OnClick(agreeButton.Get(), [self] {
        if (PrivacyPolicyView* live = self.Get()) live->OnAgreeButton();
    });
    levelscreens::OnClick(policyLink.Get(), [self] {
        if (PrivacyPolicyView* live = self.Get()) live->OnPolicyLink();
    });
}

void PrivacyPolicyView::ShowView(std::function<void(bool)> onDone) {
    if (IsAccepted()) {
        if (onDone) onDone(true);
        return;
    }
    // Binds here as well as in Awake, whichever comes first; bound_ keeps the click handlers from
    // being added twice.
    Bind();
    onInitDone_ = std::move(onDone);
    BaseView::ShowView();
}

void PrivacyPolicyView::OnAgreeButton() {
    if (HideCalled()) return;
    // The callback is taken out before anything else runs, so it fires once, and one that shows
    // the view again can store a new callback without losing it. By then the flag is stored and
    // the hide has begun.
    std::function<void(bool)> done = std::move(onInitDone_);
    onInitDone_ = {};
    PlayerPrefsHelper::SetBool(AcceptedKey, true);
    HideView();
    if (done) done(true);
}

void PrivacyPolicyView::OnPolicyLink() { OpenUrl(ServiceSettingsOf(GetWorld()).privacyPolicyURL); }

}  // namespace bellhop
