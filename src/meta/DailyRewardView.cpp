/*
 * Runs the daily reward screen: wires its buttons, refreshes the day cards on opening and passes a
 * claim on to them. The view keeps no reward state of its own; each card asks the manager. A
 * successful claim hides this view from within the card, so OnClaimButton only has to find the
 * card that accepts.
 */
#include "meta/DailyRewardView.h"

#include <nlohmann/json.hpp>

#include "meta/DailyRewardItem.h"
#include "meta/DailyRewardManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void DailyRewardView::DeclareFields(Fields<DailyRewardView>& fields) {
    fields.Base<BaseView>()
        .Path("dailyRewardItems", &DailyRewardView::dailyRewardItems)
        .Path("claimButton", &DailyRewardView::claimButton)
        .Path("closeButton", &DailyRewardView::closeButton)
        .Path("background", &DailyRewardView::background);
}

void DailyRewardView::Awake() {
    BaseView::Awake();
    Bind();
}

void DailyRewardView::Bind() {
    // Both Awake and ShowView come here, so the flag keeps each button from getting its handler
    // twice.
    if (bound_) return;
    bound_ = true;
    // The handlers hold a handle instead of a bare pointer, so a click arriving after the view is
    // gone does nothing.
    Handle<DailyRewardView> self(this);
    levelscreens::OnClick(claimButton.Get(), [self] {
        if (DailyRewardView* live = self.Get()) live->OnClaimButton();
    });
    levelscreens::OnClick(closeButton.Get(), [self] {
        if (DailyRewardView* live = self.Get()) live->HideView();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (DailyRewardView* live = self.Get()) live->OnBackgroundClick();
    });
}

void DailyRewardView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    // Cards are refreshed on each opening because the record or the date may have changed since
    // the last one.
    for (const Handle<DailyRewardItem>& item : dailyRewardItems) {
        if (DailyRewardItem* live = item.Get()) live->SetDetail();
    }
    DailyRewardManager* manager = Require<DailyRewardManager>();
    if (Button* claim = claimButton.Get())
        claim->interactable = manager != nullptr && manager->IsDailyRewardAvailable();
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
}

bool DailyRewardView::OnClaimButton() {
    // Once hiding has been asked for, as a successful claim does, further taps are ignored.
    if (HideCalled()) return false;
    for (const Handle<DailyRewardItem>& item : dailyRewardItems) {
        if (DailyRewardItem* live = item.Get(); live != nullptr && live->ClaimReward()) return true;
    }
    return false;
}

}  // namespace bellhop
