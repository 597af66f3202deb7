/*
 * Draws one achievement and passes its buttons on. SetConfig stores the config and RefreshDetail
 * redraws everything from it, so the card keeps no progress of its own. A claim pays through the
 * config, redraws, then tells onClaimed; the go button only calls onGo. The config is held by
 * plain pointer and must outlive the card's use of it.
 */
#include "meta/AchievementCardItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/RewardConfig.h"
#include "core/Icons.h"
#include "interfaces/Meta.h"
#include "meta/AchievementConfig.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void AchievementCardItem::DeclareFields(Fields<AchievementCardItem>& fields) {
    fields.Base<Component>()
        .Path("titleText", &AchievementCardItem::titleText)
        .Path("detailText", &AchievementCardItem::detailText)
        .Path("rewardText", &AchievementCardItem::rewardText)
        .Path("iconImage", &AchievementCardItem::iconImage)
        .Path("fillBar", &AchievementCardItem::fillBar)
        .Describe("a filled Image: the current tier's progress")
        .Path("fillText", &AchievementCardItem::fillText)
        .Path("startObject", &AchievementCardItem::startObject)
        .Describe("the star row")
        .Path("stars", &AchievementCardItem::stars)
        .Value("normalStar", &AchievementCardItem::normalStar)
        .Value("activeStar", &AchievementCardItem::activeStar)
        .Path("goButton", &AchievementCardItem::goButton)
        .Path("claimButton", &AchievementCardItem::claimButton)
        .Path("completeTextObject", &AchievementCardItem::completeTextObject)
        .Path("fillbarObject", &AchievementCardItem::fillbarObject)
        .Path("rewardTextObject", &AchievementCardItem::rewardTextObject);
}

std::string AchievementCardItem::RewardText(int gems) {
    return " <size=40>" + std::string(Icons::Gems) + "</size>" + std::to_string(gems);
}

void AchievementCardItem::Awake() { Bind(); }

void AchievementCardItem::Bind() {
    // Both Awake and SetConfig come here, in either order; the flag keeps the buttons from being
    // wired twice, which would run a claim twice per press.
    if (bound_) return;
    bound_ = true;
    // The button callbacks hold a handle instead of this, so a press after the card is gone does
    // nothing.
    Handle<AchievementCardItem> self(this);
    levelscreens::OnClick(claimButton.Get(), [self] {
        if (AchievementCardItem* live = self.Get()) live->OnClaimButton();
    });
    levelscreens::OnClick(goButton.Get(), [self] {
        if (AchievementCardItem* live = self.Get()) live->OnGoButton();
    });
}

void AchievementCardItem::SetConfig(AchievementConfig& config) {
    Bind();
    config_ = &config;
    RefreshDetail();
}

void AchievementCardItem::RefreshDetail() {
    if (config_ == nullptr) return;
    const AchievementConfig& config = *config_;
    levelscreens::SetText(titleText.Get(), config.title);
    levelscreens::SetText(detailText.Get(), config.GetDetail());
    if (Image* icon = iconImage.Get()) icon->image = config.icon;
    Owner()->SetActive(true);

    const int tiers = static_cast<int>(config.achievementTaskConfigs.size());
    const bool complete = config.IsComplete();
    // A single-tier achievement has no use for a star row, so it is hidden.
    levelscreens::SetActive(startObject, tiers > 1);
    for (size_t i = 0; i < stars.size(); ++i) {
        Image* star = stars[i].Get();
        if (star == nullptr) continue;
        const int index = static_cast<int>(i);
        // A row authored longer than the tiers shows only as many stars as there are tiers.
        star->Owner()->SetActive(index < tiers);
        // With three tiers and Tier() at 1, only the first star is lit. The tier index stops at
        // the last tier, so without the complete test the last star would never light.
        star->image = complete || index < config.Tier() ? activeStar : normalStar;
    }

    const AchievementTaskConfig* current = config.CurrentTask();
    // The fallback of 1 keeps the division for the fill bar below from dividing by zero when there
    // is no tier.
    const int target = current != nullptr ? current->taskCount : 1;
    levelscreens::SetActive(fillbarObject, !complete);
    levelscreens::SetText(fillText.Get(), std::to_string(config.Progress()) + "/" + std::to_string(target));
    if (Image* fill = fillBar.Get())
        fill->fillAmount = std::clamp(static_cast<float>(config.Progress()) / static_cast<float>(target), 0.0f, 1.0f);

    const bool reward = config.HasReward();
    // Gems show while a reward waits or can still be earned. The completed mark appears only when
    // all tiers are done and nothing is left to claim, so claim, go and completed never show
    // together.
    levelscreens::SetActive(rewardTextObject, reward || !complete);
    levelscreens::SetText(rewardText.Get(), RewardText(config.GetReward()));
    levelscreens::SetActive(completeTextObject, complete && !reward);
    if (claimButton) levelscreens::SetActive(claimButton->Owner(), reward);
    if (goButton) levelscreens::SetActive(goButton->Owner(), !reward && !complete);
}

void AchievementCardItem::OnClaimButton() {
    // A press that arrives when nothing waits must not open the popup or pay.
    if (config_ == nullptr || !config_->HasReward()) return;
    Reward gems;
    gems.rewardType = RewardType::Gems;
    // Read before GiveReward, which marks the tier as claimed; afterwards GetReward would answer
    // for another tier.
    gems.size = config_->GetReward();
    // The popup only shows what was paid; the claim pays.
    if (IRewardScreens* popup = Optional<IRewardScreens>()) popup->ShowReward(gems);
    config_->GiveReward();
    // Another finished tier may still wait, in which case the claim button stays with that tier's
    // gems.
    RefreshDetail();
    if (onClaimed) onClaimed(*this);
}

void AchievementCardItem::OnGoButton() {
    if (onGo) onGo(*this);
}

}  // namespace bellhop
