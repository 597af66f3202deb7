/*
 * Turns a star tap into a one-time choice: the stored flag is set, the store page or a support
 * mail opens, and the prompt hides. The later button and the background share one handler that
 * leaves the flag alone, so the prompt can come back.
 */
#include "meta/RateUsView.h"

#include <nlohmann/json.hpp>

#include "economy/PlayerPrefsHelper.h"
#include "meta/SupportLinks.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void RateUsView::DeclareFields(Fields<RateUsView>& fields) {
    fields.Base<BaseView>()
        .Path("starButtons", &RateUsView::starButtons)
        .Describe("lowest first; the last one is five stars")
        .Path("laterButton", &RateUsView::laterButton)
        .Path("background", &RateUsView::background);
}

bool RateUsView::IsReviewGiven() { return PlayerPrefsHelper::GetBool(ReviewGivenKey, false); }

void RateUsView::Awake() {
    BaseView::Awake();
    Bind();
}

void RateUsView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<RateUsView> self(this);
    for (size_t i = 0; i < starButtons.size(); ++i) {
        // Only the position counts: with five buttons, index 4 is the five-star one. The flag is
        // captured by value, so each handler keeps its own answer.
        const bool five = i + 1 == starButtons.size();
        levelscreens::OnClick(starButtons[i].Get(), [self, five] {
            if (RateUsView* live = self.Get()) five ? live->OnFiveStarButton() : live->OnFewerStarsButton();
        });
    }
    auto close = [self] {
        if (RateUsView* live = self.Get()) live->OnBackgroundClick();
    };
    levelscreens::OnClick(laterButton.Get(), close);
    levelscreens::OnClick(background.Get(), close);
}

void RateUsView::ShowView(std::function<void()> action) {
    Bind();
    // A call while the prompt is already showing is ignored, and its action is dropped with it.
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
}

void RateUsView::OnFiveStarButton() { Choose(true); }
void RateUsView::OnFewerStarsButton() { Choose(false); }

void RateUsView::Choose(bool fiveStars) {
    // A second star tapped while the prompt is closing must not open another page or mail.
    if (HideCalled()) return;
    // Recorded before the player is sent out of the game, so the choice counts whatever they do
    // there.
    PlayerPrefsHelper::SetBool(ReviewGivenKey, true);
    if (fiveStars) {
        OpenStorePage(GetWorld());
    } else {
        OpenSupportMail(GetWorld());
    }
    HideView();
}

}  // namespace bellhop
