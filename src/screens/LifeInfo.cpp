#include "screens/LifeInfo.h"

#include <nlohmann/json.hpp>

#include "core/Extension.h"
#include "economy/CurrencyTimeBase.h"
#include "economy/DataManager.h"
#include "floor/stations/Clickable.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/GameplayUiManager.h"
#include "screens/LifeView.h"
#include "screens/ScreenFields.h"

namespace bellhop {

void LifeInfo::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    screenfields::ReadPath(json, "clickable", clickablePath, *this);
    screenfields::ReadPath(json, "button", buttonPath, *this);
}

void LifeInfo::Start() {
    BindClickable();
    GameObject* buttonObject = screenfields::ResolveOrSelf(*this, buttonPath);
    if (Button* button = buttonObject != nullptr ? buttonObject->GetComponent<Button>() : nullptr) {
        Handle<LifeInfo> self(this);
        button->onClick.push_back([self] {
            if (LifeInfo* live = self.Get()) live->OnLifeClicked();
        });
    }
}

void LifeInfo::BindClickable() {
    if (clickable_) return;
    if (GameObject* at = screenfields::ResolveOrSelf(*this, clickablePath))
        clickable_.Reset(at->GetComponent<Clickable>());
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
    Clickable* clickable = clickable_.Get();
    if (clickable == nullptr) return;
    if (count > FullLives) {
        StopForwarding();
        clickable->SetInfoData(std::string(MaxLivesId), std::string(MaxLivesText), InfoPopupOutPosition::TOP_MIDDLE,
                               PopupAdjustment, MaxPopupSize);
        clickable->OnClicked();
        return;
    }
    // The refill timer's time left is the last tick it sent.
    clickable->SetInfoData(std::string(RefillId),
                           std::string(RefillPrefix) + Extension::TimespanFormatInMinutes(lives->GetRemainTime()),
                           InfoPopupOutPosition::TOP_MIDDLE, PopupAdjustment, RefillPopupSize);
    Handle<LifeInfo> self(this);
    StartForwarding();
    clickable->OnClicked([self] {
        if (LifeInfo* live = self.Get()) live->StopForwarding();
    });
}

void LifeInfo::OnLiveTimerTick(TimeSpan remaining) {
    if (Clickable* clickable = clickable_.Get()) {
        clickable->UpdateInfo(std::string(RefillPrefix) + Extension::TimespanFormatInMinutes(remaining));
    }
}

void LifeInfo::StartForwarding() {
    if (forwarding_) return;
    if (CurrencyTimeBase* lives = DataAsset(*this, &DataManager::Lives)) {
        lives->RegisterTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &LifeInfo::OnLiveTimerTick));
        forwarding_ = true;
        subscribed_ = lives;
    }
}

void LifeInfo::StopForwarding() {
    if (!forwarding_) return;
    forwarding_ = false;
    // The asset outlives the scene (and DataManager), so it is let go of directly.
    if (subscribed_ != nullptr) {
        subscribed_->RemoveTimerTick(CurrencyTimeBase::TimerTickListener::Of(this, &LifeInfo::OnLiveTimerTick));
    }
    subscribed_ = nullptr;
}

void LifeInfo::OnDisable() { StopForwarding(); }

void LifeInfo::OnDestroy() { StopForwarding(); }

}  // namespace bellhop
