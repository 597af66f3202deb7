#pragma once
// The lives counter on the hotel map: a tap opens the out-of-lives popup
// with no lives left, otherwise an info bubble with "max lives" or the time
// to the next life, which keeps counting down while the bubble is open.
//
// Authored fields (component "LifeInfo"):
//   clickable: path of the Clickable the bubble opens from (put it on another
//              object than the Button, which would open it a second time)
//   button: path of the button whose press is OnLifeClicked ("" = this object's)
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/TimeSpan.h"

namespace bellhop {

class Button;
class Clickable;
class CurrencyTimeBase;

class LifeInfo : public Component {
public:
    static constexpr std::string_view MaxLivesId = "LIFE_MAX";
    static constexpr std::string_view MaxLivesText = "You have max lives!";
    static constexpr std::string_view RefillId = "LIFE_REFILL_TIME";
    static constexpr std::string_view RefillPrefix = "You will get one life in : ";
    // More lives than this count as full, whatever the cap.
    static constexpr int FullLives = 4;
    static constexpr Vec2 PopupAdjustment{0.5f, -0.8f};
    static constexpr Vec2 MaxPopupSize{300.0f, 60.0f};
    static constexpr Vec2 RefillPopupSize{300.0f, 84.0f};

    Handle<Clickable> clickable;  // the bubble's trigger
    Handle<Button> button;

    void OnLifeClicked();
    // A refill tick while the bubble is open.
    void OnLiveTimerTick(TimeSpan remaining);
    bool IsForwardingTicks() const { return forwarding_; }

    static void DeclareFields(Fields<LifeInfo>& fields);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindClickable();
    void StartForwarding();
    void StopForwarding();

    bool forwarding_ = false;
    bool viaMap_ = false;  // the map screen forwards the ticks
    CurrencyTimeBase* subscribed_ = nullptr;
};

}  // namespace bellhop
