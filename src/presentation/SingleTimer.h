#pragma once
// The small work timer over a worker or a station: it pops in, fills over
// the work's length in game time and pops out again. While the machine-speed
// booster is on the caller asks for the booster look.
//
// Authored fields (component "SingleTimer"):
//   imageFill: list of paths to the FillSprites that fill from 0 to 1
//   normalTimer, boosterTimer: paths to the two looks (one is shown at a time)
//   animator: path to the Animator that plays "InAnimate" / "OutAnimate"
//   animationSpeed: the animator's speed while shown (default 1)
// Unauthored references fall back to every FillSprite below, the parts named
// Normal and Booster, and the first Animator below (it nests in worker templates).
#include <vector>

#include "core/IWorkTimer.h"
#include "platform/Handle.h"
#include "presentation/BaseSmallPopupView.h"

namespace bellhop {

class Animator;
class FillSprite;
class GameObject;

class SingleTimer : public BaseSmallPopupView, public IWorkTimer {
public:
    static constexpr const char* InTrigger = "InAnimate";
    static constexpr const char* OutTrigger = "OutAnimate";
    // How long the out animation plays before the object switches off.
    static constexpr double HideDelay = 0.5;

    std::vector<Handle<FillSprite>> imageFill;
    Handle<GameObject> normalTimer;
    Handle<GameObject> boosterTimer;
    Handle<Animator> animator;
    float animationSpeed = 1.0f;
    bool autoHide = false;

    void Show(float seconds, bool autoHide, bool showBoosterTimer) override;
    void Hide() override;
    using BaseSmallPopupView::Show;

    // What the fill pictures show now (0 before the first show).
    float FillAmount() const { return fillAmount_; }
    bool IsFilling() const;

    static void DeclareFields(Fields<SingleTimer>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override { FindDefaultParts(); }

private:
    void FindDefaultParts();
    Routine Fill(float seconds);
    void SetFill(float amount);

    RoutineHandle fillSequence_;
    RoutineHandle hideSequence_;
    float fillAmount_ = 0.0f;
};

}  // namespace bellhop
