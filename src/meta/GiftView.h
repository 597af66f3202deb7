#pragma once
// The gift box popup: the box shakes, opens, and fans its rewards out above
// it from left to right; a tap sends each token flying into its counter on
// the hotel map. It pays nothing: whoever shows it has paid already. The same
// screen opens the daily reward for the game flow.
//
// Authored fields (component "GiftView", besides the view's own; paths below the view):
//   boxTransform: the box (it shakes and is punched as each token comes out); boxLid: lifted off on opening
//   tapToContinueObject: the hint shown once every token is out; tapButton: the whole screen
//   singleRewardTemplate: template of one token ("Screens/SingleReward"); singleRewardParent: where they sit
//   itemRadius: the fan's radius; openDelay (2.5 s): the shake before the box opens
//   punchAnimationCurve: the box's scale over a punch; giftBoxOpenSFX: sound event of the opening
#include <memory>
#include <vector>

#include "content/RewardConfig.h"
#include "interfaces/Meta.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/render/AnimationCurve.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class GameObject;
class SingleReward;
class Template;

class GiftView : public BaseView, public IRewardScreens {
public:
    static constexpr double PunchSeconds = 0.2;
    static constexpr double PlacementInterval = 0.25;

    Handle<GameObject> boxTransform;
    Handle<GameObject> boxLid;
    Handle<GameObject> tapToContinueObject;
    Handle<Button> tapButton;
    std::shared_ptr<const Template> singleRewardTemplate;
    Handle<GameObject> singleRewardParent;
    float itemRadius = 230.0f;
    double openDelay = 2.5;
    AnimationCurve punchAnimationCurve{{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.0f}};
    std::string giftBoxOpenSFX = "Reward";

    // Where token i of n rests: on a circle of `radius` over the box, from the
    // left, evenly spread over the upper half (one: straight up).
    static Vec2 FanPosition(int index, int count, float radius);

    void Init() override;
    void ShowView(const std::vector<Reward>& rewards);
    using BaseView::ShowView;
    void CreateRewards(const std::vector<Reward>& rewards);
    void OnTap();

    // IRewardScreens.
    void ShowGift(const std::vector<Reward>& rewards) override { ShowView(rewards); }
    void ShowDailyReward() override;
    void ShowReward(const Reward& reward) override;

    const std::vector<Handle<SingleReward>>& SingleRewards() const { return singleRewards_; }
    bool IsGiftAnimationInProgress() const { return inProgress_; }

    static void DeclareFields(Fields<GiftView>& fields);

protected:
    void Awake() override;
    void OnViewShowDone() override;

private:
    void Bind();
    void ResetBox();
    void RefreshMapGiftBar();

    std::vector<Handle<SingleReward>> singleRewards_;
    bool inProgress_ = false;
    bool bound_ = false;
    RoutineHandle opening_;
    ServiceRegistration registration_;
};

}  // namespace bellhop
