/*
 * Drives one gift of the bar: SetDetail stores its level and claimed state and prepares the popup
 * text, while a tap plays a shake that turns the object by an authored curve.
 */
#include "meta/ProgresstionGiftItem.h"

#include <nlohmann/json.hpp>
#include <string>

#include "floor/stations/Clickable.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/ui/Button.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void ProgresstionGiftItem::DeclareFields(Fields<ProgresstionGiftItem>& fields) {
    fields.Base<Component>()
        .Path("rightMark", &ProgresstionGiftItem::rightMark)
        .Value("shakeAnimationCurve", &ProgresstionGiftItem::shakeAnimationCurve)
        .Value("shakeDuration", &ProgresstionGiftItem::shakeDuration)
        .Value("shakeAngle", &ProgresstionGiftItem::shakeAngle)
        .Value("isLastGift", &ProgresstionGiftItem::isLastGift);
}

// The button sits on the gift's own object, so no authored path is needed for it.
void ProgresstionGiftItem::Start() {
    Handle<ProgresstionGiftItem> self(this);
    levelscreens::OnClick(Owner()->GetComponent<Button>(), [self] {
        if (ProgresstionGiftItem* live = self.Get()) live->OnGiftClicked();
    });
}

void ProgresstionGiftItem::SetDetail(int level, bool claimed) {
    levelNo = level;
    claimed_ = claimed;
    levelscreens::SetActive(rightMark, claimed);
    // The Clickable beside it opens the popup on the same tap; it must already say the right thing.
    Clickable* info = Owner()->GetComponent<Clickable>();
    if (info == nullptr) return;
    if (claimed) {
        info->SetInfoData(AlreadyEarnedId, AlreadyEarnedText, InfoPopupOutPosition::TOP_MIDDLE, {0.0f, -0.8f},
                          {300.0f, 84.0f});
    } else {
        const std::string number = std::to_string(levelNo);
        // The level number is part of the id, so each level's text has its own: level 5 gives
        // "COMPLETE_LEVEL_TO_EARN_RERWARD_5". The last gift shifts its popup by 0.7 in x.
        info->SetInfoData(EarnIdPrefix + number,
                          "Complete <color=#0cbe10>level " + number + "</color> to get this reward!",
                          InfoPopupOutPosition::TOP_MIDDLE, {isLastGift ? 0.7f : 0.0f, -0.8f}, {300.0f, 84.0f});
    }
}

// A tap during a shake stops it and starts over from upright, so shakes never overlap.
void ProgresstionGiftItem::OnGiftClicked() {
    StopRoutine(shake_);
    Owner()->transform.localRotation = 0.0f;
    // With the defaults, t = 0.2 gives 1.0 * 14 = 14 degrees, t = 0.45 gives -14, and t = 1
    // returns to 0.
    auto turn = [this](float t) { Owner()->transform.localRotation = shakeAngle * shakeAnimationCurve.Evaluate(t); };
    shake_ = Sequence().Tween(shakeDuration, RoutineClock::Real, turn).Start(*this);
}

}  // namespace bellhop
