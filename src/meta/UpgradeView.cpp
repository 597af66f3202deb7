/*
 * Runs the upgrade screen: a scrolling list of lines on one side and the details of the selected
 * line on the other. Opening it subscribes to the manager's events, builds the rows and selects
 * one; each selection goes through ChangeSelectedUpgrade, which refreshes the details from
 * selected_. Buying and speeding up are passed to UpgradeManager, after which the row is read
 * again before the details are. Ticks touch only the texts, while finished deliveries and upgrades
 * cause a full refresh on a later frame. Hiding or disabling the view ends the subscription and
 * the scrolling.
 */
#include "meta/UpgradeView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/HotelUpgradeDataConfig.h"
#include "content/UpgradeConfig.h"
#include "core/Extension.h"
#include "core/Icons.h"
#include "floor/stations/ItemRenderHelper.h"
#include "floor/upgrades/UpgradeManager.h"
#include "interfaces/Floor.h"
#include "levelrun/GameplayManager.h"
#include "meta/UpgradeProgress.h"
#include "meta/UpgradeTimerAnimation.h"
#include "meta/UpgradeUIItem.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
namespace {

using levelscreens::SetActive;
using levelscreens::SetText;

// Hides the whole object of the button, unlike Clickable, which leaves it in sight and only
// switches off its taps.
void Show(const Handle<Button>& button, bool shown) {
    if (Button* live = button.Get()) live->Owner()->SetActive(shown);
}

void Clickable(const Handle<Button>& button, bool clickable) {
    if (Button* live = button.Get()) live->interactable = clickable;
}

}  // namespace

void UpgradeView::DeclareFields(Fields<UpgradeView>& fields) {
    fields.Base<BaseView>()
        .Value("upgradeItem", &UpgradeView::upgradeItem)
        .Describe("template of one row")
        .Path("upgradeItemParent", &UpgradeView::upgradeItemParent)
        .Describe("the scroll content the rows go in")
        .Path("scrollRect", &UpgradeView::scrollRect)
        .Value("itemSize", &UpgradeView::itemSize)
        .Describe("a row's height, canvas units")
        .Value("spacing", &UpgradeView::spacing)
        .Describe("between rows, canvas units")
        .Path("upgradeRender", &UpgradeView::upgradeRender)
        .Path("upgradeButton", &UpgradeView::upgradeButton)
        .Path("upgradeButtonText", &UpgradeView::upgradeButtonText)
        .Path("descriptionPopup", &UpgradeView::descriptionPopup)
        .Path("descriptionText", &UpgradeView::descriptionText)
        .Path("descriptionButton", &UpgradeView::descriptionButton)
        .Path("freeButton", &UpgradeView::freeButton)
        .Describe("the advert speed-up")
        .Path("freeButtonText", &UpgradeView::freeButtonText)
        .Path("titleText", &UpgradeView::titleText)
        .Path("gemsButton", &UpgradeView::gemsButton)
        .Path("gemsButtonText", &UpgradeView::gemsButtonText)
        .Path("freeSpeedUpButton", &UpgradeView::freeSpeedUpButton)
        .Describe("a speed-up without an advert, for authored steps")
        .Value("upgradeProgress", &UpgradeView::upgradeProgress)
        .Describe("template of one value bar")
        .Path("upgradeProgressParent", &UpgradeView::upgradeProgressParent)
        .Value("progressSpacing", &UpgradeView::progressSpacing)
        .Describe("between bars, canvas units")
        .Path("maxLevelObject", &UpgradeView::maxLevelObject)
        .Path("deliveryTimeObject", &UpgradeView::deliveryTimeObject)
        .Describe("the running delivery's road and truck")
        .Path("upgradeTimerAnimation", &UpgradeView::upgradeTimerAnimation)
        .Path("timeInfoObject", &UpgradeView::timeInfoObject)
        .Describe("the delivery time of a level not bought yet")
        .Path("timeInfoText", &UpgradeView::timeInfoText)
        .Path("instantDeliveryObject", &UpgradeView::instantDeliveryObject)
        .Path("closeButton", &UpgradeView::closeButton);
}

