#include "screens/InGameBoosterPurchaseView.h"

#include <nlohmann/json.hpp>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "meta/Interfaces.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {
namespace {

// The purchase events' names; the pre-level ones say "SuperBoots" with an s.
std::string PurchaseName(RewardType type) {
    switch (type) {
        case RewardType::SuperBoot:
            return "SuperBoots";
        default:
            return std::string(EnumName(type));
    }
}

bool IsPreLevel(RewardType type) {
    return type == RewardType::DoubleCoin || type == RewardType::SuperBoot || type == RewardType::SuperMachine;
}

}  // namespace

std::string InGameBoosterPurchaseView::PriceText(int priceInGems) {
    return "Buy <sprite=0> " + std::to_string(priceInGems);
}

void InGameBoosterPurchaseView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "titleText", titleTextPath, *this);
    screenfields::ReadPath(json, "detailText", detailTextPath, *this);
    screenfields::ReadPath(json, "gemsText", gemsTextPath, *this);
    screenfields::ReadPath(json, "boosterImage", boosterImagePath, *this);
    screenfields::ReadPath(json, "buyButton", buyButtonPath, *this);
    screenfields::ReadPath(json, "closeButton", closeButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
}

void InGameBoosterPurchaseView::Awake() {
    BaseView::Awake();
    Bind();
}

void InGameBoosterPurchaseView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<InGameBoosterPurchaseView> self(this);
    screenfields::BindButton(*this, buyButtonPath, [self] {
        if (InGameBoosterPurchaseView* live = self.Get()) live->OnBuyButton();
    });
    screenfields::BindButton(*this, closeButtonPath, [self] {
        if (InGameBoosterPurchaseView* live = self.Get()) live->HideView();
    });
    screenfields::BindButton(*this, backgroundPath, [self] {
        if (InGameBoosterPurchaseView* live = self.Get()) live->OnBackgroundClick();
    });
}

const std::map<RewardType, BoosterPurchaseConfig>& InGameBoosterPurchaseView::Details() {
    if (!detailsRead_) {
        detailsRead_ = true;
        if (const BoosterManager* manager = Require<BoosterManager>()) {
            details = manager->purchaseConfigs;
        } else {
            details = BoosterPurchaseConfig::LoadDetails(GetWorld().GetResources());
        }
    }
    return details;
}

void InGameBoosterPurchaseView::ShowView(RewardType rewardType) {
    Bind();
    if (ShowCalled()) return;
    currentRewardType = rewardType;
    if (Image* picture = screenfields::ResolveComponent<Image>(*this, boosterImagePath)) {
        picture->image = "RewardIcons/" + std::string(EnumName(rewardType)) + ".svg";
    }
    const auto& offers = Details();
    if (auto it = offers.find(rewardType); it != offers.end()) {
        screenfields::SetText(*this, titleTextPath, it->second.title);
        screenfields::SetText(*this, detailTextPath, it->second.detail);
        screenfields::SetText(*this, gemsTextPath, PriceText(it->second.priceInGems));
    }
    ShowView();
}

void InGameBoosterPurchaseView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    if (GameplayManager* flow = Require<GameplayManager>()) flow->PauseGame();
}

void InGameBoosterPurchaseView::HideView() {
    if (HideCalled()) return;
    BaseView::HideView();
    if (GameplayManager* flow = Require<GameplayManager>()) flow->ResumeGame();
}

void InGameBoosterPurchaseView::OnBuyButton() {
    if (HideCalled()) return;
    const auto& offers = Details();
    auto offer = offers.find(currentRewardType);
    if (offer == offers.end()) return;
    const Currency* gems = DataAsset(*this, &DataManager::Gems);
    if (gems == nullptr || gems->Value() < offer->second.priceInGems) {
        levelscreens::OpenShop(*this, ShopReason);
        return;
    }
    BoosterManager* manager = Require<BoosterManager>();
    if (manager == nullptr || manager->BuyBooster(currentRewardType) != BoosterManager::PurchaseResult::Bought) return;
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        if (IsPreLevel(currentRewardType)) {
            analytics->LogEvent_PreGameBoosterBuySuccess(PurchaseName(currentRewardType));
        } else {
            analytics->LogEvent_InGameBoosterBuySuccess(PurchaseName(currentRewardType));
        }
    }
    HideView();
}

}  // namespace bellhop
