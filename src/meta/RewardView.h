#pragma once
// The single reward popup: one token rises in the middle of the screen and,
// on a tap, flies into its counter on the hotel map before the screen closes.
// Like the gift box it pays nothing itself.
//
// Authored fields (component "RewardView", besides the view's own; paths below the view):
//   singleReward: the token; tapButton: the whole screen; tapToContinueObject: the hint
#include "content/RewardConfig.h"
#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class GameObject;
class SingleReward;

class RewardView : public BaseView {
public:
    Handle<SingleReward> singleReward;
    Handle<Button> tapButton;
    Handle<GameObject> tapToContinueObject;

    // The configuration's first reward; one with none shows nothing.
    void ShowView(const RewardConfig& config);
    void ShowView(const Reward& reward);
    using BaseView::ShowView;
    void OnTap();

    static void DeclareFields(Fields<RewardView>& fields);

protected:
    void Awake() override;
    void OnViewShowDone() override;

private:
    void Bind();
    void EnableTap(bool enabled);

    bool bound_ = false;
};

}  // namespace bellhop
