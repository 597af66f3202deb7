/*
 * Puts a message and a picture on the screen, then moves the icon from the HUD's goal icon to its
 * authored place while scaling it. The two-argument show writes the content and passes on to the
 * other show, which lets the base view open, measures the start point and starts the tween. Each
 * tween step goes through Pose, which blends between startPosition_ and iconPosition_. Bind has to
 * record iconPosition_ before anything moves the icon, and OnDisable puts the icon back at that
 * place.
 */
#include "screens/ObjectiveMessageView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GamePlayView.h"
#include "screens/GameplayUiManager.h"

namespace bellhop {

void ObjectiveMessageView::DeclareFields(Fields<ObjectiveMessageView>& fields) {
    fields.Base<BaseView>()
        .Path("messageText", &ObjectiveMessageView::messageText)
        .Path("iconImage", &ObjectiveMessageView::iconImage)
        .Value("fromScale", &ObjectiveMessageView::fromScale)
        .Value("toScale", &ObjectiveMessageView::toScale)
        .Value("animationTime", &ObjectiveMessageView::animationTime)
        .Value("animationCurve", &ObjectiveMessageView::animationCurve);
}

// Runs once, because a later read could catch the icon in mid-flight and take that point for its
// resting place.
void ObjectiveMessageView::Bind() {
    if (bound_) return;
    bound_ = true;
    if (Image* icon = iconImage.Get()) {
        if (auto* rect = icon->Owner()->GetComponent<RectTransform>()) iconPosition_ = rect->anchoredPosition;
    }
}

void ObjectiveMessageView::Awake() {
    BaseView::Awake();
    Bind();
}

const std::string& ObjectiveMessageView::Message() const {
    const Text* text = messageText.Get();
    return text != nullptr ? text->text : empty_;
}

const std::string& ObjectiveMessageView::Icon() const {
    const Image* icon = iconImage.Get();
    return icon != nullptr ? icon->image : empty_;
}

void ObjectiveMessageView::ShowView(const std::string& message, const std::string& icon) {
    Bind();
    if (Text* text = messageText.Get()) text->text = message;
    if (Image* picture = iconImage.Get(); picture != nullptr && !icon.empty()) picture->image = icon;
    ShowView();
}

void ObjectiveMessageView::ShowView(std::function<void()> action) {
    Bind();
    // Read before the base show, which can change both answers.
    const bool wasHidden = CanShow() && !IsAnimationInProgress();
    BaseView::ShowView(std::move(action));
    // A call while the view is already up or still animating changes the content but does not
    // restart the flight.
    if (!wasHidden || !Owner()->ActiveInHierarchy()) return;
    startPosition_ = StartPosition();
    // Poses the icon at its start now, so it is not drawn at its resting place before the first
    // tween step.
    Pose(0.0f);
    StopRoutine(animation_);
    animation_ = StartRoutine(Animate());
}

Vec2 ObjectiveMessageView::StartPosition() const {
    const Image* icon = iconImage.Get();
    RectTransform* rect = icon != nullptr ? icon->Owner()->GetComponent<RectTransform>() : nullptr;
    const GamePlayView* hud = nullptr;
    // The screen registry is asked first; the IGamePlayView service is the fallback, and counts
    // only if it really is a GamePlayView.
    if (const GameplayUiManager* registry = Require<GameplayUiManager>()) hud = registry->GetView<GamePlayView>();
    if (hud == nullptr) hud = dynamic_cast<const GamePlayView*>(Require<IGamePlayView>());
    const RectTransform* goal = hud != nullptr ? hud->GetTargetImageTransform() : nullptr;
    // With no visible goal to fly from, start and end coincide and the icon just grows in place.
    if (rect == nullptr || goal == nullptr || !goal->Owner()->ActiveInHierarchy()) return iconPosition_;
    // Screen pixels per anchored unit, measured by a nudge (canvas and panel scales included).
    constexpr float Probe = 100.0f;
    const Vec2 saved = rect->anchoredPosition;
    rect->anchoredPosition = iconPosition_;
    const Vec2 here = rect->ScreenRect().Center();
    rect->anchoredPosition = iconPosition_ + Vec2{Probe, Probe};
    const Vec2 nudged = rect->ScreenRect().Center();
    rect->anchoredPosition = saved;
    // If the nudge of 100 units moves the centre 200 pixels, there are 2 pixels per unit, so a
    // goal 300 pixels to the right lies 150 units away.
    const Vec2 perUnit{(nudged.x - here.x) / Probe, (here.y - nudged.y) / Probe};
    // A panel scaled to zero does not move under the nudge, and the division below would fail.
    if (perUnit.x <= 0.0f || perUnit.y <= 0.0f) return iconPosition_;
    const Vec2 delta = goal->ScreenRect().Center() - here;
    // Screen y grows downward, anchored y upward.
    return iconPosition_ + Vec2{delta.x / perUnit.x, -delta.y / perUnit.y};
}

void ObjectiveMessageView::Pose(float progress) {
    Image* icon = iconImage.Get();
    RectTransform* rect = icon != nullptr ? icon->Owner()->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // One clamped value drives both place and scale, so a curve that overshoots stops at the end
    // pose. At 0.5, scales 0.4 and 1.0 give 0.7.
    const float eased = std::clamp(animationCurve.Evaluate(progress), 0.0f, 1.0f);
    rect->anchoredPosition = Vec2::Lerp(startPosition_, iconPosition_, eased);
    const float scale = fromScale + (toScale - fromScale) * eased;
    icon->Owner()->transform.localScale = Vec2{scale, scale};
}

Routine ObjectiveMessageView::Animate() {
    auto pose = [this](float progress) { Pose(progress); };
    co_await Tween(animationTime, RoutineClock::Real, pose);
    animation_ = {};
}

void ObjectiveMessageView::OnDisable() {
    // The next showing starts from the authored pose.
    animation_ = {};
    // With both ends equal, the pose below lands on the authored position whatever the curve gives
    // at 1.
    startPosition_ = iconPosition_;
    Pose(1.0f);
}

}  // namespace bellhop