void UpgradeView::Init() {
    BaseView::Init();
    // While still hidden: the map's upgrade button shows once the screen is there.
    if (!registration_.Active()) registration_ = Services().Scoped<IUpgradeScreen>(*this);
}

void UpgradeView::Awake() {
    BaseView::Awake();
    Bind();
}

// The view can be shown before Awake has run, so both ways of showing it call this too; bound_
// lets only the first call attach the handlers.
void UpgradeView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<UpgradeView> self(this);
    // Makes a click handler out of a method. It looks the view up through a handle at each tap, so
    // a tap that outlives the view does nothing.
    auto on = [self](void (UpgradeView::*method)()) {
        return [self, method] {
            if (UpgradeView* live = self.Get()) (live->*method)();
        };
    };
    // The rows' parent is what the scroll view moves.
    if (ScrollRect* scroll = scrollRect.Get(); scroll != nullptr && scroll->Content() == nullptr) {
        scroll->SetContent(upgradeItemParent.Get());
    }
    levelscreens::OnClick(closeButton.Get(), on(&UpgradeView::HideView));
    levelscreens::OnClick(descriptionButton.Get(), on(&UpgradeView::OnDescriptionButton));
    levelscreens::OnClick(descriptionPopup.Get(), on(&UpgradeView::OnDescriptionButton));  // a tap on it closes it
    levelscreens::OnClick(upgradeButton.Get(), on(&UpgradeView::OnUpgradeButton));
    levelscreens::OnClick(gemsButton.Get(), on(&UpgradeView::OnGemsButton));
    levelscreens::OnClick(freeButton.Get(), on(&UpgradeView::OnFreeButton));
    levelscreens::OnClick(freeSpeedUpButton.Get(), on(&UpgradeView::OnFreeSpeedUpButton));
}

// Only the prices above zero are named, gems before coins. A level costing 500 coins and no gems
// shows the coin icon and 500; one that costs nothing reads "Upgrade".
std::string UpgradeView::PriceText(int coin, int gems) {
    const std::string coinIcon = "<size=65>" + std::string(Icons::Coin) + "</size> ";
    const std::string gemIcon = "<size=65>" + std::string(Icons::Gems) + "</size> ";
    if (gems <= 0 && coin <= 0) return "Upgrade";
    if (gems <= 0) return coinIcon + std::to_string(coin);
    if (coin <= 0) return gemIcon + std::to_string(gems);
    return gemIcon + std::to_string(gems) + " " + coinIcon + std::to_string(coin);
}

// The price depends on the time left, so the text has to be set again whenever that changes; the
// ticks and the speed-up do so.
std::string UpgradeView::GemsText(TimeSpan remaining) {
    return "Speed up\n<size=50>" + std::string(Icons::Gems) + "</size>" +
           std::to_string(UpgradeManager::GetGemsValue(remaining));
}

std::string UpgradeView::AdvertText(double remainingSeconds) {
    // A time left exactly equal to AdvertDeliversSeconds still counts as one the advert finishes.
    return remainingSeconds > AdvertDeliversSeconds ? "Double the speed" : "Get for free";
}

void UpgradeView::ShowView(std::function<void()> action) {
    Bind();
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    // The rows are built only if the base class has really made the view active. The empty key
    // means that no particular line is asked for.
    if (IsActive()) Open("");
}

void UpgradeView::ShowUpgradeScreen(const std::string& upgradeKey) {
    Bind();
    levelscreens::BringToFront(*this);
    BaseView::ShowView();
    if (IsActive()) Open(upgradeKey);
}

// The line asked for wins if it has a row and is unlocked; otherwise the first unlocked row in the
// list is taken. If all of them are locked, nothing is selected and the details are not refreshed.
void UpgradeView::Open(const std::string& upgradeKey) {
    // This button is shown only by ActiveFreeSpeedUpButton, so each opening starts without it.
    Show(freeSpeedUpButton, false);
    Follow(true);
    BuildRows();
    UpgradeUIItem* chosen = nullptr;
    if (UpgradeUIItem* asked = upgradeKey.empty() ? nullptr : Row(upgradeKey); asked != nullptr && asked->IsUnlock()) {
        chosen = asked;
    }
    for (const Handle<UpgradeUIItem>& row : rows_) {
        if (chosen != nullptr) break;
        if (UpgradeUIItem* live = row.Get(); live != nullptr && live->IsUnlock()) chosen = live;
    }
    if (chosen != nullptr) ChangeSelectedUpgrade(*chosen);
    MarkRecommendation();
}

