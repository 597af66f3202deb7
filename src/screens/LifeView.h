#pragma once
// The out-of-lives popup: the time to the next life, a life for 10 gems
// (the shop opens when fewer are held) and, when an advert is ready,
// a life for watching one.
//
// Authored fields (component "LifeView", besides the view's own):
//   watchAdButton, useGemsButton, closeButton, background: paths of its controls
//   timerText, livesText: paths of the countdown and of the lives count
#include <string>
#include <string_view>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/TimeSpan.h"
#include "screens/BaseView.h"

namespace bellhop {

class CurrencyTimeBase;
class Button;
class GameObject;
class RectTransform;
class Text;

class LifeView : public BaseView {
public:
    static constexpr int GemPrice = 10;
    static constexpr std::string_view AdLocation = "FreeLife";
    static constexpr std::string_view ShopReason = "LifePurchase";
    static constexpr std::string_view FullText = "Full";

    Handle<Button> closeButton;
    Handle<Button> background;

    void ShowView(std::function<void()> action = {}) override;
    void OnUseGems();
    void OnWatchAd();

    bool IsWatchAdShown() const;
    std::string TimerText() const;

    static void DeclareFields(Fields<LifeView>& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTimerTick(TimeSpan remaining);
    void OnLivesChange(int value);
    void RefreshTimer();
    void Bind();

    Handle<GameObject> watchAd_;
    Handle<RectTransform> useGems_;
    Handle<Text> timerText_;
    Handle<Text> livesText_;
    Vec2 useGemsHome_;
    CurrencyTimeBase* subscribed_ = nullptr;
    bool bound_ = false;
};

}  // namespace bellhop
