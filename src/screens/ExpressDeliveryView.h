#pragma once
// The upgrade delivery popup on the hotel map: each finished upgrade is
// shown with its picture and name and applied as it appears; OK shows the
// next one waiting, or closes once none is left.
//
// Authored fields (component "ExpressDeliveryView", besides the view's own; paths below the
// view): itemImage, itemNameText, okButtonObject, background; rewardSFX: the sound of each upgrade handed over.
#include <optional>
#include <string>

#include "content/UpgradeConfig.h"
#include "platform/Routine.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class Image;
class Text;

class ExpressDeliveryView : public BaseView {
public:
    // Each upgrade's picture pops as it is handed over.
    static constexpr float PopScale = 1.15f;
    static constexpr double PopSeconds = 0.3;

    Handle<Image> itemImage;
    Handle<Text> itemNameText;
    Handle<GameObject> okButton;  // shown once the popup is in
    Handle<Button> background;
    std::optional<UpgradeConfig> currentUpgradeConfig;
    std::string rewardSFX;

    void ShowView(const UpgradeConfig& upgradeConfig);
    using BaseView::ShowView;
    void OnBackgroundClick() override { OnOkButton(); }
    void OnOkButton();

    bool IsOkShown() const;

    static void DeclareFields(Fields<ExpressDeliveryView>& fields);

protected:
    void Awake() override;
    void OnViewShowDone() override;

private:
    // Shows the upgrade on the popup and delivers it.
    void Deliver(const UpgradeConfig& upgradeConfig);
    std::optional<std::string> fallbackPicture_;  // the picture as authored
    RoutineHandle popping_;
    bool bound_ = false;
};

}  // namespace bellhop