void UpgradeView::HideView() {
    // Closing twice must not run the base class's hiding again.
    if (HideCalled()) return;
    BaseView::HideView();
    StopRoutine(scrolling_);
    Follow(false);
}

// The view can be disabled without HideView. After a HideView the second Follow(false) finds
// nothing left to do.
void UpgradeView::OnDisable() {
    StopRoutine(scrolling_);
    Follow(false);
}

// Registers or removes the three handlers as one set. following_ makes repeated calls harmless:
// without it, a second opening would register them again and each event would be handled twice.
void UpgradeView::Follow(bool follow) {
    UpgradeManager* upgrades = follow || following_ ? Require<UpgradeManager>() : nullptr;
    if (upgrades == nullptr || follow == following_) return;
    following_ = follow;
    // One handler serves both the finished timer and the upgrade itself, since either can change
    // what a row shows.
    const auto over = Action<const UpgradeConfig&>::Of(this, &UpgradeView::OnItemUpgradeTimeOver);
    const auto tick = Action<const UpgradeConfig&, TimeSpan>::Of(this, &UpgradeView::OnItemUpgradeTimerTick);
    if (follow) {
        upgrades->onUpgradeTimerFinish.RegisterEvent(over);
        upgrades->onUpgrade.RegisterEvent(over);
        upgrades->onUpgradeTimerTick.RegisterEvent(tick);
    } else {
        upgrades->onUpgradeTimerFinish.DeRegisterEvent(over);
        upgrades->onUpgrade.DeRegisterEvent(over);
        upgrades->onUpgradeTimerTick.DeRegisterEvent(tick);
    }
}

UpgradeUIItem* UpgradeView::SelectedRow() const { return selected_.Get(); }

UpgradeUIItem* UpgradeView::Row(const std::string& upgradeKey) const {
    for (const Handle<UpgradeUIItem>& row : rows_) {
        if (UpgradeUIItem* live = row.Get(); live != nullptr && live->CurrentUpgradeKey() == upgradeKey) return live;
    }
    return nullptr;
}

void UpgradeView::ClearRows() {
    for (const Handle<UpgradeUIItem>& row : rows_) {
        if (UpgradeUIItem* live = row.Get()) live->Owner()->Destroy();
    }
    rows_.clear();
    // The selected row was one of those destroyed, so the selection goes with them.
    selected_ = {};
}

// Rebuilds the list in the order given by the hotel's data. A missing manager, data, parent or
// template leaves it empty.
void UpgradeView::BuildRows() {
    ClearRows();
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    const HotelUpgradeDataConfig* data = upgrades != nullptr ? upgrades->GetHotelUpgradeDataConfig() : nullptr;
    GameObject* parent = upgradeItemParent.Get();
    if (data == nullptr || parent == nullptr || !upgradeItem) return;
    Handle<UpgradeView> self(this);
    float y = 0.0f;
    for (const std::string& key : data->upgradeOrder) {
        // Skipped before y moves on, so a line without levels leaves no gap.
        if (upgrades->GetUpgradeConfigs(key).empty()) continue;
        GameObject* made = GetWorld().Instantiate(*upgradeItem, parent);
        UpgradeUIItem* row = made != nullptr ? made->GetComponent<UpgradeUIItem>() : nullptr;
        if (row == nullptr) {
            Log::Warning("UpgradeView: the row template has no UpgradeUIItem");
            if (made != nullptr) made->Destroy();
            // The same template serves each row, so the others would fail in the same way.
            return;
        }
        made->SetName(key);  // "Rows/Room" for scripted taps
        if (RectTransform* rect = made->GetComponent<RectTransform>()) {
            // Rows run downwards, hence the minus. With a size of 100 and a spacing of 10 they
            // stand at 0, -110 and -220.
            rect->anchoredPosition.y = -y;
            rect->sizeDelta.y = itemSize;
        }
        y += itemSize + spacing;
        // The row only reports the tap; the view changes the looks, as it alone knows the other
        // rows.
        row->onSelect = [self](UpgradeUIItem& tapped) {
            if (UpgradeView* live = self.Get()) live->ChangeSelectedUpgrade(tapped);
        };
        row->SetDetail(key);
        rows_.emplace_back(row);
    }
    if (RectTransform* content = parent->GetComponent<RectTransform>()) {
        // y has counted a spacing after the last row, which is taken off: three such rows end at
        // 330 and give a height of 320. An empty list would go below zero without the max.
        content->sizeDelta.y = std::max(0.0f, y - spacing);
    }
}

