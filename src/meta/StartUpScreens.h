#pragma once
// The title scene's first screens: the privacy screen (until agreed once),
// then the intro. The start-up sequence shows them when it ends; a title
// opened again later, with the services long up, shows them at once.
//
// Authored fields (component "StartUpScreens"): introView, privacyPolicyView
// (references in the scene).
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Services.h"

namespace bellhop {

class IntroView;
class PrivacyPolicyView;

class StartUpScreens : public Component {
public:
    Handle<IntroView> introView;
    Handle<PrivacyPolicyView> privacyPolicyView;

    void ShowScreens();

    static void DeclareFields(Fields<StartUpScreens>& fields);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ServiceRegistration registration_;
    bool shown_ = false;
};

}  // namespace bellhop
