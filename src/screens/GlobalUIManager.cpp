#include "screens/GlobalUIManager.h"

#include "core/OptionalManagers.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "screens/GameplayUiManager.h"

namespace bellhop {

void GlobalUIManager::Update() {
    if (!IsRegistered()) return;
    if (GetWorld().GetInput().BackPressed()) OnBackButton();
}

void GlobalUIManager::OnBackButton() {
    const std::vector<std::type_index> opened = BaseView::OpenedViews();
    if (opened.empty()) return;
    if (const ITutorialManager* tutorial = Presence<ITutorialManager>::Get();
        tutorial != nullptr && tutorial->IsTutorialRunning()) {
        return;
    }
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
        BaseView* view = GetView(*it);
        if (view == nullptr) {
            if (GameplayUiManager* gameplay = GameplayUiManager::Instance()) view = gameplay->GetView(*it);
        }
        // Views outside both registries (offer screens) are found through their opening.
        if (view == nullptr) view = BaseView::OpenedView(*it);
        if (view != nullptr && view->IsBackAllowed()) {
            view->OnBackgroundClick();
            return;
        }
    }
}

}  // namespace bellhop
