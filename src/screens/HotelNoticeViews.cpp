/*
 * Shows the notices for a finished hotel. A click on the button or the background reports the
 * hotel to analytics and hides the view. The completed-hotel variant also keeps an action from
 * ShowView until OnViewHideDone, so it runs only after the hide.
 */
#include "screens/HotelNoticeViews.h"

#include <nlohmann/json.hpp>

#include "interfaces/Meta.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void HotelNoticeView::DeclareFields(Fields<HotelNoticeView>& fields) {
    fields.Base<BaseView>()
        .Path("okButton", &HotelNoticeView::okButton)
        .Path("background", &HotelNoticeView::background);
}

void HotelNoticeView::Awake() {
    BaseView::Awake();
    // Keeps a repeated Awake from adding a second pair of click handlers.
    if (bound_) return;
    bound_ = true;
    Handle<HotelNoticeView> self(this);
    levelscreens::OnClick(okButton.Get(), [self] {
        if (HotelNoticeView* live = self.Get()) live->OnOkButton();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (HotelNoticeView* live = self.Get()) live->OnBackgroundClick();
    });
}

void HotelNoticeView::ShowView(std::function<void()> action) {
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
}

void HotelNoticeView::OnOkButton() {
    // A second click while the view is hiding stops here, so one showing is reported once.
    if (HideCalled()) return;
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        analytics->LogEvent_HotelComplete(flow != nullptr ? flow->HotelName() : std::string());
    }
    HideView();
}

void HotelCompleteView::DeclareFields(Fields<HotelCompleteView>& fields) {
    fields.Base<HotelNoticeView>().Path("descriptionText", &HotelCompleteView::descriptionText);
}

void HotelCompleteView::ShowView(const std::string& description, std::function<void()> action) {
    // Checked before anything is stored, or a repeated call would replace the action still waiting
    // for this showing.
    if (ShowCalled()) return;
    levelscreens::SetText(descriptionText.Get(), description);
    action_ = std::move(action);
    HotelNoticeView::ShowView();
}

void HotelCompleteView::OnViewHideDone() {
    HotelNoticeView::OnViewHideDone();
    std::function<void()> action;
    // The swap empties action_ before the call, so a later hide cannot run the same action again.
    std::swap(action, action_);
    // May replace the scene, this screen with it: nothing after it.
    if (action) action();
}

}  // namespace bellhop
