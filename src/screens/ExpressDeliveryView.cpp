#include "screens/ExpressDeliveryView.h"

#include <nlohmann/json.hpp>

#include "floor/Interfaces.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "screens/Interfaces.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void ExpressDeliveryView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "itemImage", itemImagePath, *this);
    screenfields::ReadPath(json, "itemNameText", itemNameTextPath, *this);
    screenfields::ReadPath(json, "okButtonObject", okButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
}

void ExpressDeliveryView::Awake() {
    BaseView::Awake();
    if (bound_) return;
    bound_ = true;
    Handle<ExpressDeliveryView> self(this);
    screenfields::BindButton(*this, okButtonPath, [self] {
        if (ExpressDeliveryView* live = self.Get()) live->OnOkButton();
    });
    screenfields::BindButton(*this, backgroundPath, [self] {
        if (ExpressDeliveryView* live = self.Get()) live->OnBackgroundClick();
    });
}

bool ExpressDeliveryView::IsOkShown() const {
    const GameObject* ok = screenfields::Resolve(*this, okButtonPath);
    return ok != nullptr && ok->ActiveSelf();
}

void ExpressDeliveryView::ShowView(const UpgradeConfig& upgradeConfig) {
    if (ShowCalled()) return;
    // A copy: delivering raises the line, which may move what the caller pointed at.
    const UpgradeConfig config = upgradeConfig;
    levelscreens::BringToFront(*this);
    BaseView::ShowView();
    levelscreens::SetActive(screenfields::Resolve(*this, okButtonPath), false);
    Deliver(config);
}

void ExpressDeliveryView::Deliver(const UpgradeConfig& upgradeConfig) {
    currentUpgradeConfig = upgradeConfig;
    if (Image* picture = screenfields::ResolveComponent<Image>(*this, itemImagePath))
        picture->image = upgradeConfig.render;
    screenfields::SetText(*this, itemNameTextPath, upgradeConfig.lable);
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) upgrades->UpgradeItem(upgradeConfig);
    if (IGameScreens* screens = Require<IGameScreens>()) screens->RemoveUpgradeTimerItem(upgradeConfig.upgradeKey);
}

void ExpressDeliveryView::OnViewShowDone() {
    BaseView::OnViewShowDone();
    levelscreens::SetActive(screenfields::Resolve(*this, okButtonPath), true);
}

void ExpressDeliveryView::OnOkButton() {
    if (HideCalled()) return;
    IUpgradeManager* upgrades = Optional<IUpgradeManager>();
    const UpgradeConfig* next = upgrades != nullptr ? upgrades->GetRemainUpgradeConfig() : nullptr;
    if (next == nullptr) {
        HideView();
        return;
    }
    const UpgradeConfig config = *next;
    Deliver(config);
    levelscreens::SetActive(screenfields::Resolve(*this, okButtonPath), true);
}

}  // namespace bellhop
