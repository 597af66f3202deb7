#include "screens/ObjectiveMessageView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GamePlayView.h"
#include "screens/GameplayUiManager.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void ObjectiveMessageView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    screenfields::ReadPath(json, "messageText", messageTextPath, *this);
    screenfields::ReadPath(json, "iconImage", iconImagePath, *this);
    fields::Read(json, "fromScale", fromScale, *this);
    fields::Read(json, "toScale", toScale, *this);
    fields::Read(json, "animationTime", animationTime, *this);
    AnimationCurve::Read(json, "animationCurve", animationCurve, *this);
}

void ObjectiveMessageView::Bind() {
    if (bound_) return;
    bound_ = true;
    messageText_.Reset(screenfields::ResolveComponent<Text>(*this, messageTextPath));
    iconImage_.Reset(screenfields::ResolveComponent<Image>(*this, iconImagePath));
    if (Image* icon = iconImage_.Get()) {
        if (auto* rect = icon->Owner()->GetComponent<RectTransform>()) iconPosition_ = rect->anchoredPosition;
    }
}

void ObjectiveMessageView::Awake() {
    BaseView::Awake();
    Bind();
}

const std::string& ObjectiveMessageView::Message() const {
    const Text* text = messageText_.Get();
    return text != nullptr ? text->text : empty_;
}

const std::string& ObjectiveMessageView::Icon() const {
    const Image* icon = iconImage_.Get();
    return icon != nullptr ? icon->image : empty_;
}

void ObjectiveMessageView::ShowView(const std::string& message, const std::string& icon) {
    Bind();
    if (Text* text = messageText_.Get()) text->text = message;
    if (Image* picture = iconImage_.Get(); picture != nullptr && !icon.empty()) picture->image = icon;
    ShowView();
}

void ObjectiveMessageView::ShowView(std::function<void()> action) {
    Bind();
    const bool wasHidden = CanShow() && !IsAnimationInProgress();
    BaseView::ShowView(std::move(action));
    if (!wasHidden || !Owner()->ActiveInHierarchy()) return;
    startPosition_ = StartPosition();
    Pose(0.0f);
    StopRoutine(animation_);
    animation_ = StartRoutine(Animate());
}

Vec2 ObjectiveMessageView::StartPosition() const {
    const Image* icon = iconImage_.Get();
    RectTransform* rect = icon != nullptr ? icon->Owner()->GetComponent<RectTransform>() : nullptr;
    const GamePlayView* hud = nullptr;
    if (const GameplayUiManager* registry = Require<GameplayUiManager>()) hud = registry->GetView<GamePlayView>();
    if (hud == nullptr) hud = dynamic_cast<const GamePlayView*>(Require<IGamePlayView>());
    const RectTransform* goal = hud != nullptr ? hud->GetTargetImageTransform() : nullptr;
    if (rect == nullptr || goal == nullptr || !goal->Owner()->ActiveInHierarchy()) return iconPosition_;
    // Screen pixels per anchored unit, measured by a nudge (canvas and panel scales included).
    constexpr float Probe = 100.0f;
    const Vec2 saved = rect->anchoredPosition;
    rect->anchoredPosition = iconPosition_;
    const Vec2 here = rect->ScreenRect().Center();
    rect->anchoredPosition = iconPosition_ + Vec2{Probe, Probe};
    const Vec2 nudged = rect->ScreenRect().Center();
    rect->anchoredPosition = saved;
    const Vec2 perUnit{(nudged.x - here.x) / Probe, (here.y - nudged.y) / Probe};
    if (perUnit.x <= 0.0f || perUnit.y <= 0.0f) return iconPosition_;
    const Vec2 delta = goal->ScreenRect().Center() - here;
    // Screen y grows downward, anchored y upward.
    return iconPosition_ + Vec2{delta.x / perUnit.x, -delta.y / perUnit.y};
}

void ObjectiveMessageView::Pose(float progress) {
    Image* icon = iconImage_.Get();
    RectTransform* rect = icon != nullptr ? icon->Owner()->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return;
    const float eased = std::clamp(animationCurve.Evaluate(progress), 0.0f, 1.0f);
    rect->anchoredPosition = Vec2::Lerp(startPosition_, iconPosition_, eased);
    const float scale = fromScale + (toScale - fromScale) * eased;
    icon->Owner()->transform.localScale = Vec2{scale, scale};
}

Routine ObjectiveMessageView::Animate() {
    double elapsed = 0.0;
    while (true) {
        const float t = animationTime > 0.0f ? static_cast<float>(std::min(elapsed / animationTime, 1.0)) : 1.0f;
        Pose(t);
        if (t >= 1.0f) break;
        co_await NextFrame();
        elapsed += Time::UnscaledDeltaTime();
    }
    animation_ = {};
}

void ObjectiveMessageView::OnDisable() {
    // The next showing starts from the authored pose.
    animation_ = {};
    startPosition_ = iconPosition_;
    Pose(1.0f);
}

}  // namespace bellhop
