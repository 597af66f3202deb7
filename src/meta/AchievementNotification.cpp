/*
 * Shows one notice at a time by sliding and fading a single panel in, holding it, and taking it
 * out the same way. ShowNotification fills in the texts and runs the sequence, and Place sets
 * position and alpha for each step. The caller's onHide runs last, and may start the next notice.
 */
#include "meta/AchievementNotification.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop {

void AchievementNotification::DeclareFields(Fields<AchievementNotification>& fields) {
    fields.Base<Component>()
        .Path("panel", &AchievementNotification::panel)
        .Path("titleText", &AchievementNotification::titleText)
        .Path("iconImage", &AchievementNotification::iconImage)
        .Value("slideDistance", &AchievementNotification::slideDistance)
        .Value("inSeconds", &AchievementNotification::inSeconds)
        .Value("outSeconds", &AchievementNotification::outSeconds);
}

void AchievementNotification::Awake() {
    // Registers once, even if Awake runs again.
    if (!registration_.Active()) registration_ = Services().Scoped<AchievementNotification>(*this);
    if (GameObject* part = panel.Get()) part->SetActive(false);
}

void AchievementNotification::OnDestroy() { registration_.Reset(); }

void AchievementNotification::Place(float offset, float alpha) {
    GameObject* part = panel.Get();
    if (part == nullptr) return;
    if (RectTransform* rect = part->GetComponent<RectTransform>()) {
        // The resting height is read once, before the first offset is applied. Reading it again
        // during a slide would take a shifted height as the new rest.
        if (!placed_) {
            restY_ = rect->anchoredPosition.y;
            placed_ = true;
        }
        // With restY_ at -40 and an offset of 180 the panel starts at 140, is at 50 when t is 0.5
        // and ends at -40.
        rect->anchoredPosition = {rect->anchoredPosition.x, restY_ + offset};
    }
    if (CanvasGroup* group = part->GetComponent<CanvasGroup>()) group->alpha = alpha;
}

void AchievementNotification::ShowNotification(const std::string& title, const std::string& icon,
                                               std::function<void()> onHide, double duration) {
    // Stops a notice still running, so two sequences do not move the panel at once.
    StopRoutine(showing_);
    if (Text* label = titleText.Get()) label->text = title;
    if (Image* picture = iconImage.Get()) picture->image = icon;
    GameObject* part = panel.Get();
    if (part == nullptr) {
        // With nothing to show, the caller is told at once so that its queue can go on.
        if (onHide) onHide();
        return;
    }
    part->SetActive(true);
    Place(slideDistance, 0.0f);
    // Over a paused game too: the map's notices run on real time.
    auto slideIn = [this](float t) { Place(slideDistance * (1.0f - t), t); };
    auto slideOut = [this](float t) { Place(slideDistance * t, 1.0f - t); };
    // With the default times and a duration of 2 seconds the whole run takes 0.35 + 2 + 0.3 = 2.65
    // seconds.
    showing_ = Sequence()
                   .Tween(inSeconds, RoutineClock::Real, Ease::OutQuad, slideIn)
                   .Wait(duration, RoutineClock::Real)
                   .Tween(outSeconds, RoutineClock::Real, Ease::InQuad, slideOut)
                   .Call([this, onHide = std::move(onHide)] {
                       // Cleared, and the panel hidden, before onHide runs: if that call starts
                       // another notice, doing either afterwards would wipe the new handle or hide
                       // the new panel.
                       showing_ = {};
                       if (GameObject* shown = panel.Get()) shown->SetActive(false);
                       // Kept aside: the next notice may start from inside this call.
                       const std::function<void()> done = onHide;
                       if (done) done();
                   })
                   .Start(*this);
}

}  // namespace bellhop
