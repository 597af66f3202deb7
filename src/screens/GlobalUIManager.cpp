#include "screens/GlobalUIManager.h"

#include "interfaces/Tutorial.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/Button.h"

namespace bellhop {

void GlobalUIManager::Update() {
    if (!IsRegistered()) return;
    if (GetWorld().GetInput().BackPressed()) OnBackButton();
}

void GlobalUIManager::OnBackButton() {
    const std::vector<std::type_index> opened = BaseView::OpenedViews(GetWorld());
    if (const ITutorialManager* tutorial = Optional<ITutorialManager>();
        tutorial != nullptr && tutorial->IsTutorialRunning()) {
        return;
    }
    if (opened.empty()) {
        // No screen is up: the scene's own way back (the map's Back, the title's Quit).
        if (Button* button = Button::BackKeyButton(GetWorld())) button->Click();
        return;
    }
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        // This registry's own views, then any other (the scene's screens, offer
        // screens) through its opening.
        BaseView* view = GetView(*it);
        if (view == nullptr) view = BaseView::OpenedView(GetWorld(), *it);
        if (view != nullptr && view->IsBackAllowed()) {
            view->OnBackKey();
            return;
        }
    }
}

}  // namespace bellhop