// Makes a row the only selected one and shows its details. A locked row is refused before anything
// changes, so the earlier selection stands.
void UpgradeView::ChangeSelectedUpgrade(UpgradeUIItem& row) {
    if (!row.IsUnlock()) return;
    // Set before SetDetail, which takes its row from here and not from an argument.
    selected_ = Handle<UpgradeUIItem>(&row);
    for (const Handle<UpgradeUIItem>& other : rows_) {
        UpgradeUIItem* live = other.Get();
        if (live == nullptr || live == &row) continue;
        // A locked row must get its lock look back rather than the normal one.
        if (live->IsUnlock()) {
            live->SetNormalObject();
        } else {
            live->SetLockObject();
        }
    }
    row.SetSelectionObject();
    SetDetail();
    ScrollTo(row);
}

void UpgradeView::MarkRecommendation() {
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    const std::string recommended = upgrades != nullptr ? upgrades->GetRecommendation() : std::string();
    for (const Handle<UpgradeUIItem>& row : rows_) {
        if (UpgradeUIItem* live = row.Get()) live->SetRecommendation(live->CurrentUpgradeKey() == recommended);
    }
}

// Works out where the list should rest and glides there. Without a scroll view, a content or their
// rects, the selection still holds but nothing moves.
void UpgradeView::ScrollTo(const UpgradeUIItem& row) {
    ScrollRect* scroll = scrollRect.Get();
    const GameObject* content = upgradeItemParent.Get();
    if (scroll == nullptr || content == nullptr) return;
    const RectTransform* contentRect = content->GetComponent<RectTransform>();
    const RectTransform* viewport = scroll->Owner()->GetComponent<RectTransform>();
    if (contentRect == nullptr || viewport == nullptr) return;
    // How far the content can travel. Zero or less means that all rows fit, and the list then
    // stays at the top.
    const float range = contentRect->sizeDelta.y - viewport->CanvasRect().height;
    size_t index = 0;
    while (index < rows_.size() && rows_[index].Get() != &row) ++index;
    // The selected row as near the middle of the view as the list allows.
    const float top = static_cast<float>(index) * (itemSize + spacing);
    // The position counts 1 at the top and 0 at the bottom. Ten rows of 100 without spacing in a
    // view of 500 have a range of 500; for index 4 the top is 400, middle is 400 - 200 = 200, and
    // the target is 1 - 0.4 = 0.6. Index 0 gives -200, which clamps to the top.
    const float middle = top - (viewport->CanvasRect().height - itemSize) / 2.0f;
    scrollTarget_ = range > 0.0f ? 1.0f - std::clamp(middle / range, 0.0f, 1.0f) : 1.0f;
    // An earlier glide would pull the list towards its old target, so it ends before the start
    // position is read.
    StopRoutine(scrolling_);
    const Vec2 from = scroll->NormalizedPosition();
    const float to = scrollTarget_;
    Handle<ScrollRect> target(scroll);
    scrolling_ = Sequence()
                     .Tween(ScrollSeconds, RoutineClock::Real, Ease::OutQuad,
                            [target, from, to](float t) {
                                if (ScrollRect* live = target.Get()) {
                                    live->SetNormalizedPosition({from.x, from.y + (to - from.y) * t});
                                }
                            })
                     .Call([this] { scrolling_ = {}; })
                     .Start(*this);
}

