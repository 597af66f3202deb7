#pragma once
// The booster purchase popup: three boosters of one kind for gems. The game
// stands still while it is open, whether it was opened from the HUD or from
// the level-start screen. With too few gems, Buy opens the shop.
//
// Authored fields (component "InGameBoosterPurchaseView", besides the view's own; paths below
// the view): titleText, detailText, gemsText, boosterImage, buyButton, closeButton, background.
// The offers ("details") are the booster manager's, else read from BoosterPurchaseConfig's file.
#include <map>
#include <string>

#include "content/BoosterPurchaseConfig.h"
#include "content/ContentTypes.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class Image;
class Text;

class InGameBoosterPurchaseView : public BaseView {
public:
    static constexpr const char* ShopReason = "InGameBoosterPurchase";

    Handle<Text> titleText, detailText, gemsText;
    Handle<Image> boosterImage;
    Handle<Button> buyButton, closeButton, background;
    std::map<RewardType, BoosterPurchaseConfig> details;
    RewardType currentRewardType = RewardType::SuperBoot;

    // The price text: "Buy <sprite=0> " and the gems.
    static std::string PriceText(int priceInGems);

    void ShowView(RewardType rewardType);
    void ShowView(std::function<void()> action = {}) override;
    void HideView() override;
    void OnBuyButton();

    static void DeclareFields(Fields<InGameBoosterPurchaseView>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    const std::map<RewardType, BoosterPurchaseConfig>& Details();
    bool bound_ = false;
    bool detailsRead_ = false;
};

}  // namespace bellhop
