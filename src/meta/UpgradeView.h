#pragma once
// The upgrade screen: the hotel's upgrade lines as rows in authored order,
// and the selected line's next level in detail (picture, name, description,
// price, delivery time, a bar per value) with its buttons: buy, speed the
// delivery up with gems or an advert. A running delivery shows as a truck.
//
// Authored fields (component "UpgradeView", besides the view's own; paths below the view):
//   upgradeItem: template of one row; upgradeItemParent: the scroll content the rows go in
//   scrollRect: the rows' scroll view; itemSize: a row's height; spacing: between rows
//   upgradeRender: the level's picture (placed and sized per line and level)
//   upgradeButton, upgradeButtonText: buy, and its price
//   descriptionPopup, descriptionText, descriptionButton
//   freeButton, freeButtonText: the advert speed-up
//   titleText; gemsButton, gemsButtonText: the gem speed-up
//   freeSpeedUpButton: a speed-up without an advert, revealed only by ActiveFreeSpeedUpButton
//   upgradeProgress: template of one value bar; upgradeProgressParent: where the bars stack
//   progressSpacing: between bars
//   maxLevelObject; deliveryTimeObject (the truck's road); upgradeTimerAnimation
//   timeInfoObject, timeInfoText: the delivery time of a level not yet bought
//   instantDeliveryObject: the mark of a level delivered at once
//   closeButton
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/TimeSpan.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class GameObject;
class Image;
class ScrollRect;
class Template;
class Text;
class UpgradeProgress;
class UpgradeTimerAnimation;
class UpgradeUIItem;
struct UpgradeConfig;

class UpgradeView : public BaseView, public IUpgradeScreen {
public:
    static constexpr double ScrollSeconds = 0.15;
    static constexpr double InstantRefreshDelay = 0.2;
    // Above this the advert halves the time; at or below it delivers.
    static constexpr int AdvertDeliversSeconds = 900;
    static constexpr float SpeedUpSpacing = 310.0f;
    static constexpr const char* AdvertPlacement = "UpgradeSpeedup";

    std::shared_ptr<const Template> upgradeItem;
    Handle<GameObject> upgradeItemParent;
    Handle<ScrollRect> scrollRect;
    float itemSize = 96.0f;
    float spacing = 10.0f;
    Handle<Image> upgradeRender;
    Handle<Button> upgradeButton;
    Handle<Text> upgradeButtonText;
    Handle<GameObject> descriptionPopup;
    Handle<Text> descriptionText;
    Handle<Button> descriptionButton;
    Handle<Button> freeButton;
    Handle<Text> freeButtonText;
    Handle<Text> titleText;
    Handle<Button> gemsButton;
    Handle<Text> gemsButtonText;
    Handle<Button> freeSpeedUpButton;
    std::shared_ptr<const Template> upgradeProgress;
    Handle<GameObject> upgradeProgressParent;
    float progressSpacing = 8.0f;
    Handle<GameObject> maxLevelObject;
    Handle<GameObject> deliveryTimeObject;
    Handle<UpgradeTimerAnimation> upgradeTimerAnimation;
    Handle<GameObject> timeInfoObject;
    Handle<Text> timeInfoText;
    Handle<GameObject> instantDeliveryObject;
    Handle<Button> closeButton;

    // Registers it as the upgrade screen the map and the game flow open.
    void Init() override;
    // Opens on the first available line.
    void ShowView(std::function<void()> action = {}) override;
    // Opens on `upgradeKey`'s line (the first available one for an empty key).
    void ShowUpgradeScreen(const std::string& upgradeKey) override;
    void HideView() override;
    void OnBackKey() override { HideView(); }

    void OnUpgradeButton();
    void OnGemsButton();
    void OnFreeButton();
    // The advert's end: with the reward, the delivery speeds up.
    void OnAdShowDone(bool rewarded);
    void OnFreeSpeedUpButton();
    // Reveals the advert-free speed-up (for authored steps) and hides the other buttons.
    void ActiveFreeSpeedUpButton();
    void OnDescriptionButton();

    // Selects an available row; a locked one changes nothing.
    void ChangeSelectedUpgrade(UpgradeUIItem& row);
    UpgradeUIItem* SelectedRow() const;
    const std::vector<Handle<UpgradeUIItem>>& Rows() const { return rows_; }
    UpgradeUIItem* Row(const std::string& upgradeKey) const;
    const std::vector<Handle<UpgradeProgress>>& Bars() const { return bars_; }
    // Where the rows' scroll is heading (0 bottom .. 1 top), and whether it is on its way.
    float ScrollTarget() const { return scrollTarget_; }
    bool IsScrolling() const { return static_cast<bool>(scrolling_); }

    // "Upgrade", or the gem and coin prices beside their icons.
    static std::string PriceText(int coin, int gems);
    // The gem speed-up's label for the time left.
    static std::string GemsText(TimeSpan remaining);
    // The advert speed-up's label: halving above AdvertDeliversSeconds, delivering at or below.
    static std::string AdvertText(double remainingSeconds);

    static void DeclareFields(Fields<UpgradeView>& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Bind();
    void BuildRows();
    void ClearRows();
    void Open(const std::string& upgradeKey);
    void SetDetail();
    void SetVisibility();
    void SetButtons();
    void SetBars();
    void ClearBars();
    void ScrollTo(const UpgradeUIItem& row);
    void MarkRecommendation();
    void Follow(bool follow);
    // The manager's events: a delivery of the selected line arrived or ticked.
    void OnItemUpgradeTimeOver(const UpgradeConfig& config);
    void OnItemUpgradeTimerTick(const UpgradeConfig& config, TimeSpan remaining);
    // Re-reads the selected row and its details (after a purchase, a delivery, a speed-up).
    void RefreshSelected();
    void OnPurchased(const UpgradeConfig& bought);
    // The truck jumps to what the speed-up left; the advert button waits for the jump.
    void PlaySpeedUp();
    void ShowAdvertButton();

    std::vector<Handle<UpgradeUIItem>> rows_;
    std::vector<Handle<UpgradeProgress>> bars_;
    Handle<UpgradeUIItem> selected_;
    RoutineHandle scrolling_;
    float scrollTarget_ = 1.0f;
    RoutineHandle refreshing_;
    ServiceRegistration registration_;
    bool bound_ = false;
    bool following_ = false;
};

}  // namespace bellhop
