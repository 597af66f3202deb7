#include "meta/UpgradeTimerItem.h"

#include <nlohmann/json.hpp>

#include "content/HotelDataConfig.h"
#include "content/UpgradeConfig.h"
#include "core/Extension.h"
#include "core/TimeManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bellhop {

void UpgradeTimerItem::DeclareFields(Fields<UpgradeTimerItem>& fields) {
    fields.Base<Component>().Path("timerText", &UpgradeTimerItem::timerText).Path("icon", &UpgradeTimerItem::icon);
}

void UpgradeTimerItem::Init(const UpgradeConfig& config) {
    upgradeKey_ = config.upgradeKey;
    if (Image* picture = icon.Get(); picture != nullptr && !config.render.empty()) picture->image = config.render;
    Owner()->SetActive(Refresh());
    StopRoutine(ticking_);
    if (Owner()->ActiveInHierarchy()) Tick();
}

void UpgradeTimerItem::OnEnable() {
    if (!upgradeKey_.empty() && !ticking_) Tick();
}

bool UpgradeTimerItem::Refresh() {
    const GameplayManager* flow = Require<GameplayManager>();
    const HotelDataConfig* hotel = flow != nullptr ? flow->GetHotelDataConfig() : nullptr;
    if (hotel == nullptr) return false;
    const auto& due = hotel->upgradeConfig.upgradeTime;
    auto it = due.find(upgradeKey_);
    if (it == due.end()) return false;
    TimeSpan remaining = it->second - TimeManager::Now();
    if (remaining < TimeSpan::Zero()) remaining = TimeSpan::Zero();
    if (Text* text = timerText.Get()) {
        text->text = remaining < TimeSpan::FromHours(1) ? Extension::TimespanFormatInMinutes(remaining)
                                                        : Extension::TimespanFormatInHours(remaining, false);
    }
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