// Fills the detail side for the selected row's offered level. Without a selection, or before the
// row has a level, the old details stay.
void UpgradeView::SetDetail() {
    UpgradeUIItem* row = selected_.Get();
    const UpgradeConfig* level = row != nullptr ? row->GetUpgradeConfig() : nullptr;
    if (level == nullptr) return;
    // A description left open belongs to the line shown before.
    SetActive(descriptionPopup, false);
    Show(freeSpeedUpButton, false);
    if (Image* picture = upgradeRender.Get()) {
        picture->image = level->render;
        if (const ItemRenderHelper* renders = Require<ItemRenderHelper>()) {
            // The place and size are asked for the level after the current one, which is the level
            // the row offers while the line can still rise.
            const ItemRenderRectConfig place =
                renders->GetUpgradeViewSize(row->CurrentUpgradeKey(), row->CurrentUpgradeIndex() + 1);
            if (RectTransform* rect = picture->Owner()->GetComponent<RectTransform>()) {
                rect->anchoredPosition = {place.position[0], place.position[1]};
                rect->sizeDelta = {place.size[0], place.size[1]};
            }
        }
    }
    SetText(descriptionText.Get(), level->description);
    SetText(titleText.Get(), level->label);
    SetText(timeInfoText.Get(), Extension::TimespanFormatInHours(level->GetUpgradeTime(), false));
    SetVisibility();
    SetButtons();
    SetBars();
}

// Decides which delivery blocks show. An ordered line shows the road; a line not ordered that can
// still rise shows the delivery time if it has one; a level with no delivery time shows the
// instant mark.
void UpgradeView::SetVisibility() {
    UpgradeUIItem* row = selected_.Get();
    const UpgradeConfig* level = row != nullptr ? row->GetUpgradeConfig() : nullptr;
    if (level == nullptr) return;
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    if (upgrades == nullptr) return;
    const std::string& key = row->CurrentUpgradeKey();
    const bool ordered = upgrades->IsItemOrdered(key);
    const bool canRise = upgrades->CanUpgrade(key);
    // A full line's level is already here: no delivery to speak of.
    SetActive(instantDeliveryObject, level->upgradeTimeInSeconds == 0 && canRise);
    SetActive(deliveryTimeObject, ordered);
    if (ordered) {
        // Started after its object has been switched on, since the truck stops its animations when
        // it is disabled.
        if (UpgradeTimerAnimation* truck = upgradeTimerAnimation.Get()) truck->StartAnimation();
    }
    SetActive(timeInfoObject, level->upgradeTimeInSeconds > 0 && !ordered && canRise);
}

// Sets the buttons for one of two states: ordered, with the speed-ups and a moving truck, or not
// ordered, with the buy button and a truck at rest.
void UpgradeView::SetButtons() {
    UpgradeUIItem* row = selected_.Get();
    const UpgradeConfig* level = row != nullptr ? row->GetUpgradeConfig() : nullptr;
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    if (level == nullptr || upgrades == nullptr) return;
    const std::string& key = row->CurrentUpgradeKey();
    SetText(upgradeButtonText.Get(), PriceText(level->coin, level->gems));
    // Both speed-ups start hidden, so the branch without an order needs no code for them.
    Show(freeButton, false);
    Show(gemsButton, false);
    SetText(freeButtonText.Get(), AdvertText(level->upgradeTimeInSeconds));
    const bool canRise = upgrades->CanUpgrade(key);
    SetActive(maxLevelObject, !canRise);
    UpgradeTimerAnimation* truck = upgradeTimerAnimation.Get();
    if (upgrades->IsItemOrdered(key)) {
        Show(upgradeButton, false);
        const TimeSpan remaining = upgrades->GetRemainUpgradeTime(key);
        // Asks for the drive too, so the truck moves by itself between ticks, which only change
        // the texts.
        if (truck != nullptr) truck->SetDetail(remaining, level->GetUpgradeTime(), true);
        // An overdue order, with a time below zero, gets neither speed-up button.
        if (remaining >= TimeSpan::Zero()) {
            SetText(freeButtonText.Get(), AdvertText(remaining.TotalSeconds()));
            SetText(gemsButtonText.Get(), GemsText(remaining));
            ShowAdvertButton();
            Show(gemsButton, true);
        }
    } else {
        // A full line gets no buy button; the max level object takes over.
        Show(upgradeButton, canRise);
        // The whole time is still left, so the truck waits at the start: 60 s left of 60 s is a
        // progress of 0. A level without a delivery time counts as done and puts it at the end.
        if (truck != nullptr) truck->SetDetail(level->GetUpgradeTime(), level->GetUpgradeTime(), false);
    }
    // The speed-ups share the row they stand in.
    std::vector<GameObject*> speedUps;
    // Laid out last, once it is settled which of the two buttons are shown.
    for (const Handle<Button>& button : {freeButton, gemsButton}) {
        if (Button* live = button.Get()) speedUps.push_back(live->Owner());
    }
    levelscreens::CenterRow(speedUps, SpeedUpSpacing);
}

