#include "screens/SecondChanceViews.h"

#include <nlohmann/json.hpp>

#include "content/ConstraintCheck.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "levelrun/LevelManager.h"
#include "meta/Interfaces.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelFailedView.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void SecondChanceView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "titleText", titleTextPath, *this);
    screenfields::ReadPath(json, "gemsButton", gemsButtonPath, *this);
    screenfields::ReadPath(json, "priceText", priceTextPath, *this);
    screenfields::ReadPath(json, "closeButton", closeButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
    screenfields::ReadPath(json, "detailText", detailTextPath, *this);
}

void SecondChanceView::Awake() {
    BaseView::Awake();
    Bind();
}

void SecondChanceView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<SecondChanceView> self(this);
    screenfields::BindButton(*this, gemsButtonPath, [self] {
        if (SecondChanceView* live = self.Get(); live != nullptr && !live->HideCalled()) live->OnGemsButton();
    });
    screenfields::BindButton(*this, closeButtonPath, [self] {
        if (SecondChanceView* live = self.Get()) live->OnCloseButton();
    });
    screenfields::BindButton(*this, backgroundPath, [self] {
        if (SecondChanceView* live = self.Get()) live->OnBackgroundClick();
    });
}

void SecondChanceView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    screenfields::SetText(*this, priceTextPath, std::to_string(LevelManager::SecondChanceGems));
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_SecondChance_Shown();
}

void SecondChanceView::ShowView(const std::string& title) {
    if (ShowCalled()) return;
    screenfields::SetText(*this, titleTextPath, title);
    SetOffer(title);
    ShowView();
}

std::string SecondChanceView::Title() const {
    const Text* text = screenfields::ResolveComponent<Text>(*this, titleTextPath);
    return text != nullptr ? text->text : std::string();
}

bool SecondChanceView::CheckGems(const char* shopReason) {
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_SecondChanceUsed();
    const Currency* gems = DataAsset(*this, &DataManager::Gems);
    if (gems != nullptr && gems->Value() >= LevelManager::SecondChanceGems) return true;
    levelscreens::OpenShop(*this, shopReason);
    return false;
}

void SecondChanceView::OnCloseButton() {
    if (HideCalled()) return;
    HideView();
    if (GameplayUiManager* registry = Require<GameplayUiManager>()) registry->ShowView<LevelFailedView>();
}

void CustomerOverTimesUpView::Load(const nlohmann::json& json, LoadContext& context) {
    SecondChanceView::Load(json, context);
    screenfields::ReadPath(json, "extraTimeText", extraTimeTextPath, *this);
    screenfields::ReadPath(json, "extraGuestText", extraGuestTextPath, *this);
}

void CustomerOverTimesUpView::SetOffer(const std::string&) {
    const LevelManager* level = Require<LevelManager>();
    const int seconds = level != nullptr ? level->extraTimeInSeconds : 0;
    const int guests = level != nullptr ? level->extraCustomerCount : 0;
    screenfields::SetText(*this, extraTimeTextPath, "+" + std::to_string(seconds) + "s");
    screenfields::SetText(*this, extraGuestTextPath, "+" + std::to_string(guests));
    screenfields::SetText(*this, detailTextPath,
                          "+" + std::to_string(seconds) + " seconds and " + std::to_string(guests) + " more guests");
}

void CustomerOverTimesUpView::OnGemsButton() {
    if (!CheckGems(ShopReason)) return;
    HideView();
    if (LevelManager* level = Require<LevelManager>()) level->BuyExtraTimeAndCustomer();
}

void ConstraintFailView::Load(const nlohmann::json& json, LoadContext& context) {
    SecondChanceView::Load(json, context);
    screenfields::ReadPath(json, "icon", iconPath, *this);
}

void ConstraintFailView::SetOffer(const std::string& title) {
    screenfields::SetText(*this, detailTextPath, "Keep going with every guest's patience refilled");
    Image* icon = screenfields::ResolveComponent<Image>(*this, iconPath);
    if (icon == nullptr) return;
    // The title names the constraint; its picture follows it.
    const std::pair<ConstraintCheck, ConstraintIcon> constraints[] = {
        {ConstraintCheck::NoTrash, ConstraintIcon::NoTrash},
        {ConstraintCheck::NoOrder, ConstraintIcon::NoOrder},
        {ConstraintCheck::NoRoom, ConstraintIcon::NoRoom}};
    for (const auto& [check, picture] : constraints) {
        if (title == LevelManager::FailureText(check).title)
            icon->image = levelscreens::ConstraintPicture(*this, picture);
    }
}

void ConstraintFailView::OnGemsButton() {
    if (!CheckGems(ShopReason)) return;
    if (LevelManager* level = Require<LevelManager>()) level->BuyConstraintSecondChance();
    HideView();
}

}  // namespace bellhop
