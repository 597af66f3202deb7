#include "screens/ScaleFadeAnimation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"

namespace bellhop {

ScaleFadeAnimation::ScaleFadeAnimation()
    // Up past full size, a small settle back, then rest: the art direction's "slight overshoot".
    : showCurve{{0.0f, 0.0f}, {0.55f, 1.08f}, {0.8f, 0.98f}, {1.0f, 1.0f}}, hideCurve{{0.0f, 0.0f}, {1.0f, 1.0f}} {}

void ScaleFadeAnimation::DeclareFields(Fields<ScaleFadeAnimation>& fields) {
    fields.Base<BaseUiAnimation>()
        .PathOrSelf("panel", &ScaleFadeAnimation::panel_)
        .Describe("what is scaled")
        .PathOrSelf("group", &ScaleFadeAnimation::groupObject_)
        .Describe("what is faded")
        .Value("startScale", &ScaleFadeAnimation::startScale)
        .Value("showDuration", &ScaleFadeAnimation::showDuration)
        .Value("hideDuration", &ScaleFadeAnimation::hideDuration)
        .Value("fadeIn", &ScaleFadeAnimation::fadeIn)
        .Describe("false: solid from the first frame of showing (screens that cover a change)")
        .Value("showCurve", &ScaleFadeAnimation::showCurve)
        .Value("hideCurve", &ScaleFadeAnimation::hideCurve);
}

void ScaleFadeAnimation::Bind() {
    if (bound_) return;
    bound_ = true;
    // Made in code, it scales and fades its own object.
    if (!panel_) panel_.Reset(Owner());
    if (!groupObject_) groupObject_.Reset(Owner());
    if (GameObject* groupObject = groupObject_.Get()) {
        CanvasGroup* group = groupObject->GetComponent<CanvasGroup>();
        group_.Reset(group != nullptr ? group : groupObject->AddComponent<CanvasGroup>());
    }
}

void ScaleFadeAnimation::ShowAnimation(std::function<void()> onShow) {
    BaseUiAnimation::ShowAnimation(std::move(onShow));
    Bind();
    StopRoutine(running_);
    Evaluate(true, 0.0f);  // the first frame drawn is already small and clear
    running_ = StartRoutine(Play(true));
}

void ScaleFadeAnimation::HideAnimation(std::function<void()> onHide) {
    BaseUiAnimation::HideAnimation(std::move(onHide));
    Bind();
    StopRoutine(running_);
    Evaluate(false, 0.0f);
    running_ = StartRoutine(Play(false));
}

Routine ScaleFadeAnimation::Play(bool show) {
    auto pose = [this, show](float progress) { Evaluate(show, progress); };
    co_await Tween(show ? showDuration : hideDuration, RoutineClock::Real, pose);
    running_ = {};
    std::function<void()> done;
    std::swap(done, show ? onShowComplete : onHideComplete);
    if (done) done();
}

void ScaleFadeAnimation::Evaluate(bool show, float progress) {
    if (GameObject* panel = panel_.Get()) {
        const float grow = show ? showCurve.Evaluate(progress) : 1.0f - hideCurve.Evaluate(progress);
        const float scale = startScale + (1.0f - startScale) * grow;
        panel->transform.localScale = {scale, scale};
    }
    if (CanvasGroup* group = group_.Get()) {
        // The fade leads the scale in, so the panel is solid before it settles.
        // A screen that covers a change (the loading screen) is solid from its first frame.
        const float alpha = show ? (fadeIn ? std::min(1.0f, progress / 0.6f) : 1.0f) : 1.0f - progress;
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

}  // namespace bellhop
