#pragma once
// The level-complete screen, shown a moment after a win. The level's coins
// have been paid already; the screen presents them: a row per goal counted,
// the constraint bonus, the total counting up while coins fly to the
// balance (twice over on a Hard level), the bellhop girl clapping, and,
// when an advert is ready, an offer to double the coins once.
//
// Authored fields (component "LevelCompleteView", besides the view's own; paths below the view):
//   coin: the level-coins label; coinObject: the coin picture beside it (scaled on doubling)
//   coinTxt: the balance label; coinsCountTargetTransform: where the flying coins land
//   rewardItemParent, rewardItem (row template), rowSpacing (62)
//   panel: the panel sized to its rows (panelBaseHeight + rowSpacing per row, one at least)
//   constraintAdjuster: the ConstraintAdjuster's object; constraintSlots, constraintCoinText:
//     its picture slots and bonus label, handed to it (paths below this view, so the
//     screen works wherever it is placed)
//   doubleCoinButton, continueButton, background
//   hardRewardTag, hardRewardAnimation ("" = the tag)
//   coinFlight: the CoinFlight's object; totalCoinAnimationObjects (8)
//   doubleCoinAnimationDuration (1 s), doubleCoinAnimationCurve (coin picture scale over 0..1)
//   girlImage (the girl, slides in), girlPose (Image of her arms), idleAnimation and
//   clappingAnimation (the two arm pictures), clapCount (6), girlMoveInCurve
//   coinSFX: sound event name
#include <functional>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"
#include "screens/BaseView.h"

namespace bellhop {

class Button;
class ConstraintAdjuster;
class Image;
class RectTransform;

class CoinFlight;
class GameObject;
class LevelCompleteRewardItem;
class Text;

class LevelCompleteView : public BaseView {
public:
    static constexpr const char* AdLocation = "LevelComplete";
    static constexpr float GirlSlideDistance = 650.0f;
    static constexpr double GirlSlideSeconds = 0.35;
    static constexpr double CountSeconds = 0.5;
    static constexpr double CoinSoundDelay = 0.25;
    static constexpr double StepPause = 0.8;

    Handle<Text> coin;
    Handle<GameObject> coinObject;
    Handle<Text> coinTxt;
    Handle<GameObject> coinsCountTarget;
    Handle<GameObject> rewardItemParent;
    Handle<ConstraintAdjuster> constraintAdjuster;
    Handle<Text> constraintCoinText;
    Handle<GameObject> doubleCoinButton;
    Handle<GameObject> continueButton;
    Handle<Button> background;
    Handle<GameObject> hardRewardTag;
    Handle<GameObject> hardRewardAnimation;
    Handle<CoinFlight> coinFlight;
    Handle<GameObject> girlImage;
    Handle<Image> girlPose;
    std::string rewardItem = "Screens/LevelCompleteRewardItem";
    float rowSpacing = 62.0f;
    Handle<RectTransform> panel;
    float panelBaseHeight = 360.0f;
    std::vector<Handle<Image>> constraintSlots;
    int totalCoinAnimationObjects = 8;
    float doubleCoinAnimationDuration = 1.0f;
    AnimationCurve doubleCoinAnimationCurve;
    std::string idleAnimation, clappingAnimation;
    int clapCount = 6;
    AnimationCurve girlMoveInCurve;
    std::string coinSFX;

    LevelCompleteView();

    void ShowView(std::function<void()> action = {}) override;
    // Continue, once it is offered.
    void OnBackgroundClick() override;

    // The rows, the bonus and the total; uploads the progress to cloud save.
    void SetReward();
    void OnDoubleCoinButton();
    // Continue: back to the map behind the loading screen.
    void OnMapButton();

    int TotalCoin() const { return totalCoin_; }
    bool CanClaimDoubleCoin() const { return canClaimDoubleCoin_; }
    bool IsPresenting() const { return static_cast<bool>(presentation_); }
    const std::vector<Handle<LevelCompleteRewardItem>>& RewardItems() const { return rewardItems_; }

    static void DeclareFields(Fields<LevelCompleteView>& fields);

protected:
    void Awake() override;

private:
    void Bind();
    Routine Present();
    Routine SlideGirlIn();
    Routine Clap();
    // The level-coins label from `from` to `to` while coins fly to the balance,
    // which counts from `balanceFrom` by the same amount.
    Routine CoinSequence(int from, int to, int balanceFrom);
    Routine DoubleCoins();
    void OnDoubleCoinReward();
    void PlayCoinSound();
    void ShowContinue(bool besideDoubleCoin);
    void SetPose(const std::string& picture);
    void ClearRows();
    int PaidCoins() const;

    Vec2 girlHome_;
    float continueHomeX_ = 0.0f;
    bool bound_ = false;
    int totalCoin_ = 0;
    LevelDifficulty difficulty_ = LevelDifficulty::Easy;
    bool canClaimDoubleCoin_ = false;
    std::vector<Handle<LevelCompleteRewardItem>> rewardItems_;
    RoutineHandle presentation_;
    RoutineHandle idle_;
};

}  // namespace bellhop
