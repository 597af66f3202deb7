#include "presentation/Smile.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {

void Smile::RememberRestScale() {
    if (restScaleKnown_ || Owner() == nullptr) return;
    restScale_ = Owner()->transform.localScale;
    restScaleKnown_ = true;
}

void Smile::Show() {
    if (Owner() == nullptr) return;
    RememberRestScale();
    StopRoutine(growing_);
    Owner()->transform.localScale = {0.0f, 0.0f};
    BaseSmallPopupView::Show();
    growing_ = StartRoutine(Grow());
}

void Smile::Hide() {
    StopRoutine(growing_);
    if (Owner() == nullptr) return;
    RememberRestScale();
    Owner()->transform.localScale = restScale_;
    BaseSmallPopupView::Hide();
}

Routine Smile::Grow() {
    co_await Seconds(ShowDelay);
    for (float elapsed = 0.0f; elapsed < GrowSeconds;) {
        Owner()->transform.localScale = restScale_ * curve.Evaluate(elapsed / GrowSeconds);
        co_await NextFrame();
        elapsed += static_cast<float>(GetWorld().Time().deltaTime);
    }
    Owner()->transform.localScale = restScale_ * curve.Evaluate(1.0f);
    growing_ = {};
}

void Smile::DeclareFields(Fields<Smile>& fields) { fields.Base<BaseSmallPopupView>().Value("curve", &Smile::curve); }

}  // namespace bellhop
