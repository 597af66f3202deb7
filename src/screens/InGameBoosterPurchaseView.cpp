/*
 * Sells the chosen booster kind over a paused level. ShowView(RewardType) stores the kind, fills
 * in picture and texts from the offers, then hands over to the other ShowView, which opens the
 * view and pauses the game; HideView closes it and resumes. OnBuyButton looks up the offer for the
 * stored kind again, compares its price with the gem balance and leaves the purchase itself to
 * BoosterManager.
 */
#include "screens/InGameBoosterPurchaseView.h"

#include <nlohmann/json.hpp>

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "interfaces/Meta.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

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

// Decides which of the two analytics events a purchase logs; a kind not listed here counts as
// bought during the level.
bool IsPreLevel(RewardType type) {
    return type == RewardType::DoubleCoin || type == RewardType::SuperBoot || type == RewardType::SuperMachine;
}

}  // namespace

std::string InGameBoosterPurchaseView::PriceText(int priceInGems) {
    return "Buy <sprite=0> " + std::to_string(priceInGems);
}

void InGameBoosterPurchaseView::DeclareFields(Fields<InGameBoosterPurchaseView>& fields) {
    fields.Base<BaseView>()
        .Path("titleText", &InGameBoosterPurchaseView::titleText)
        .Path("detailText", &InGameBoosterPurchaseView::detailText)
        .Path("gemsText", &InGameBoosterPurchaseView::gemsText)
        .Path("boosterImage", &InGameBoosterPurchaseView::boosterImage)
        .Path("buyButton", &InGameBoosterPurchaseView::buyButton)
        .Path("closeButton", &InGameBoosterPurchaseView::closeButton)
        .Path("background", &InGameBoosterPurchaseView::background);
}

void InGameBoosterPurchaseView::Awake() {
    BaseView::Awake();
    Bind();
}

// Runs from Awake and from both ShowView overloads, so the buttons work whichever comes first;
// bound_ keeps a click from being handled twice.
void InGameBoosterPurchaseView::Bind() {
    if (bound_) return;
    bound_ = true;
    // The buttons keep these callbacks, so they hold a handle and check it on each click instead
    // of keeping a bare pointer to the view.
    Handle<InGameBoosterPurchaseView> self(this);
    levelscreens::OnClick(buyButton.Get(), [self] {
        if (InGameBoosterPurchaseView* live = self.Get()) live->OnBuyButton();
    });
    levelscreens::OnClick(closeButton.Get(), [self] {
        if (InGameBoosterPurchaseView* live = self.Get()) live->HideView();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (InGameBoosterPurchaseView* live = self.Get()) live->OnBackgroundClick();
    });
}

// Fills details on the first call and returns that same map afterwards. The flag is set before the
// lookup, so an empty result is kept too and not looked up again.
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
    // Leaves before currentRewardType changes, so a popup that is already up keeps selling the
    // kind it shows.
    if (ShowCalled()) return;
    currentRewardType = rewardType;
    if (Image* picture = boosterImage.Get()) {
        picture->image = "RewardIcons/" + std::string(EnumName(rewardType)) + ".svg";
    }
    const auto& offers = Details();
    if (auto it = offers.find(rewardType); it != offers.end()) {
        levelscreens::SetText(titleText.Get(), it->second.title);
        levelscreens::SetText(detailText.Get(), it->second.detail);
        levelscreens::SetText(gemsText.Get(), PriceText(it->second.priceInGems));
    }
    ShowView();
}

void InGameBoosterPurchaseView::ShowView(std::function<void()> action) {
    Bind();
    // A repeated show stops here, before it could pause the game a second time.
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    if (GameplayManager* flow = Require<GameplayManager>()) flow->PauseGame();
}

void InGameBoosterPurchaseView::HideView() {
    // Lets one close resume the game once.
    if (HideCalled()) return;
    BaseView::HideView();
    if (GameplayManager* flow = Require<GameplayManager>()) flow->ResumeGame();
}

void InGameBoosterPurchaseView::OnBuyButton() {
    // A second click while the popup is closing must not buy again.
    if (HideCalled()) return;
    const auto& offers = Details();
    auto offer = offers.find(currentRewardType);
    if (offer == offers.end()) return;
    const Currency* gems = DataAsset(*this, &DataManager::Gems);
    // A balance equal to the price is enough: at a price of 30, 30 gems go on to the purchase and
    // 29 lead to the shop. A missing gem asset leads there too.
    if (gems == nullptr || gems->Value() < offer->second.priceInGems) {
        levelscreens::OpenShop(*this, ShopReason);
        return;
    }
    BoosterManager* manager = Require<BoosterManager>();
    // No gems are deducted here; that is left to BuyBooster. With a result other than Bought,
    // nothing is logged and the popup stays open.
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
