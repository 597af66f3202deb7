/*
 * The out-of-lives popup: shows the lives and the time to the next one, and offers a life for gems
 * or for watching an advert. ShowView binds the buttons if needed, lays them out by whether an
 * advert is ready, and fills the labels before the base view opens. While enabled, it listens to
 * the lives asset: ticks rewrite the timer, and a change in lives refreshes both labels. A gem
 * purchase closes the popup before paying, while the advert path closes it only once the reward is
 * granted.
 */
#include "screens/LifeView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "economy/PlayerPrefsHelper.h"
#include "interfaces/Meta.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void LifeView::DeclareFields(Fields<LifeView>& fields) {
    fields.Base<BaseView>()
        .Path("watchAdButton", &LifeView::watchAd_)
        .Path("useGemsButton", &LifeView::useGems_)
        .Path("closeButton", &LifeView::closeButton)
        .Path("background", &LifeView::background)
        .Path("timerText", &LifeView::timerText_)
        .Path("livesText", &LifeView::livesText_);
}

void LifeView::Awake() {
    BaseView::Awake();
    Bind();
}

void LifeView::Bind() {
    // Both Awake and ShowView call this, whichever comes first. Without the guard the listeners
    // would double, and one press on the gem button could buy two lives.
    if (bound_) return;
    bound_ = true;
    Handle<LifeView> self(this);
    // Taken before ShowView can move the button; read later, it might record the centred place as
    // home.
    if (RectTransform* gems = useGems_.Get()) useGemsHome_ = gems->anchoredPosition;
    levelscreens::OnClick(watchAd_.Get(), [self] {
        if (LifeView* live = self.Get()) live->OnWatchAd();
    });
    // The gem button is held as a RectTransform so it can be moved; its clicks come from the
    // Button on the same object.
    levelscreens::OnClick(useGems_ ? useGems_->Owner() : nullptr, [self] {
        if (LifeView* live = self.Get()) live->OnUseGems();
    });
    levelscreens::OnClick(closeButton.Get(), [self] {
        if (LifeView* live = self.Get()) live->HideView();
    });
    levelscreens::OnClick(background.Get(), [self] {
        if (LifeView* live = self.Get()) live->OnBackgroundClick();
    });
}

void LifeView::ShowView(std::function<void()> action) {
    Bind();
    const IAdsManager* ads = Optional<IAdsManager>();
    // Asked once per showing, so an advert that becomes ready while the popup is open does not
    // bring its button up.
    const bool adReady = ads != nullptr && ads->IsRewardVideoAvailable();
    if (GameObject* watchAd = watchAd_.Get()) watchAd->SetActive(adReady);
    // Alone, the gem button moves to the middle.
    if (RectTransform* gems = useGems_.Get())
        gems->anchoredPosition = adReady ? useGemsHome_ : Vec2{0.0f, useGemsHome_.y};
    RefreshTimer();
    // Read before the base call, so that showing an already open popup again does not log a second
    // offer.
    const bool wasActive = IsActive();
    BaseView::ShowView(std::move(action));
    if (!wasActive && IsActive() && adReady) {
        if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_ExtraLifeShown();
    }
}

bool LifeView::IsWatchAdShown() const { return watchAd_ && watchAd_->ActiveSelf(); }

std::string LifeView::TimerText() const { return timerText_ ? timerText_->text : std::string(); }

void LifeView::OnUseGems() {
    // Closed first, so the shop does not open underneath this popup.
    HideView();
    Currency* gems = DataAsset(*this, &DataManager::Gems);
    CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (gems == nullptr || lives == nullptr) return;
    // Holding exactly the price is enough to buy.
    if (gems->Value() < GemPrice) {
        if (IShop* shop = Optional<IShop>()) {
            shop->OpenShop(std::string(ShopReason));
        } else {
            Log::Debug("LifeView: no shop screen yet for ", ShopReason);
        }
        return;
    }
    {
        // The batch covers this block only and ends at its brace, before the analytics call.
        PlayerPrefsHelper::Batch purchase;  // paid and granted together
        gems->Add(-GemPrice);
        lives->Add(1);
    }
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_ExtraLifeGem();
}

void LifeView::OnWatchAd() {
    // Logs the press itself, before it is known whether an advert runs or is watched to the end.
    if (IAnalytics* analytics = Optional<IAnalytics>()) analytics->LogEvent_ExtraLifeAd();
    IAdsManager* ads = Optional<IAdsManager>();
    if (ads == nullptr) return;
    // The reward looks up the lives through the services and not through the view, so a life
    // earned still counts if the popup has gone by then. The handle serves only to close it.
    Handle<LifeView> self(this);
    ads->ShowRewardAd(
        [self, &services = Services()](bool rewarded) {
            // An advert that earns nothing leaves the popup open for another choice.
            if (!rewarded) return;
            const DataManager* data = services.Require<DataManager>("LifeView (advert reward)");
            if (CurrencyTimeBase* lives = data != nullptr ? data->Lives() : nullptr) lives->Add(1);
            if (LifeView* live = self.Get()) live->HideView();
        },
        std::string(AdLocation));
}

void LifeView::OnEnable() {
    if (CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives)) {
        // Remembers the very asset listened to, so OnDisable removes the listeners from that one.
        subscribed_ = lives;
        lives->RegisterTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &LifeView::OnTimerTick));
        lives->RegisterOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &LifeView::OnLivesChange));
    }
    RefreshTimer();
}

void LifeView::OnDisable() {
    // The asset outlives the scene, so it is let go of directly.
    if (subscribed_ != nullptr) {
        subscribed_->RemoveTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &LifeView::OnTimerTick));
        subscribed_->RemoveOnCurrencyChangeEvent(Currency::ChangeListener::Of(this, &LifeView::OnLivesChange));
    }
    // Cleared so that another disable without an enable between them removes nothing twice.
    subscribed_ = nullptr;
}

void LifeView::OnTimerTick(TimeSpan remaining) {
    if (Text* text = timerText_.Get()) text->text = Extension::TimespanFormatInMinutes(remaining);
}

// The number passed in is ignored, since RefreshTimer reads the lives again for both labels.
void LifeView::OnLivesChange(int) { RefreshTimer(); }

void LifeView::RefreshTimer() {
    const CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (lives == nullptr) return;
    // A negative count is shown as 0.
    if (Text* count = livesText_.Get()) count->text = std::to_string(std::max(0, lives->Value()));
    Text* text = timerText_.Get();
    if (text == nullptr) return;
    // Lives above the cap read as full too: with a cap of 5, both 5 and 6 show the full text and 4
    // shows the time left.
    text->text = lives->Value() >= lives->Cap() ? std::string(FullText)
                                                : Extension::TimespanFormatInMinutes(lives->GetRemainTime());
}

}  // namespace bellhop
