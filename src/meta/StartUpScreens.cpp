/*
 * Shows the title's privacy screen and then the intro, once per component. Awake offers the
 * component as a service so the start-up sequence can reach it; Start covers a start-up that is
 * already done.
 */
#include "meta/StartUpScreens.h"

#include <nlohmann/json.hpp>

#include "meta/FirebaseManager.h"
#include "meta/IntroView.h"
#include "meta/PrivacyPolicyView.h"
#include "platform/Fields.h"
#include "platform/World.h"

namespace bellhop {

void StartUpScreens::DeclareFields(Fields<StartUpScreens>& fields) {
    fields.Base<Component>()
        .Ref("introView", &StartUpScreens::introView)
        .Ref("privacyPolicyView", &StartUpScreens::privacyPolicyView);
}

void StartUpScreens::Awake() { registration_ = Services().Scoped<StartUpScreens>(*this); }

void StartUpScreens::OnDestroy() { registration_.Reset(); }

void StartUpScreens::Start() {
    // A start-up that ended in an earlier scene does not run again: this title shows its screens now.
    const FirebaseManager* manager = Require<FirebaseManager>();
    if (manager != nullptr && manager->IsStartUpDone()) ShowScreens();
}

void StartUpScreens::ShowScreens() {
    // Start and an outside caller may both ask; the second call does nothing.
    if (shown_) return;
    shown_ = true;
    Handle<IntroView> intro = introView;
    // Holds a copy of the handle, not `this`, and ignores the answer: the intro follows whatever
    // the flag says.
    auto showIntro = [intro](bool) {
        if (IntroView* view = intro.Get()) view->ShowView();
    };
    if (PrivacyPolicyView* privacy = privacyPolicyView.Get()) {
        privacy->ShowView(showIntro);
    } else {
        showIntro(true);
    }
}

}  // namespace bellhop
