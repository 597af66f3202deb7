#include "meta/UpgradeTimerItem.h"

#include <nlohmann/json.hpp>

#include "content/HotelDataConfig.h"
#include "content/UpgradeConfig.h"
#include "core/Extension.h"
#include "core/TimeManager.h"
#include "interfaces/Meta.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

void UpgradeTimerItem::DeclareFields(Fields<UpgradeTimerItem>& fields) {
    fields.Base<Component>().Path("timerText", &UpgradeTimerItem::timerText).Path("icon", &UpgradeTimerItem::icon);
}

void UpgradeTimerItem::Awake() {
    if (bound_) return;
    bound_ = true;
    Handle<UpgradeTimerItem> self(this);
    levelscreens::OnClick(Owner(), [self] {
        if (UpgradeTimerItem* live = self.Get()) live->OnTap();
    });
}

void UpgradeTimerItem::Init(const UpgradeConfig& config) {
    upgradeKey_ = config.upgradeKey;
    // A level without a drawn picture keeps the authored one rather than a blank.
    if (Image* picture = icon.Get();
        picture != nullptr && ResolvePictureFile(GetWorld().GetResources().Root(), config.render)) {
        picture->image = config.render;
    }
    Owner()->SetActive(Refresh());
    StopRoutine(ticking_);
    if (Owner()->ActiveInHierarchy()) Tick();
}

void UpgradeTimerItem::OnEnable() {
    if (!upgradeKey_.empty() && !ticking_) Tick();
}

void UpgradeTimerItem::OnTap() {
    if (upgradeKey_.empty()) return;
    if (IUpgradeScreen* screen = Optional<IUpgradeScreen>()) screen->ShowUpgradeScreen(upgradeKey_);
}

void UpgradeTimerItem::ShowRemaining(TimeSpan remaining) {
    Text* text = timerText.Get();
    if (text == nullptr) return;
    text->text = remaining > TimeSpan::Zero() ? Extension::TimespanFormatInHours(remaining, false) : ArrivedText;
}

bool UpgradeTimerItem::Refresh() {
    const GameplayManager* flow = Require<GameplayManager>();
    const HotelDataConfig* hotel = flow != nullptr ? flow->GetHotelDataConfig() : nullptr;
    if (hotel == nullptr) return false;
    const auto& due = hotel->upgradeConfig.upgradeTime;
    auto it = due.find(upgradeKey_);
    if (it == due.end()) return false;
    ShowRemaining(it->second - TimeManager::Now());
    return true;
}

// Once a second of real time: deliveries count down while the game is paused too.
void UpgradeTimerItem::Tick() {
    if (!Refresh()) {
        ticking_ = {};
        Owner()->SetActive(false);
        return;
    }
    ticking_ = After(1.0, RoutineClock::Real, [this] { Tick(); });
}

}  // namespace bellhop
