#pragma once
// The daily reward screen: the cycle's days, those claimed ticked, today's
// lit up; claim pays today's and shows it in the single reward popup.
//
// Authored fields (component "DailyRewardView", besides the view's own; paths below the view):
//   dailyRewardItems: the days, in the order the claim button tries them
//   claimButton, closeButton, background
#include <vector>

#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class DailyRewardItem;

class DailyRewardView : public BaseView {
public:
    std::vector<Handle<DailyRewardItem>> dailyRewardItems;
    Handle<Button> claimButton;
    Handle<Button> closeButton;
    Handle<Button> background;

    void ShowView(std::function<void()> action = {}) override;
    // Pays the first item that can be claimed; false when none could.
    bool OnClaimButton();

    static void DeclareFields(Fields<DailyRewardView>& fields);

protected:
    void Awake() override;

private:
    void Bind();

    bool bound_ = false;
};

}  // namespace bellhop
