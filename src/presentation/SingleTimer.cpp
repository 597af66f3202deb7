/*
 * Runs a work timer through two routines: one fills the pictures from 0 to 1, the other switches
 * the object off after its out animation. Show cancels both before it starts a new fill, so a
 * timer can be reused while it is still hiding. When the fill ends it calls Hide if autoHide is
 * set; otherwise the full timer stays until the caller hides it.
 */
#include "presentation/SingleTimer.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "presentation/FillSprite.h"
#include "presentation/PartLookup.h"

namespace bellhop {

void SingleTimer::Show(float seconds, bool hideAtEnd, bool showBoosterTimer) {
    // Looked up here as well, so Show does not depend on Awake having run.
    FindDefaultParts();
    BaseSmallPopupView::Show();
    autoHide = hideAtEnd;
    if (Animator* playing = animator.Get()) playing->speed = animationSpeed;
    if (GameObject* look = boosterTimer.Get()) look->SetActive(showBoosterTimer);
    if (GameObject* look = normalTimer.Get()) look->SetActive(!showBoosterTimer);
    if (Animator* playing = animator.Get()) playing->SetTrigger(InTrigger);
    // The pending hide goes first: a zero-length fill may hide again at once.
    StopRoutine(hideSequence_);
    StopRoutine(fillSequence_);
    SetFill(0.0f);
    fillSequence_ = StartRoutine(Fill(seconds));
}

void SingleTimer::Hide() {
    if (Animator* playing = animator.Get()) playing->speed = animationSpeed;
    // A second Hide during the out animation drops the pending switch-off, and the delay below
    // starts again from zero.
    StopRoutine(hideSequence_);
    if (!IsActive()) return;
    if (Animator* playing = animator.Get()) playing->SetTrigger(OutTrigger);
    StopRoutine(fillSequence_);
    // Under a switched-off parent nothing of the out animation would be seen, and the delayed step
    // needs a running routine, so the view is hidden directly.
    if (!Owner()->ActiveInHierarchy()) {
        BaseSmallPopupView::Hide();
        return;
    }
    hideSequence_ = After(HideDelay, RoutineClock::Game, [this] {
        // Cleared before the base call, because that call stops this routine.
        hideSequence_ = {};
        // Last step: switching off stops this routine.
        BaseSmallPopupView::Hide();
    });
}

bool SingleTimer::IsFilling() const { return Owner() != nullptr && GetWorld().Routines().IsRunning(fillSequence_); }

void SingleTimer::SetFill(float amount) {
    // Kept apart from the pictures, so FillAmount has an answer even when there are none.
    fillAmount_ = amount;
    for (const Handle<FillSprite>& picture : imageFill) {
        if (FillSprite* fill = picture.Get()) fill->fillAmount = amount;
    }
}

Routine SingleTimer::Fill(float seconds) {
    // On the routine clock, as the work it shows: both end on the same frame.
    auto fill = [this](float amount) { SetFill(amount); };
    co_await Tween(seconds, RoutineClock::Game, fill);
    // Forgotten before Hide, which stops fillSequence_: otherwise the routine would stop itself in
    // the middle of that call.
    fillSequence_ = {};
    // Reads the flag only now, so a change to autoHide during the fill still counts.
    if (autoHide) Hide();
}

void SingleTimer::DeclareFields(Fields<SingleTimer>& fields) {
    fields.Base<BaseSmallPopupView>()
        .Ref("imageFill", &SingleTimer::imageFill)
        .Ref("normalTimer", &SingleTimer::normalTimer)
        .Ref("boosterTimer", &SingleTimer::boosterTimer)
        .Ref("animator", &SingleTimer::animator)
        .Value("animationSpeed", &SingleTimer::animationSpeed);
}

void SingleTimer::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { FindDefaultParts(); }

// Safe to repeat, as it fills only references that are still empty. It runs after loading, in
// Awake and in each timed Show, and inactive children are searched too, since one of the two looks
// is switched off.
void SingleTimer::FindDefaultParts() {
    const GameObject* root = Owner();
    if (root == nullptr) return;
    if (imageFill.empty()) {
        for (FillSprite* fill : root->GetComponentsInChildren<FillSprite>(true)) imageFill.emplace_back(fill);
    }
    if (!normalTimer) normalTimer.Reset(FindPart(root, "Normal"));
    if (!boosterTimer) boosterTimer.Reset(FindPart(root, "Booster"));
    if (!animator) animator.Reset(root->GetComponentInChildren<Animator>(true));
}

}  // namespace bellhop