// Adverts are a feature of their own: without them the button stays hidden.
void UpgradeView::ShowAdvertButton() {
    const IAdsManager* ads = Optional<IAdsManager>();
    UpgradeManager* upgrades = Require<UpgradeManager>();
    // Two separate questions: whether a free speed-up may be claimed decides if the button shows,
    // and whether a video is ready decides if it takes taps. The second is asked only when allowed
    // is true, which also means that ads is not null.
    const bool allowed = ads != nullptr && upgrades != nullptr && upgrades->CanClaimFreeAdSpeedUp();
    Show(freeButton, allowed);
    Clickable(freeButton, allowed && ads->IsRewardVideoAvailable());
}

void UpgradeView::ClearBars() {
    for (const Handle<UpgradeProgress>& bar : bars_) {
        if (UpgradeProgress* live = bar.Get()) live->Owner()->Destroy();
    }
    bars_.clear();
}

// Builds one bar for each value of the offered level, from scratch each time, as another level may
// have other kinds of values.
void UpgradeView::SetBars() {
    ClearBars();
    UpgradeUIItem* row = selected_.Get();
    const UpgradeConfig* level = row != nullptr ? row->GetUpgradeConfig() : nullptr;
    GameObject* parent = upgradeProgressParent.Get();
    if (level == nullptr || parent == nullptr || !upgradeProgress) return;
    float y = 0.0f;
    for (const auto& [kind, value] : level->upgradeValues) {
        GameObject* made = GetWorld().Instantiate(*upgradeProgress, parent);
        UpgradeProgress* bar = made != nullptr ? made->GetComponent<UpgradeProgress>() : nullptr;
        if (bar == nullptr) {
            Log::Warning("UpgradeView: the bar template has no UpgradeProgress");
            if (made != nullptr) made->Destroy();
            return;
        }
        // The enum value is used as an index into its table of names.
        made->SetName(std::string(EnumNames<ValueType>::names[static_cast<size_t>(kind)]));
        if (RectTransform* rect = made->GetComponent<RectTransform>()) {
            rect->anchoredPosition.y = -y;
            // The step uses the bar's own height, so the template sets it: bars 40 high with a
            // spacing of 10 stand at 0, -50 and -100.
            y += rect->sizeDelta.y + progressSpacing;
        }
        bar->SetDetail(row->CurrentUpgradeKey(), kind);
        bars_.emplace_back(bar);
    }
}

void UpgradeView::RefreshSelected() {
    UpgradeUIItem* row = selected_.Get();
    if (row == nullptr || !IsActive()) return;
    // The row is read first, because the details come from the level it holds; the other way round
    // they would show the level from before the change.
    row->RefreshDetail();
    ChangeSelectedUpgrade(*row);
    MarkRecommendation();
}

// A delivery is announced before its line rises: the rows are read again on the next frame.
void UpgradeView::OnItemUpgradeTimeOver(const UpgradeConfig& config) {
    // Copied, because the work runs after this call has returned and the config is only a
    // reference.
    const std::string key = config.upgradeKey;
    StopRoutine(refreshing_);
    refreshing_ = After(0.0, RoutineClock::Real, [this, key] {
        refreshing_ = {};
        // The line may not be the selected one; its row still needs new dots and a new label. The
        // details are redone only if it is selected.
        if (UpgradeUIItem* row = Row(key)) row->RefreshDetail();
        const UpgradeUIItem* row = selected_.Get();
        if (row != nullptr && row->CurrentUpgradeKey() == key) RefreshSelected();
        MarkRecommendation();
    });
}

