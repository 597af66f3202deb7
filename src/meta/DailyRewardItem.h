#pragma once
// One day of the daily reward screen: its reward and count, ticked once
// claimed, lit up while it is today's to claim.
//
// Authored fields (component "DailyRewardItem"; paths below the item):
//   day: the cycle's day, from 1
//   rightMark, disabledOverlay: shown once claimed; rayEffect: shown while claimable
//   dayText ("Day-3"), countText ("x250"), itemImage: the first reward's picture
//   backgroundImage with activeBackgroundSprite / normalBackgroundSprite
//   titleBackgroundImage with activeTitleBackgroundImage / normalTitleBackgroundImage
//   texts: the labels coloured activeMaterial / normalMaterial
#include <string>
#include <vector>

#include "content/RewardConfig.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class DailyRewardManager;
class GameObject;
class Image;
class Text;

class DailyRewardItem : public Component {
public:
    int day = 1;
    Handle<GameObject> rightMark;
    Handle<GameObject> disabledOverlay;
    Handle<GameObject> rayEffect;
    Handle<Text> dayText;
    Handle<Text> countText;
    Handle<Image> itemImage;
    Handle<Image> backgroundImage;
    std::string activeBackgroundSprite;
    std::string normalBackgroundSprite;
    Handle<Image> titleBackgroundImage;
    std::string activeTitleBackgroundImage;
    std::string normalTitleBackgroundImage;
    std::vector<Handle<Text>> texts;
    Color activeMaterial = Color::White();
    Color normalMaterial = Color::White();

    void SetDetail();
    // False when this day cannot be claimed now; otherwise pays it, closes the
    // daily screen and shows what was paid.
    bool ClaimReward();
    const RewardConfig* Config() const { return rewardConfig_; }

    static void DeclareFields(Fields<DailyRewardItem>& fields);

private:
    DailyRewardManager* Manager() const;

    const RewardConfig* rewardConfig_ = nullptr;
};

}  // namespace bellhop
