/*
 * Pops a view in by growing it from nothing to its authored scale after a short delay, and hides
 * it at once without an animation.
 */
#include "presentation/Smile.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"

namespace bellhop {

// Only the first call records the scale; later ones could catch it at zero or halfway through
// growing.
void Smile::RememberRestScale() {
    if (restScaleKnown_ || Owner() == nullptr) return;
    restScale_ = Owner()->transform.localScale;
    restScaleKnown_ = true;
}

void Smile::Show() {
    if (Owner() == nullptr) return;
    RememberRestScale();
    StopRoutine(growing_);
    // Set to zero before the view is switched on, so it does not flash at full size during
    // ShowDelay.
    Owner()->transform.localScale = {0.0f, 0.0f};
    BaseSmallPopupView::Show();
    auto grow = [this](float scale) { Owner()->transform.localScale = restScale_ * scale; };
    growing_ = Sequence()
                   .Wait(ShowDelay)
                   .Tween(GrowSeconds, RoutineClock::Game, curve, grow)
                   .Call([this] { growing_ = {}; })
                   .Start(*this);
}

void Smile::Hide() {
    StopRoutine(growing_);
    if (Owner() == nullptr) return;
    RememberRestScale();
    // Puts back the size that a stopped growth left unfinished.
    Owner()->transform.localScale = restScale_;
    BaseSmallPopupView::Hide();
}

void Smile::DeclareFields(Fields<Smile>& fields) { fields.Base<BaseSmallPopupView>().Value("curve", &Smile::curve); }

}  // namespace bellhop