void UpgradeView::OnItemUpgradeTimerTick(const UpgradeConfig& config, TimeSpan remaining) {
    const UpgradeUIItem* row = selected_.Get();
    // The detail side shows a single line, so ticks of other deliveries are dropped.
    if (row == nullptr || row->CurrentUpgradeKey() != config.upgradeKey) return;
    if (UpgradeTimerAnimation* truck = upgradeTimerAnimation.Get()) truck->UpdateTime(remaining);
    SetText(freeButtonText.Get(), AdvertText(remaining.TotalSeconds()));
    SetText(gemsButtonText.Get(), GemsText(remaining));
}

void UpgradeView::OnUpgradeButton() {
    UpgradeUIItem* row = selected_.Get();
    UpgradeManager* upgrades = Require<UpgradeManager>();
    if (row == nullptr || row->GetUpgradeConfig() == nullptr || upgrades == nullptr) return;
    // A copy, because refreshing the row overwrites the config that the pointer leads to, and the
    // conversion below may finish much later.
    const UpgradeConfig next = *row->GetUpgradeConfig();
    switch (upgrades->Buy(next)) {
        case UpgradeManager::PurchaseResult::Completed:
            OnPurchased(next);
            break;
        // Coins or gems fall short. The convert screen gets the price, and the purchase is
        // completed only when it calls back; without such a screen nothing is bought.
        case UpgradeManager::PurchaseResult::NeedsConversion: {
            IGemsConvertScreen* convert = Optional<IGemsConvertScreen>();
            if (convert == nullptr) {
                Log::Info("UpgradeView: too few coins or gems for ", next.upgradeKey, " and no coin-to-gem screen");
                break;
            }
            Handle<UpgradeView> self(this);
            convert->ShowConvert(next.coin, next.gems, [self, next](int, int) {
                UpgradeView* live = self.Get();
                // Looked up again at the time of the callback, when the view or the manager may be
                // gone.
                UpgradeManager* manager = live != nullptr ? live->Require<UpgradeManager>() : nullptr;
                if (manager == nullptr) return;
                // The purchase must be complete before OnPurchased reads the line again.
                manager->CompletePurchase(next);
                live->OnPurchased(next);
            });
            break;
        }
        case UpgradeManager::PurchaseResult::Refused:
            break;
    }
}

// A level with a delivery time is now on its way, so the details can change at once to the road
// and the speed-ups. One without goes another way: its row is read now and the details after
// InstantRefreshDelay.
void UpgradeView::OnPurchased(const UpgradeConfig& bought) {
    if (bought.upgradeTimeInSeconds > 0) {
        RefreshSelected();
        return;
    }
    // Delivered at once on the express-delivery screen; the details follow once it has the line raised.
    if (UpgradeUIItem* row = Row(bought.upgradeKey)) row->RefreshDetail();
    MarkRecommendation();
    // The handle is shared with the refresh after a delivery, so of the two only the one asked for
    // last stays pending.
    StopRoutine(refreshing_);
    refreshing_ = After(InstantRefreshDelay, RoutineClock::Real, [this] {
        refreshing_ = {};
        RefreshSelected();
    });
}

void UpgradeView::OnGemsButton() {
    UpgradeUIItem* row = selected_.Get();
    UpgradeManager* upgrades = Require<UpgradeManager>();
    if (row == nullptr || row->GetUpgradeConfig() == nullptr || upgrades == nullptr) return;
    // Too few gems: the manager opens the shop.
    upgrades->SpeedUpWithGems(*row->GetUpgradeConfig());
    // Done whether or not the gems were enough; a failed try simply shows the same state again.
    RefreshSelected();
}

