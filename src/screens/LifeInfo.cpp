/*
 * Answers a tap on the lives counter with the out-of-lives popup or an info bubble. For the refill
 * bubble, OnLifeClicked sets the text, starts forwarding and opens the Clickable, and the ticks
 * then reach OnLiveTimerTick until StopForwarding. The ticks come from the map screen or straight
 * from the lives asset, one source at a time; forwarding_, viaMap_ and subscribed_ remember which,
 * so that the same one is let go.
 */
#include "screens/LifeInfo.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "floor/stations/Clickable.h"
#include "interfaces/Meta.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/GameplayUiManager.h"
#include "screens/LifeView.h"

namespace bellhop {

void LifeInfo::DeclareFields(Fields<LifeInfo>& fields) {
    fields.Base<Component>().PathOrSelf("clickable", &LifeInfo::clickable).PathOrSelf("button", &LifeInfo::button);
}

void LifeInfo::Start() {
    BindClickable();
    // Made in code, it listens to its own object's button.
    if (!button) button.Reset(Owner()->GetComponent<Button>());
    if (Button* pressed = button.Get()) {
        Handle<LifeInfo> self(this);
        pressed->onClick.push_back([self] {
            if (LifeInfo* live = self.Get()) live->OnLifeClicked();
        });
    }
}

// Runs again on a tap, so a Clickable added to this object after Start is still found.
void LifeInfo::BindClickable() {
    if (!clickable) clickable.Reset(Owner()->GetComponent<Clickable>());
}

void LifeInfo::OnLifeClicked() {
    CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives);
    if (lives == nullptr) return;
    const int count = lives->Value();
    if (count <= 0) {
        if (GameplayUiManager* screens = Require<GameplayUiManager>()) screens->ShowView<LifeView>();
        return;
    }
    BindClickable();
    Clickable* trigger = clickable.Get();
    if (trigger == nullptr) return;
    // One to four lives show the refill time, five or more the max text.
    if (count > FullLives) {
        // A refill bubble may still be receiving ticks, and the next one would write the countdown
        // over the max text.
        StopForwarding();
        trigger->SetInfoData(std::string(MaxLivesId), std::string(MaxLivesText), InfoPopupOutPosition::TOP_MIDDLE,
                             PopupAdjustment, MaxPopupSize);
        trigger->OnClicked();
        return;
    }
    // The refill timer's time left is the last tick it sent.
    trigger->SetInfoData(std::string(RefillId),
                         std::string(RefillPrefix) + Extension::TimespanFormatInMinutes(lives->GetRemainTime()),
                         InfoPopupOutPosition::TOP_MIDDLE, PopupAdjustment, RefillPopupSize);
    Handle<LifeInfo> self(this);
    // Forwarding starts before the bubble opens, so the callback below has something to stop even
    // if it comes at once.
    StartForwarding();
    trigger->OnClicked([self] {
        if (LifeInfo* live = self.Get()) live->StopForwarding();
    });
}

void LifeInfo::OnLiveTimerTick(TimeSpan remaining) {
    if (Clickable* trigger = clickable.Get()) {
        // UpdateInfo gets the whole line, so the prefix is put in front again on each tick.
        trigger->UpdateInfo(std::string(RefillPrefix) + Extension::TimespanFormatInMinutes(remaining));
    }
}

void LifeInfo::StartForwarding() {
    // A second tap during an open bubble must not register a second listener.
    if (forwarding_) return;
    // On the hotel map its screen hands on the refill ticks it hears.
    if (IMapScreen* map = Optional<IMapScreen>(); map != nullptr && map->IsMapShown()) {
        Handle<LifeInfo> self(this);
        map->RegisterOnLiveTimerTick([self](TimeSpan remaining) {
            if (LifeInfo* live = self.Get()) live->OnLiveTimerTick(remaining);
        });
        forwarding_ = true;
        viaMap_ = true;
        return;
    }
    if (CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives)) {
        lives->RegisterTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &LifeInfo::OnLiveTimerTick));
        forwarding_ = true;
        // Kept so that StopForwarding can reach the asset without going through DataManager.
        subscribed_ = lives;
    }
}

void LifeInfo::StopForwarding() {
    if (!forwarding_) return;
    forwarding_ = false;
    if (viaMap_) {
        viaMap_ = false;
        // The map screen may be gone by now, and its registration with it, so a missing one is
        // simply skipped.
        if (IMapScreen* map = Optional<IMapScreen>()) map->DeregisterOnLiveTimerTick();
        return;
    }
    // The asset outlives the scene (and DataManager), so it is let go of directly.
    if (subscribed_ != nullptr) {
        // The listener is built again from the same object and method, which is how the asset
        // finds the one to remove.
        subscribed_->RemoveTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &LifeInfo::OnLiveTimerTick));
    }
    subscribed_ = nullptr;
}

// Disabling and destroying can follow each other; the second call finds forwarding_ false and
// returns.
void LifeInfo::OnDisable() { StopForwarding(); }

void LifeInfo::OnDestroy() { StopForwarding(); }

}  // namespace bellhop
