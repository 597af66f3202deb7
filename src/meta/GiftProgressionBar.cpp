/*
 * Lays out the gifts of the hotel's current reward band along a progress bar. SetProgression
 * fetches the band and the claimed ids through the gameplay manager, and Rebuild then recreates
 * the gifts and markers from them; SetFill changes only the fill, using the band fetched last. The
 * band is held as a plain pointer that this component does not own, so it must stay alive while
 * the bar uses it.
 */
#include "meta/GiftProgressionBar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/HotelDataConfig.h"
#include "content/LevelProgressionRewardConfig.h"
#include "levelrun/GameplayManager.h"
#include "meta/ProgresstionGiftItem.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {

void GiftProgressionBar::DeclareFields(Fields<GiftProgressionBar>& fields) {
    fields.Base<Component>()
        .Path("progressionRect", &GiftProgressionBar::progressionRect)
        .Path("rectFillBar", &GiftProgressionBar::rectFillBar)
        .Path("giftBoxParent", &GiftProgressionBar::giftBoxParent)
        .Value("partition", &GiftProgressionBar::partition)
        .Describe("marker template")
        .Value("progresstionGiftItem", &GiftProgressionBar::progresstionGiftItem)
        .Describe("gift template")
        .Path("lastGiftBox", &GiftProgressionBar::lastGiftBox);
}

int GiftProgressionBar::LevelIndex() const {
    const GameplayManager* flow = Require<GameplayManager>();
    return flow != nullptr ? flow->LevelIndex() : 0;
}

void GiftProgressionBar::SetProgression() {
    const GameplayManager* flow = Require<GameplayManager>();
    const HotelDataConfig* hotel = flow != nullptr ? flow->GetHotelDataConfig() : nullptr;
    current_ = hotel != nullptr ? hotel->GetCurrentReward() : nullptr;
    // The ids are copied, so a gift claimed later shows as claimed only after another
    // SetProgression.
    claimId_ = hotel != nullptr ? hotel->claimRewardId : std::vector<int>{};
    Rebuild();
}

void GiftProgressionBar::SetFill() {
    if (current_ == nullptr) return;
    if (Image* fill = rectFillBar.Get()) fill->fillAmount = current_->GetNormalProgressValue(LevelIndex());
}

void GiftProgressionBar::Rebuild() {
    // Clears the previous layout first, or repeated calls would pile up gifts. The handles are
    // tested because an object may already have been destroyed elsewhere.
    for (const Handle<ProgresstionGiftItem>& gift : gifts_) {
        if (gift) gift->Owner()->Destroy();
    }
    for (const Handle<GameObject>& marker : markers_) {
        if (marker) marker->Destroy();
    }
    gifts_.clear();
    markers_.clear();
    // Without a band the whole bar is switched off; the next rebuild that has one switches it on
    // again.
    Owner()->SetActive(current_ != nullptr);
    if (current_ == nullptr) return;
    SetFill();
    const RectTransform* bar = progressionRect.Get();
    const float width = bar != nullptr ? bar->CanvasRect().width : 0.0f;
    GameObject* parent = giftBoxParent.Get();
    const auto& rewards = current_->progressionRewards;  // ordered by key
    for (auto it = rewards.begin(); it != rewards.end(); ++it) {
        const int key = it->first;
        // Claimed ids are matched against the key itself, while the position and SetDetail use key
        // + 1: key 4 is looked up as 4 but shown as 5.
        const bool claimed = std::find(claimId_.begin(), claimId_.end(), key) != claimId_.end();
        // The highest key uses the permanent box and gets no marker, so a band with a single
        // reward creates no objects.
        if (std::next(it) == rewards.end()) {
            if (ProgresstionGiftItem* last = lastGiftBox.Get()) {
                last->isLastGift = true;
                last->SetDetail(key + 1, claimed);
            }
            break;
        }
        // Skips on instead of leaving the loop, so the permanent last gift is still filled in when
        // a template or the parent is absent.
        if (parent == nullptr || !partition || !progresstionGiftItem) continue;
        // A progress value of 0.5 on a bar 400 wide gives x = 200.
        const float x = current_->GetNormalProgressValue(key + 1) * width;
        if (GameObject* marker = GetWorld().Instantiate(*partition, parent)) {
            if (RectTransform* rect = marker->GetComponent<RectTransform>()) rect->anchoredPosition = {x, MarkerY};
            markers_.emplace_back(marker);
        }
        GameObject* made = GetWorld().Instantiate(*progresstionGiftItem, parent);
        ProgresstionGiftItem* gift = made != nullptr ? made->GetComponent<ProgresstionGiftItem>() : nullptr;
        if (gift == nullptr) {
            Log::Warning("GiftProgressionBar: the gift template has no ProgresstionGiftItem");
            // It would not be in gifts_, so no later rebuild could remove it. The marker already
            // placed for this key stays.
            if (made != nullptr) made->Destroy();
            continue;
        }
        // Only x is replaced; the height remains the template's own.
        if (RectTransform* rect = made->GetComponent<RectTransform>())
            rect->anchoredPosition = {x, rect->anchoredPosition.y};
        gift->SetDetail(key + 1, claimed);
        gifts_.emplace_back(gift);
    }
    // Markers behind the gifts.
    for (const Handle<ProgresstionGiftItem>& gift : gifts_) gift->Owner()->SetAsLastSibling();
}

}  // namespace bellhop
