#pragma once
// The achievement screen: a card per known achievement (those with a reward
// waiting first, then the ones still counting, then the completed ones) and
// how many are complete of how many there are.
//
// Authored fields (component "AchievementView", besides the view's own; paths below the view):
//   cardItem: template of one card ("Screens/AchievementCardItem"); cardParent: the scroll
//     content the cards go in; scrollRect; cardSize, spacing: card height and gap (canvas units)
//   counterText: "<complete>/<all>"; closeButton, background
#include <functional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class AchievementCardItem;
class AchievementManager;
class Button;
class GameObject;
class ScrollRect;
class Text;
struct AchievementConfig;

class AchievementView : public BaseView {
public:
    std::string cardItem = "Screens/AchievementCardItem";
    Handle<GameObject> cardParent;
    Handle<ScrollRect> scrollRect;
    float cardSize = 128.0f;
    float spacing = 12.0f;
    Handle<Text> counterText;
    Handle<Button> closeButton;
    Handle<Button> background;

    void ShowView(std::function<void()> action = {}) override;
    void RebuildCards();
    // Presses the first card's claim button, for steps that claim without a tap.
    void ClaimFirstAchievement();

    // Reward waiting first, then incomplete before complete; load order otherwise.
    static std::vector<AchievementConfig*> CardOrder(const std::vector<AchievementConfig*>& achievements);

    const std::vector<Handle<AchievementCardItem>>& Cards() const { return cards_; }

    static void DeclareFields(Fields<AchievementView>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    void ClearCards();
    void SetCounter();
    void OnGo(AchievementCardItem& card);

    std::vector<Handle<AchievementCardItem>> cards_;
    bool bound_ = false;
};

}  // namespace bellhop
