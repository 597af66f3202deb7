/*
 * Presents a single reward in three steps: the view shows, its token plays a show animation, and a
 * tap sends the token off on its placement animation before the view hides. Tapping is enabled
 * only between the two animations.
 */
#include "meta/RewardView.h"

#include <nlohmann/json.hpp>

#include "meta/MapView.h"
#include "meta/SingleReward.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void RewardView::DeclareFields(Fields<RewardView>& fields) {
    fields.Base<BaseView>()
        .Path("singleReward", &RewardView::singleReward)
        .Path("tapButton", &RewardView::tapButton)
        .Path("tapToContinueObject", &RewardView::tapToContinueObject);
}

void RewardView::Awake() {
    BaseView::Awake();
    Bind();
}

void RewardView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<RewardView> self(this);
    levelscreens::OnClick(tapButton.Get(), [self] {
        if (RewardView* live = self.Get()) live->OnTap();
    });
}

void RewardView::EnableTap(bool enabled) {
    if (Button* button = tapButton.Get()) button->interactable = enabled;
    levelscreens::SetActive(tapToContinueObject, enabled);
}

// Only the first reward of the config is presented; an empty config shows nothing.
void RewardView::ShowView(const RewardConfig& config) {
    if (config.rewards.empty()) return;
    ShowView(config.rewards.front());
}

void RewardView::ShowView(const Reward& reward) {
    Bind();
    if (ShowCalled()) return;
    EnableTap(false);
    if (SingleReward* token = singleReward.Get()) {
        const GameplayUiManager* registry = Require<GameplayUiManager>();
        const MapView* map = registry != nullptr ? registry->GetView<MapView>() : nullptr;
        // The map view supplies the fly-in target for this reward type. Without a registry or a
        // map view the token gets null instead.
        token->SetItemDetails(reward, {0.0f, 0.0f},
                              map != nullptr ? &map->GetAnimationObjectConfig(reward.rewardType) : nullptr);
    }
    levelscreens::BringToFront(*this);
    BaseView::ShowView();
}

void RewardView::OnViewShowDone() {
    BaseView::OnViewShowDone();
    SingleReward* token = singleReward.Get();
    // With no token there is no animation to wait for, so the tap is enabled at once; otherwise
    // the view could not be tapped away.
    if (token == nullptr) return EnableTap(true);
    Handle<RewardView> self(this);
    token->PlayShowAnimation([self] {
        if (RewardView* live = self.Get()) live->EnableTap(true);
    });
}

void RewardView::OnTap() {
    const Button* button = tapButton.Get();
    if (button != nullptr && !button->interactable) return;
    // Disabled before the placement starts, so a second tap cannot start it again. The view hides
    // only when the animation reports its end, or at once without a token.
    EnableTap(false);
    SingleReward* token = singleReward.Get();
    if (token == nullptr) return HideView();
    Handle<RewardView> self(this);
    token->PlayPlacementAnimation([self] {
        if (RewardView* live = self.Get()) live->HideView();
    });
}

}  // namespace bellhop
