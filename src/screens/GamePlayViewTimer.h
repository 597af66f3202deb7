#pragma once
// The HUD's level clock: the time left ("1:05") and a pie that fills as the
// level's time runs out, green turning yellow and then red. The level run
// keeps the time and the colours; this shows what it is told.
//
// Authored fields (component "GamePlayViewTimer"):
//   timerText: path of the Text below this object
//   timerFillImage: path of the filled Image below this object
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class Image;
class Text;

class GamePlayViewTimer : public Component {
public:
    void SetTimerText(const std::string& text);
    // "1:30" for 90 seconds, with the fill back at 0.
    void SetTimerSeconds(int timeInSeconds);
    // amount 0..1 of the level's time gone; clamped.
    void SetFill(float amount, Color color);

    const std::string& TimerText() const;
    float FillAmount() const;
    Color FillColor() const;

    static void DeclareFields(Fields<GamePlayViewTimer>& fields);

private:
    void Bind();

    Handle<Text> timerText_;
    Handle<Image> timerFillImage_;
    bool bound_ = false;
    std::string emptyText_;
};

}  // namespace bellhop
