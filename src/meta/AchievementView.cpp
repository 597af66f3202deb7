/*
 * Builds the achievement screen from the manager's configs each time it is shown. ShowView clears
 * the old cards and RebuildCards makes one per config, in the order CardOrder gives, and stacks
 * them by hand in the scroll content. Cards report back through two callbacks: a claim refreshes
 * the counter, and a go hides the screen and runs the config's find action.
 */
#include "meta/AchievementView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "meta/AchievementCardItem.h"
#include "meta/AchievementConfig.h"
#include "meta/AchievementManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void AchievementView::DeclareFields(Fields<AchievementView>& fields) {
    fields.Base<BaseView>()
        .Value("cardItem", &AchievementView::cardItem)
        .Describe("template of one card")
        .Path("cardParent", &AchievementView::cardParent)
        .Describe("the scroll content the cards go in")
        .Path("scrollRect", &AchievementView::scrollRect)
        .Value("cardSize", &AchievementView::cardSize)
        .Value("spacing", &AchievementView::spacing)
        .Path("counterText", &AchievementView::counterText)
        .Path("closeButton", &AchievementView::closeButton)
        .Path("background", &AchievementView::background);
}

void AchievementView::Awake() {
    BaseView::Awake();
    Bind();
}

void AchievementView::Bind() {
    // Both Awake and ShowView call this, so whichever comes first does the work and the buttons
    // get one handler each.
    if (bound_) return;
    bound_ = true;
    // Content that the scroll rect already has is left alone.
    if (ScrollRect* scroll = scrollRect.Get(); scroll != nullptr && scroll->Content() == nullptr) {
        scroll->SetContent(cardParent.Get());
    }
    Handle<AchievementView> self(this);
    levelscreens::OnClick(closeButton.Get(), [self] {
        if (AchievementView* live = self.Get()) live->HideView();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (AchievementView* live = self.Get()) live->OnBackgroundClick();
    });
}

void AchievementView::ShowView(std::function<void()> action) {
    Bind();
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    // The cards are built only if the base call really left the view active.
    if (!IsActive()) return;
    RebuildCards();
    // A vertical position of 1 is the top of the list. It is set after the rebuild, which changes
    // the content's height.
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

std::vector<AchievementConfig*> AchievementView::CardOrder(const std::vector<AchievementConfig*>& achievements) {
    // Sorts a copy, so the manager's own load order stays as it is.
    std::vector<AchievementConfig*> order = achievements;
    auto rank = [](const AchievementConfig* config) {
        // Lower ranks come first: 0 has a reward waiting, 1 has one and is complete, 2 is still in
        // progress with nothing to claim, 3 is complete with nothing left.
        return (config->HasReward() ? 0 : 2) + (config->IsComplete() ? 1 : 0);
    };
    // Stable, so configs of equal rank keep their load order.
    std::stable_sort(order.begin(), order.end(),
                     [&](const AchievementConfig* a, const AchievementConfig* b) { return rank(a) < rank(b); });
    return order;
}

void AchievementView::ClearCards() {
    for (const Handle<AchievementCardItem>& card : cards_) {
        // A card that is already gone yields null here and is skipped.
        if (AchievementCardItem* live = card.Get()) live->Owner()->Destroy();
    }
    cards_.clear();
}

void AchievementView::RebuildCards() {
    // Comes before the checks below, so an early return leaves an empty list rather than old
    // cards.
    ClearCards();
    const AchievementManager* manager = Require<AchievementManager>();
    GameObject* parent = cardParent.Get();
    if (manager == nullptr || parent == nullptr) return;
    Handle<AchievementView> self(this);
    float y = 0.0f;
    for (AchievementConfig* config : CardOrder(manager->Achievements())) {
        GameObject* made = GetWorld().Instantiate(cardItem, parent);
        AchievementCardItem* card = made != nullptr ? made->GetComponent<AchievementCardItem>() : nullptr;
        if (card == nullptr) {
            Log::Warning("AchievementView: no card from ", cardItem);
            if (made != nullptr) made->Destroy();
            // All cards come from the same template, so the rest would fail too; stopping logs the
            // problem once.
            break;
        }
        made->SetName(config->achievementKey);  // "Cards/WarmWelcome" for scripted taps
        if (RectTransform* rect = made->GetComponent<RectTransform>()) {
            // Cards go downward from the top of the content. With cardSize 200 and spacing 20 they
            // sit at 0, -220 and -440.
            rect->anchoredPosition.y = -y;
            rect->sizeDelta.y = cardSize;
        }
        y += cardSize + spacing;
        // A claim updates only the counter; the cards keep their places until the next rebuild.
        // The handle covers a view that is gone by then.
        card->onClaimed = [self](AchievementCardItem&) {
            if (AchievementView* live = self.Get()) live->SetCounter();
        };
        card->onGo = [self](AchievementCardItem& tapped) {
            if (AchievementView* live = self.Get()) live->OnGo(tapped);
        };
        card->SetConfig(*config);
        cards_.emplace_back(card);
    }
    // Drops the gap after the last card: three cards of 200 with spacing 20 leave y at 660 and a
    // height of 640. With no cards y is 0, and max keeps the height from going negative.
    if (RectTransform* content = parent->GetComponent<RectTransform>())
        content->sizeDelta.y = std::max(0.0f, y - spacing);
    SetCounter();
}

void AchievementView::SetCounter() {
    const AchievementManager* manager = Require<AchievementManager>();
    if (manager == nullptr) return;
    // Reads as completed records over loaded achievements, for example "3/12".
    levelscreens::SetText(counterText.Get(), std::to_string(manager->CompletedAchievements()) + "/" +
                                                 std::to_string(manager->Achievements().size()));
}

void AchievementView::OnGo(AchievementCardItem& card) {
    // Read before HideView, so the card is not needed once the screen is hiding. Find runs last,
    // after the screen has been told to hide, and a config without a find action just closes it.
    AchievementConfig* config = card.Config();
    HideView();
    if (config != nullptr && config->findAction) config->findAction->Find(GetWorld());
}

void AchievementView::ClaimFirstAchievement() {
    if (cards_.empty()) return;
    // CardOrder puts a config with a waiting reward first whenever there is one. Clicking its
    // button, rather than giving the reward here, takes the same path as a player's tap.
    AchievementCardItem* first = cards_.front().Get();
    if (first == nullptr || !first->claimButton) return;
    first->claimButton->Click();
}

}  // namespace bellhop
