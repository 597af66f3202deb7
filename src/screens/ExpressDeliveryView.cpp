/*
 * Hands over finished upgrades one at a time in a single popup. ShowView delivers the first as the
 * popup comes in, and each OK or background click then delivers the next waiting one in place or
 * closes the popup. Deliver fills in the picture and the name before it applies the upgrade and
 * drops its timer entry. OK stays hidden until the view reports that it is fully shown.
 */
#include "screens/ExpressDeliveryView.h"

#include <nlohmann/json.hpp>

#include "interfaces/Floor.h"
#include "interfaces/Screens.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void ExpressDeliveryView::DeclareFields(Fields<ExpressDeliveryView>& fields) {
    fields.Base<BaseView>()
        .Path("itemImage", &ExpressDeliveryView::itemImage)
        .Path("itemNameText", &ExpressDeliveryView::itemNameText)
        .Path("okButtonObject", &ExpressDeliveryView::okButton)
        .Path("background", &ExpressDeliveryView::background)
        .Value("rewardSFX", &ExpressDeliveryView::rewardSFX);
}

void ExpressDeliveryView::Awake() {
    BaseView::Awake();
    // Clicks are bound once, since a second binding would deliver two upgrades for one press.
    if (bound_) return;
    bound_ = true;
    // The clicks hold a handle instead of this, so one that comes after the view is gone does
    // nothing.
    Handle<ExpressDeliveryView> self(this);
    levelscreens::OnClick(okButton.Get(), [self] {
        if (ExpressDeliveryView* live = self.Get()) live->OnOkButton();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (ExpressDeliveryView* live = self.Get()) live->OnBackgroundClick();
    });
}

bool ExpressDeliveryView::IsOkShown() const {
    const GameObject* ok = okButton.Get();
    return ok != nullptr && ok->ActiveSelf();
}

void ExpressDeliveryView::ShowView(const UpgradeConfig& upgradeConfig) {
    // A call made while the popup is already showing is dropped whole, and its upgrade is not
    // delivered.
    if (ShowCalled()) return;
    // A copy: delivering raises the line, which may move what the caller pointed at.
    const UpgradeConfig config = upgradeConfig;
    levelscreens::BringToFront(*this);
    BaseView::ShowView();
    levelscreens::SetActive(okButton, false);
    Deliver(config);
}

void ExpressDeliveryView::Deliver(const UpgradeConfig& upgradeConfig) {
    currentUpgradeConfig = upgradeConfig;
    if (Image* picture = itemImage.Get()) {
        // A level without a drawn picture comes as the authored parcel, never as a blank glow.
        if (!fallbackPicture_) fallbackPicture_ = picture->image;
        // The fallback was taken before the first overwrite, so it stays the authored picture
        // however many upgrades have been shown since.
        const bool drawn = ResolvePictureFile(GetWorld().GetResources().Root(), upgradeConfig.render).has_value();
        picture->image = drawn ? upgradeConfig.render : *fallbackPicture_;
        // Two quick presses can come within the 0.3 s of a pop. The old one is stopped so that two
        // routines never scale the same picture.
        StopRoutine(popping_);
        popping_ = StartRoutine(levelscreens::Pop(Handle<GameObject>(picture->Owner()), PopScale, PopSeconds));
    }
    levelscreens::SetText(itemNameText.Get(), upgradeConfig.label);
    PlaySound(rewardSFX);
    if (IUpgradeManager* upgrades = Optional<IUpgradeManager>()) upgrades->UpgradeItem(upgradeConfig);
    if (IGameScreens* screens = Require<IGameScreens>()) screens->RemoveUpgradeTimerItem(upgradeConfig.upgradeKey);
}

void ExpressDeliveryView::OnViewShowDone() {
    BaseView::OnViewShowDone();
    levelscreens::SetActive(okButton, true);
}

void ExpressDeliveryView::OnOkButton() {
    // Once closing has begun a further press must not deliver another upgrade.
    if (HideCalled()) return;
    IUpgradeManager* upgrades = Optional<IUpgradeManager>();
    const UpgradeConfig* next = upgrades != nullptr ? upgrades->GetRemainUpgradeConfig() : nullptr;
    if (next == nullptr) {
        HideView();
        return;
    }
    // Deliver still reads the upgrade's key after applying it, so it works on a copy and not on
    // the manager's own entry.
    const UpgradeConfig config = *next;
    Deliver(config);
    levelscreens::SetActive(okButton, true);
}

}  // namespace bellhop
