/*
 * Fills one card of the daily reward screen from the manager's record and carries out a claim made
 * on it. SetDetail asks the manager for the day's reward and state and pushes both into the
 * authored widgets. ClaimReward pays through the manager, then swaps the daily view for the reward
 * popup. The two share the reward pointer: what SetDetail stored is what the popup shows, so a
 * claim made before any SetDetail would open it with an empty reward.
 */
#include "meta/DailyRewardItem.h"

#include <nlohmann/json.hpp>

#include "meta/DailyRewardManager.h"
#include "meta/DailyRewardView.h"
#include "meta/RewardView.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameplayUiManager.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void DailyRewardItem::DeclareFields(Fields<DailyRewardItem>& fields) {
    fields.Base<Component>()
        .Value("day", &DailyRewardItem::day)
        .Describe("the cycle's day, from 1")
        .Path("rightMark", &DailyRewardItem::rightMark)
        .Path("disabledOverlay", &DailyRewardItem::disabledOverlay)
        .Path("rayEffect", &DailyRewardItem::rayEffect)
        .Path("dayText", &DailyRewardItem::dayText)
        .Path("countText", &DailyRewardItem::countText)
        .Path("itemImage", &DailyRewardItem::itemImage)
        .Path("backgroundImage", &DailyRewardItem::backgroundImage)
        .Value("activeBackgroundSprite", &DailyRewardItem::activeBackgroundSprite)
        .Value("normalBackgroundSprite", &DailyRewardItem::normalBackgroundSprite)
        .Path("titleBackgroundImage", &DailyRewardItem::titleBackgroundImage)
        .Value("activeTitleBackgroundImage", &DailyRewardItem::activeTitleBackgroundImage)
        .Value("normalTitleBackgroundImage", &DailyRewardItem::normalTitleBackgroundImage)
        .Path("texts", &DailyRewardItem::texts)
        .Value("activeMaterial", &DailyRewardItem::activeMaterial)
        .Value("normalMaterial", &DailyRewardItem::normalMaterial);
}

DailyRewardManager* DailyRewardItem::Manager() const { return Require<DailyRewardManager>(); }

void DailyRewardItem::SetDetail() {
    const DailyRewardManager* manager = Manager();
    // This points into the manager's own rewardConfigs, so it holds only while that list is
    // neither resized nor destroyed. A day outside the cycle gives null, and picture and count
    // then stay as they were.
    rewardConfig_ = manager != nullptr ? manager->GetReward(day) : nullptr;
    const Reward* first =
        rewardConfig_ != nullptr && !rewardConfig_->rewards.empty() ? &rewardConfig_->rewards.front() : nullptr;
    if (Image* picture = itemImage.Get(); picture != nullptr && first != nullptr) picture->image = first->Render();
    levelscreens::SetText(dayText.Get(), "Day-" + std::to_string(day));
    if (first != nullptr) levelscreens::SetText(countText.Get(), "x" + std::to_string(first->size));
    // The two states exclude each other. With day 3 next in the record, days 1 and 2 are claimed,
    // day 3 is active unless today's claim was already made, and day 4 onwards is neither.
    const bool claimed = manager != nullptr && manager->IsClaimed(day);
    const bool active = manager != nullptr && manager->CanClaimReward(day);
    levelscreens::SetActive(rightMark, claimed);
    levelscreens::SetActive(disabledOverlay, claimed);
    levelscreens::SetActive(rayEffect, active);
    if (Image* background = backgroundImage.Get()) {
        const std::string& sprite = active ? activeBackgroundSprite : normalBackgroundSprite;
        // An empty sprite name leaves the current picture in place instead of blanking it.
        if (!sprite.empty()) background->image = sprite;
    }
    if (Image* title = titleBackgroundImage.Get()) {
        const std::string& sprite = active ? activeTitleBackgroundImage : normalTitleBackgroundImage;
        if (!sprite.empty()) title->image = sprite;
    }
    for (const Handle<Text>& label : texts) {
        if (Text* text = label.Get()) text->color = active ? activeMaterial : normalMaterial;
    }
}

bool DailyRewardItem::ClaimReward() {
    DailyRewardManager* manager = Manager();
    // GiveDailyReward takes no day and pays whichever one the record stands at, so this check is
    // what ties the payment to this card.
    if (manager == nullptr || !manager->CanClaimReward(day)) return false;
    // Copied first: what the screen shows must not move with the cycle.
    const RewardConfig paid = rewardConfig_ != nullptr ? *rewardConfig_ : RewardConfig{};
    manager->GiveDailyReward();
    const GameplayUiManager* registry = Require<GameplayUiManager>();
    // Without a view registry the reward is still paid and the result is still true; only the
    // change of screens is skipped.
    if (DailyRewardView* view = registry != nullptr ? registry->GetView<DailyRewardView>() : nullptr) view->HideView();
    if (RewardView* reward = registry != nullptr ? registry->GetView<RewardView>() : nullptr) reward->ShowView(paid);
    return true;
}

}  // namespace bellhop
