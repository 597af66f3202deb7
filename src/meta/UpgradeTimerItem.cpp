/*
 * Shows the countdown of a single upgrade line and opens that line's upgrade screen on a tap. Init
 * ties the item to a line and decides whether it is visible; from then on the manager's timer
 * ticks reach it for as long as it is enabled. The ticks and Init both write the text through
 * ShowRemaining.
 */
#include "meta/UpgradeTimerItem.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/UpgradeConfig.h"
#include "core/Extension.h"
#include "floor/upgrades/UpgradeManager.h"
#include "interfaces/Meta.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/render/ImageHeader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {

namespace {
using TickHandler = Action<const UpgradeConfig&, TimeSpan>;
}  // namespace

void UpgradeTimerItem::DeclareFields(Fields<UpgradeTimerItem>& fields) {
    fields.Base<Component>().Path("timerText", &UpgradeTimerItem::timerText).Path("icon", &UpgradeTimerItem::icon);
}

void UpgradeTimerItem::Awake() {
    // One click handler is enough; a second would open the screen twice for a tap.
    if (bound_) return;
    bound_ = true;
    // The click handler holds a handle instead of a bare pointer, so a tap after the item is gone
    // does nothing.
    Handle<UpgradeTimerItem> self(this);
    levelscreens::OnClick(Owner(), [self] {
        if (UpgradeTimerItem* live = self.Get()) live->OnTap();
    });
}

void UpgradeTimerItem::Init(const UpgradeConfig& config) {
    // Set first, because ticks are matched against this key and a tap passes it on.
    upgradeKey_ = config.upgradeKey;
    // A level without a drawn picture keeps the authored one rather than a blank.
    if (Image* picture = icon.Get();
        picture != nullptr && ResolvePictureFile(GetWorld().GetResources().Root(), config.render)) {
        picture->image = config.render;
    }
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    const bool ordered = upgrades != nullptr && upgrades->IsItemOrdered(upgradeKey_);
    if (ordered) ShowRemaining(upgrades->GetRemainUpgradeTime(upgradeKey_));
    Owner()->SetActive(ordered);
}

void UpgradeTimerItem::OnEnable() { Listen(true); }

void UpgradeTimerItem::OnDisable() { Listen(false); }

// Removing comes first in both cases, so enabling twice still leaves one registration. It goes
// through listened_, the manager that was registered with, rather than whichever one is found now.
// The handler is built afresh on each call and has to equal the earlier one, hence the same object
// and method.
void UpgradeTimerItem::Listen(bool listen) {
    const TickHandler handler = TickHandler::Of(this, &UpgradeTimerItem::OnUpgradeTimerTick);
    if (UpgradeManager* listened = listened_.Get()) listened->onUpgradeTimerTick.DeRegisterEvent(handler);
    listened_ = {};
    if (!listen) return;
    if (UpgradeManager* upgrades = Require<UpgradeManager>()) {
        upgrades->onUpgradeTimerTick.RegisterEvent(handler);
        listened_ = Handle<UpgradeManager>(upgrades);
    }
}

void UpgradeTimerItem::OnUpgradeTimerTick(const UpgradeConfig& config, TimeSpan remaining) {
    // The event carries the ticks of other lines as well.
    if (config.upgradeKey == upgradeKey_) ShowRemaining(remaining);
}

void UpgradeTimerItem::OnTap() {
    // Before Init there is no line to open.
    if (upgradeKey_.empty()) return;
    if (IUpgradeScreen* screen = Optional<IUpgradeScreen>()) screen->ShowUpgradeScreen(upgradeKey_);
}

void UpgradeTimerItem::ShowRemaining(TimeSpan remaining) {
    Text* text = timerText.Get();
    if (text == nullptr) return;
    // Zero and overdue times both read as arrived. Just above that, 0.2 s is rounded up to one
    // second.
    if (!(remaining > TimeSpan::Zero())) {
        text->text = ArrivedText;
        return;
    }
    // Whole seconds rounded up: a delivery still on its way never reads 00:00:00.
    text->text = Extension::TimespanFormatInHours(TimeSpan::FromSeconds(std::ceil(remaining.TotalSeconds())), false);
}

}  // namespace bellhop
