#pragma once
// The goal presentation at the start of play: a box with the level's goal
// and constraints slides up, the hotel's manager slides in beside it, then
// the goal and constraint pictures fly one by one into their places on the
// HUD, which show them from then on; the manager slides out and the box
// fades away.
//
// Authored fields (component "GoalInfoView", besides the view's own); paths are below the view:
//   targetImage (Image), targetText (Text: the goal's words), targetValueText (Text: the number),
//   noTrash, noRoom, noOrder (Images), designObject (shown when the level has a constraint),
//   infoBox, girlImage (the two sliding parts), boxCurve, ladyCurve ([[t, v], ...]),
//   cg (object of the CanvasGroup; the view itself when left out), flightLayer,
//   goalSprites: {"Coin": picture, ...}, goalAnimationObject: the flights (HudFlightSettings),
//   constraintSpacing
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "content/ContentTypes.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/render/AnimationCurve.h"
#include "screens/BaseView.h"
#include "screens/HudFlyingIcon.h"

namespace bellhop {

class CanvasGroup;
class GamePlayView;
class GameObject;
class Image;
class RectTransform;
class Text;
struct LevelConfig;

class GoalInfoView : public BaseView {
public:
    static constexpr const char* ValueColor = "#0cbe10";

    std::map<LevelType, std::string> goalSprites;
    AnimationCurve boxCurve;
    AnimationCurve ladyCurve;
    HudFlightSettings goalAnimationObject;
    float constraintSpacing = 78.0f;  // the shown constraint pictures sit centred in a row

    // The goal's words (GoalWording) and " : ": "Collect coins : ".
    static std::string GoalPrefix(LevelType type);
    // The goal line with its value marked green: "Collect coins : <color=#0cbe10>60</color>".
    static std::string LevelText(LevelType type, int targetValue);

    // Shows the level being played and runs the presentation.
    void ShowView(std::function<void()> action = {}) override;
    void SetDetail();
    void SetLevelText(int targetValue);
    // Flies `picture` from `from` to `to` over this view; `action` runs on arrival.
    void SpawnAnimationObject(std::function<void()> action, GameObject* from, GameObject* to,
                              const std::string& picture);
    bool IsPresenting() const { return presenting_; }

    static void DeclareFields(Fields<GoalInfoView>& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Bind();
    Routine Present();
    Routine Slide(RectTransform* rect, Vec2 from, Vec2 to, double seconds, const AnimationCurve& curve, bool clamp);
    // Flies one picture of the box into the HUD as `flying`; false when that picture is not shown.
    bool FlyIn(Image* picture, RectTransform* hudIcon, void (GamePlayView::*activate)(), const std::string& flying);
    // The pictures the effects manager flies for the goal and for a constraint.
    std::string FlyingTarget(LevelType type) const;
    std::string FlyingConstraint(ConstraintIcon type) const;
    // Whatever the presentation still owed the HUD (it was cut short).
    void ActivateAllOnHud();
    void LayoutConstraints();
    GamePlayView* Hud() const;
    const LevelConfig* Level() const;

    bool bound_ = false;
    bool presenting_ = false;
    Handle<Image> targetImage_;
    Handle<Text> targetText_;
    Handle<Text> targetValueText_;
    Handle<Image> noTrash_;
    Handle<Image> noRoom_;
    Handle<Image> noOrder_;
    Handle<GameObject> designObject_;
    Handle<RectTransform> infoBox_;
    Handle<RectTransform> girlImage_;
    Handle<GameObject> cgObject_;  // carries the CanvasGroup, added when missing
    Handle<CanvasGroup> cg_;
    Handle<GameObject> flightLayer_;
    Vec2 boxPosition_;
    Vec2 girlPosition_;
    std::string levelText_;
    RoutineHandle presentation_;
};

}  // namespace bellhop
