#include "screens/HotelNoticeViews.h"

#include <nlohmann/json.hpp>

#include "levelrun/GameplayManager.h"
#include "meta/Interfaces.h"
#include "screens/LevelScreenParts.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void HotelNoticeView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "okButton", okButtonPath, *this);
    screenfields::ReadPath(json, "background", backgroundPath, *this);
}

void HotelNoticeView::Awake() {
    BaseView::Awake();
    if (bound_) return;
    bound_ = true;
    Handle<HotelNoticeView> self(this);
    screenfields::BindButton(*this, okButtonPath, [self] {
        if (HotelNoticeView* live = self.Get()) live->OnOkButton();
    });
    screenfields::BindButton(*this, backgroundPath, [self] {
        if (HotelNoticeView* live = self.Get()) live->OnBackgroundClick();
    });
}

void HotelNoticeView::ShowView(std::function<void()> action) {
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
}

void HotelNoticeView::OnOkButton() {
    if (HideCalled()) return;
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        analytics->LogEvent_HotelComplete(flow != nullptr ? flow->HotelName() : std::string());
    }
    HideView();
}

void HotelCompleteView::Load(const nlohmann::json& json, LoadContext& context) {
    HotelNoticeView::Load(json, context);
    screenfields::ReadPath(json, "descriptionText", descriptionTextPath, *this);
}

void HotelCompleteView::ShowView(const std::string& description, std::function<void()> action) {
    if (ShowCalled()) return;
    screenfields::SetText(*this, descriptionTextPath, description);
    action_ = std::move(action);
    HotelNoticeView::ShowView();
}

void HotelCompleteView::OnViewHideDone() {
    HotelNoticeView::OnViewHideDone();
    std::function<void()> action;
    std::swap(action, action_);
    // May replace the scene, this screen with it: nothing after it.
    if (action) action();
}

}  // namespace bellhop
