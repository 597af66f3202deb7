#pragma once
// One card of the achievement screen: title, detail, icon, a star per tier,
// progress in the current tier, the gems waiting or to come, and either a
// claim button (a reward waits), a go button (still counting) or the
// completed mark.
//
// Authored fields (component "AchievementCardItem"; paths below the card):
//   titleText, detailText, rewardText, iconImage, fillBar (a filled Image), fillText
//   startObject: the star row; stars: its stars, left to right; normalStar, activeStar: their pictures
//   goButton, claimButton, completeTextObject, fillbarObject, rewardTextObject
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class Button;
class GameObject;
class Image;
class Text;
struct AchievementConfig;

class AchievementCardItem final : public Component {
public:
    Handle<Text> titleText;
    Handle<Text> detailText;
    Handle<Text> rewardText;
    Handle<Image> iconImage;
    Handle<Image> fillBar;
    Handle<Text> fillText;
    Handle<GameObject> startObject;
    std::vector<Handle<Image>> stars;
    std::string normalStar;
    std::string activeStar;
    Handle<Button> goButton;
    Handle<Button> claimButton;
    Handle<GameObject> completeTextObject;
    Handle<GameObject> fillbarObject;
    Handle<GameObject> rewardTextObject;

    // Called after a claim has paid and the card has refreshed; and on go.
    std::function<void(AchievementCardItem&)> onClaimed;
    std::function<void(AchievementCardItem&)> onGo;

    void SetConfig(AchievementConfig& config);
    AchievementConfig* Config() const { return config_; }
    void RefreshDetail();
    void OnClaimButton();
    void OnGoButton();

    // " <size=40><sprite=0></size>12"
    static std::string RewardText(int gems);

    static void DeclareFields(Fields<AchievementCardItem>& fields);

protected:
    void Awake() override;

private:
    void Bind();

    AchievementConfig* config_ = nullptr;
    bool bound_ = false;
};

}  // namespace bellhop
