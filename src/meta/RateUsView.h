#pragma once
// The rating prompt: five stars. The fifth opens the game's store page; any
// other opens a mail to support. Either is the player's choice, and the
// prompt never asks again ("ReviewGiven"). Later closes it without a choice.
//
// Authored fields (component "RateUsView", besides the view's own; paths below the view):
//   starButtons (five, lowest first), laterButton, background
#include <vector>

#include "platform/Handle.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;

class RateUsView : public BaseView {
public:
    static constexpr const char* ReviewGivenKey = "ReviewGiven";

    std::vector<Handle<Button>> starButtons;
    Handle<Button> laterButton;
    Handle<Button> background;

    static bool IsReviewGiven();

    void ShowView(std::function<void()> action = {}) override;
    void OnFiveStarButton();
    void OnFewerStarsButton();

    static void DeclareFields(Fields<RateUsView>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    void Choose(bool fiveStars);

    bool bound_ = false;
};

}  // namespace bellhop
