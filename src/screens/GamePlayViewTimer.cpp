/*
 * Writes the level clock's text and pie onto two parts of the HUD and reads back what they show.
 * No time is kept here: the label and the image are the only store, so a setter skips a missing
 * part and a getter then returns an empty value. SetTimerSeconds also empties the pie, so a caller
 * that wants it filled calls SetFill afterwards.
 */
#include "screens/GamePlayViewTimer.h"

#include <algorithm>

#include "core/Extension.h"
#include "platform/Fields.h"
#include "platform/TimeSpan.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bellhop {

void GamePlayViewTimer::DeclareFields(Fields<GamePlayViewTimer>& fields) {
    fields.Base<Component>()
        .Path("timerText", &GamePlayViewTimer::timerText_)
        .Path("timerFillImage", &GamePlayViewTimer::timerFillImage_);
}

// Parts are found on first use: the HUD is told the level before it was ever shown.
void GamePlayViewTimer::Bind() {
    if (bound_) return;
    bound_ = true;
}

void GamePlayViewTimer::SetTimerText(const std::string& text) {
    Bind();
    if (Text* label = timerText_.Get()) label->text = text;
}

void GamePlayViewTimer::SetTimerSeconds(int timeInSeconds) {
    // A negative time is shown as zero: -3 gives the same text as 0.
    SetTimerText(Extension::TimespanFormatInMinutes(TimeSpan::FromSeconds(std::max(timeInSeconds, 0))));
    Bind();
    if (Image* fill = timerFillImage_.Get()) fill->fillAmount = 0.0f;
}

void GamePlayViewTimer::SetFill(float amount, Color color) {
    Bind();
    if (Image* fill = timerFillImage_.Get()) {
        fill->fillAmount = std::clamp(amount, 0.0f, 1.0f);
        fill->color = color;
    }
}

const std::string& GamePlayViewTimer::TimerText() const {
    const Text* label = timerText_.Get();
    // The fallback is a member because a reference is returned; a local string would be gone by
    // then.
    return label != nullptr ? label->text : emptyText_;
}

float GamePlayViewTimer::FillAmount() const {
    const Image* fill = timerFillImage_.Get();
    return fill != nullptr ? fill->fillAmount : 0.0f;
}

Color GamePlayViewTimer::FillColor() const {
    const Image* fill = timerFillImage_.Get();
    return fill != nullptr ? fill->color : Color::Clear();
}

}  // namespace bellhop