void UpgradeView::OnFreeButton() {
    UpgradeUIItem* row = selected_.Get();
    UpgradeManager* upgrades = Require<UpgradeManager>();
    IAdsManager* ads = Optional<IAdsManager>();
    // The claim is checked again at the tap, as it may have changed since the button was shown.
    if (row == nullptr || upgrades == nullptr || ads == nullptr || !upgrades->CanClaimFreeAdSpeedUp()) return;
    if (IAnalytics* analytics = Optional<IAnalytics>()) {
        const GameplayManager* flow = Require<GameplayManager>();
        // The level logged is the one being delivered, one above the level the line has.
        analytics->LogEvent_UpgradeSpeedupClicked(flow != nullptr ? flow->hotelName : std::string(),
                                                  row->CurrentUpgradeKey(), row->CurrentUpgradeIndex() + 1);
    }
    Handle<UpgradeView> self(this);
    // The speed-up itself waits for the advert's callback; the tap alone changes nothing on the
    // line.
    ads->ShowRewardAd(
        [self](bool rewarded) {
            if (UpgradeView* live = self.Get()) live->OnAdShowDone(rewarded);
        },
        AdvertPlacement);
}

void UpgradeView::OnAdShowDone(bool rewarded) {
    UpgradeUIItem* row = selected_.Get();
    UpgradeManager* upgrades = Require<UpgradeManager>();
    // Without the reward neither the free claim nor the delivery is touched.
    if (!rewarded || row == nullptr || row->GetUpgradeConfig() == nullptr || upgrades == nullptr) return;
    upgrades->UpdateFreeSpeedUp();
    upgrades->SpeedUpUpgrade(*row->GetUpgradeConfig());
    PlaySpeedUp();
}

// Speeds up like the advert does, but without touching the free claim. The button hides itself at
// once, so it serves one tap for each time it is shown.
void UpgradeView::OnFreeSpeedUpButton() {
    UpgradeUIItem* row = selected_.Get();
    UpgradeManager* upgrades = Require<UpgradeManager>();
    if (row == nullptr || row->GetUpgradeConfig() == nullptr || upgrades == nullptr) return;
    Show(freeSpeedUpButton, false);
    upgrades->SpeedUpUpgrade(*row->GetUpgradeConfig());
    PlaySpeedUp();
}

// Shows the effect of a speed-up already made in the manager. If the delivery is still running,
// the truck jumps to its new place; if the order is gone, nothing is left to animate.
void UpgradeView::PlaySpeedUp() {
    UpgradeUIItem* row = selected_.Get();
    const UpgradeManager* upgrades = Require<UpgradeManager>();
    if (row == nullptr || upgrades == nullptr || !IsActive()) return;
    const std::string key = row->CurrentUpgradeKey();
    row->RefreshDetail();
    // Delivered: the delivery's own events have shown the line's next level.
    if (!upgrades->IsItemOrdered(key)) return;
    const TimeSpan remaining = upgrades->GetRemainUpgradeTime(key);
    // Still ordered but with no time left: a plain refresh takes the place of the jump.
    if (remaining <= TimeSpan::Zero()) {
        RefreshSelected();
        return;
    }
    // Taps are off during the jump, so a second advert cannot start meanwhile. ShowAdvertButton
    // decides about them again when the truck has landed.
    Clickable(freeButton, false);
    const UpgradeConfig* level = row->GetUpgradeConfig();
    UpgradeTimerAnimation* truck = upgradeTimerAnimation.Get();
    if (truck == nullptr || level == nullptr) return;
    SetText(freeButtonText.Get(), AdvertText(remaining.TotalSeconds()));
    SetText(gemsButtonText.Get(), GemsText(remaining));
    truck->PlaySpeedUpAnimation(remaining, level->GetUpgradeTime(), [this] { ShowAdvertButton(); });
}

void UpgradeView::OnDescriptionButton() {
    // One handler both opens and closes the popup, going by whether it can be seen right now.
    if (GameObject* popup = descriptionPopup.Get()) popup->SetActive(!popup->ActiveInHierarchy());
}

// Leaves the free speed-up as the only one of the four action buttons. This holds until SetDetail
// runs for a selection or refresh, which hides it and sets the others anew; ticks do not bring
// them back.
void UpgradeView::ActiveFreeSpeedUpButton() {
    Show(freeSpeedUpButton, true);
    Show(freeButton, false);
    Show(gemsButton, false);
    Show(upgradeButton, false);
}

}  // namespace bellhop
