/*
 * Runs the paid offers that can rescue a level. Showing by title fills in the title and the
 * subclass's offer, then goes through the general ShowView, which sets the price, raises the view
 * and logs it. A gems click reaches the subclass, which asks CheckGems and then hands the purchase
 * to LevelManager; closing leads to LevelFailedView instead. The base view's show and hide flags
 * keep repeated clicks or calls from running a step twice.
 */
#include "screens/SecondChanceViews.h"

#include <nlohmann/json.hpp>

#include "content/ConstraintCheck.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "interfaces/Meta.h"
#include "levelrun/LevelManager.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelFailedView.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void SecondChanceView::DeclareFields(Fields<SecondChanceView>& fields) {
    fields.Base<BaseView>()
        .Path("titleText", &SecondChanceView::titleText)
        .Path("gemsButton", &SecondChanceView::gemsButton)
        .Path("priceText", &SecondChanceView::priceText)
        .Path("closeButton", &SecondChanceView::closeButton)
        .Path("background", &SecondChanceView::background)
        .Path("detailText", &SecondChanceView::detailText);
}

void SecondChanceView::Awake() {
    BaseView::Awake();
    Bind();
}

// Called from both Awake and ShowView, because a view may be shown before its Awake has run;
// bound_ keeps the listeners from being added twice. The listeners hold a handle rather than this,
// so a click that arrives after the view is gone finds null and does nothing.
void SecondChanceView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<SecondChanceView> self(this);
    levelscreens::OnClick(gemsButton.Get(), [self] {
        // Once hiding has begun the gems button is dead, so a quick second click cannot buy again
        // during the closing animation.
        if (SecondChanceView* live = self.Get(); live != nullptr && !live->HideCalled()) live->OnGemsButton();
    });
    levelscreens::OnClick(closeButton.Get(), [self] {
        if (SecondChanceView* live = self.Get()) live->OnCloseButton();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (SecondChanceView* live = self.Get()) live->OnBackgroundClick();
    });
}

void SecondChanceView::ShowView(std::function<void()> action) {
    Bind();
    // A repeated call while the view is already shown returns here, before it can log a second
    // shown event.
    if (ShowCalled()) return;
    levelscreens::SetText(priceText.Get(), std::to_string(LevelManager::SecondChanceGems));
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_SecondChance_Shown();
}

void SecondChanceView::ShowView(const std::string& title) {
    // Checked before the texts are written, so a second offer cannot relabel the one already on
    // screen.
    if (ShowCalled()) return;
    levelscreens::SetText(titleText.Get(), title);
    SetOffer(title);
    ShowView();
}

std::string SecondChanceView::Title() const {
    const Text* text = titleText.Get();
    return text != nullptr ? text->text : std::string();
}

// The use is logged before the balance is compared, so a click that ends in the shop counts too.
// Nothing is deducted here; the subclass goes on to LevelManager only after true.
bool SecondChanceView::CheckGems(const char* shopReason) {
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_SecondChanceUsed();
    const Currency* gems = DataAsset(*this, &DataManager::Gems);
    // Holding exactly the price is enough. A missing currency asset counts as too few gems and
    // opens the shop.
    if (gems != nullptr && gems->Value() >= LevelManager::SecondChanceGems) return true;
    levelscreens::OpenShop(*this, shopReason);
    return false;
}

void SecondChanceView::OnCloseButton() {
    // The close button and the background both end up here, and this stops the second from showing
    // LevelFailedView again.
    if (HideCalled()) return;
    HideView();
    if (GameplayUiManager* registry = Require<GameplayUiManager>()) registry->ShowView<LevelFailedView>();
}

void CustomerOverTimesUpView::DeclareFields(Fields<CustomerOverTimesUpView>& fields) {
    fields.Base<SecondChanceView>()
        .Path("extraTimeText", &CustomerOverTimesUpView::extraTimeText)
        .Path("extraGuestText", &CustomerOverTimesUpView::extraGuestText);
}

// With 60 seconds and 3 guests the labels read "+60s" and "+3", and the detail line "+60 seconds
// and 3 more guests". Without a LevelManager both amounts read as 0.
void CustomerOverTimesUpView::SetOffer(const std::string&) {
    const LevelManager* level = Require<LevelManager>();
    const int seconds = level != nullptr ? level->extraTimeInSeconds : 0;
    const int guests = level != nullptr ? level->extraCustomerCount : 0;
    levelscreens::SetText(extraTimeText.Get(), "+" + std::to_string(seconds) + "s");
    levelscreens::SetText(extraGuestText.Get(), "+" + std::to_string(guests));
    levelscreens::SetText(detailText.Get(),
                          "+" + std::to_string(seconds) + " seconds and " + std::to_string(guests) + " more guests");
}

void CustomerOverTimesUpView::OnGemsButton() {
    if (!CheckGems(ShopReason)) return;
    HideView();
    if (LevelManager* level = Require<LevelManager>()) level->BuyExtraTimeAndCustomer();
}

void ConstraintFailView::DeclareFields(Fields<ConstraintFailView>& fields) {
    fields.Base<SecondChanceView>().Path("icon", &ConstraintFailView::icon);
}

void ConstraintFailView::SetOffer(const std::string& title) {
    levelscreens::SetText(detailText.Get(), "Keep going with every guest's patience refilled");
    Image* shown = icon.Get();
    if (shown == nullptr) return;
    // The title names the constraint; its picture follows it.
    const std::pair<ConstraintCheck, ConstraintIcon> constraints[] = {
        {ConstraintCheck::NoTrash, ConstraintIcon::NoTrash},
        {ConstraintCheck::NoOrder, ConstraintIcon::NoOrder},
        {ConstraintCheck::NoRoom, ConstraintIcon::NoRoom}};
    // The match is on the exact title text, so the caller must pass the title that FailureText
    // gives. A title that matches none of the three leaves the image as it was.
    for (const auto& [check, picture] : constraints) {
        if (title == LevelManager::FailureText(check).title)
            shown->image = levelscreens::ConstraintPicture(*this, picture);
    }
}

void ConstraintFailView::OnGemsButton() {
    // With too few gems the view stays open behind the shop, so the player can come back and try
    // again.
    if (!CheckGems(ShopReason)) return;
    if (LevelManager* level = Require<LevelManager>()) level->BuyConstraintSecondChance();
    HideView();
}

}  // namespace bellhop
