/*
 * Presents the level about to be played and lets the player choose boosters for it. ShowView fills
 * in the level, resets the booster choice and follows the booster stocks until the view is hidden
 * or destroyed. The choice itself lives in BoosterManager and the amounts in DataManager; the
 * tiles are redrawn from both after a tap or a stock change. Play and Close both hide the view
 * first, then start the level or bring the map back.
 */
#include "screens/LevelInfoView.h"

#include <nlohmann/json.hpp>

#include "content/GoalWording.h"
#include "content/LevelConfig.h"
#include "core/Extension.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "floor/stations/Clickable.h"
#include "interfaces/Screens.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
namespace {

// Listen follows the stocks of these types, while the tiles come from the authored slots. A slot
// of a type not listed here would still be drawn, but a change in its stock alone would not
// refresh it.
constexpr BoosterType kPreLevelBoosters[] = {BoosterType::SuperBoot, BoosterType::SuperMachine,
                                             BoosterType::DoubleCoin};

}  // namespace

void LevelInfoView::BoosterSlot::DeclareFields(Fields<BoosterSlot>& fields) {
    fields.Value("type", &BoosterSlot::type)
        .Path("button", &BoosterSlot::button)
        .Path("checkMark", &BoosterSlot::checkMark)
        .Path("countBadge", &BoosterSlot::countBadge)
        .Path("plusMark", &BoosterSlot::plusMark)
        .Path("countText", &BoosterSlot::countText)
        .Path("selected", &BoosterSlot::selected)
        .Path("lock", &BoosterSlot::lock);
}

// Both pictures are kept, so a view that showed a Hard level can go back to the normal look for
// the next one.
void LevelInfoView::PictureVariant::DeclareFields(Fields<PictureVariant>& fields) {
    fields.Path("image", &PictureVariant::image)
        .Value("normal", &PictureVariant::normal)
        .Value("hard", &PictureVariant::hard);
}

void LevelInfoView::TextStyle::DeclareFields(Fields<TextStyle>& fields) {
    fields.Path("text", &TextStyle::text)
        .Value("normalColor", &TextStyle::normalColor)
        .Value("hardColor", &TextStyle::hardColor)
        .Value("normalOutline", &TextStyle::normalOutline)
        .Value("hardOutline", &TextStyle::hardOutline);
}

// The strings must match the authored data exactly, including "HardText", whose capital H differs
// from the member's name.
void LevelInfoView::DeclareFields(Fields<LevelInfoView>& fields) {
    fields.Base<BaseView>()
        .Path("levelText", &LevelInfoView::levelText)
        .Path("objectiveCount", &LevelInfoView::objectiveCount)
        .Path("goalText", &LevelInfoView::goalText)
        .Path("timeText", &LevelInfoView::timeText)
        .Describe("the level's time limit")
        .Path("objectiveImage", &LevelInfoView::objectiveImage)
        .Path("noTrash", &LevelInfoView::noTrash)
        .Path("noRoom", &LevelInfoView::noRoom)
        .Path("noOrder", &LevelInfoView::noOrder)
        .Value("constraintSpacing", &LevelInfoView::constraintSpacing)
        .Value("boosters", &LevelInfoView::boosters)
        .Describe("one per pre-level booster")
        .Path("hardRewardTag", &LevelInfoView::hardRewardTag)
        .Path("hardRewardAnimation", &LevelInfoView::hardRewardAnimation)
        .Describe("the part that pulses; left out: the tag")
        .Path("HardText", &LevelInfoView::hardText)
        .Path("playButton", &LevelInfoView::playButton)
        .Path("closeButton", &LevelInfoView::closeButton)
        .Path("background", &LevelInfoView::background)
        .Value("variants", &LevelInfoView::variants)
        .Describe("pictures that change on Hard")
        .Value("textStyles", &LevelInfoView::textStyles)
        .Describe("labels that change colour on Hard");
}

void LevelInfoView::Awake() {
    BaseView::Awake();
    Bind();
}

// Matters for a view destroyed while still showing. After a hide the listeners are already gone
// and Listen returns at once.
void LevelInfoView::OnDestroy() {
    // The stocks outlive the scene.
    Listen(false);
    BaseView::OnDestroy();
}

// Called from both Awake and ShowView, so the buttons work whichever comes first; bound_ keeps one
// tap from running a handler twice.
void LevelInfoView::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<LevelInfoView> self(this);
    // Turns a member function into a click handler that looks the view up through its handle on
    // every click, and does nothing once the view is gone.
    auto on = [self](void (LevelInfoView::*action)()) {
        return [self, action] {
            if (LevelInfoView* live = self.Get()) (live->*action)();
        };
    };
    levelscreens::OnClick(playButton.Get(), on(&LevelInfoView::OnPlayButton));
    levelscreens::OnClick(closeButton.Get(), on(&LevelInfoView::OnCloseButton));
    levelscreens::OnClick(background.Get(), on(&LevelInfoView::OnBackgroundClick));
    for (const BoosterSlot& slot : boosters) {
        // The handler copies the type instead of holding a reference to the slot; OnBoosterButton
        // finds the slot again by type.
        const BoosterType type = slot.type;
        levelscreens::OnClick(slot.button.Get(), [self, type] {
            if (LevelInfoView* live = self.Get()) live->OnBoosterButton(type);
        });
    }
}

void LevelInfoView::ShowView(std::function<void()> action) {
    Bind();
    if (ShowCalled()) return;
    levelscreens::BringToFront(*this);
    BaseView::ShowView(std::move(action));
    SetDetail();
    // Comes after SetDetail, which draws the marks from whatever choice was left over. Drawing
    // them again after the reset makes them match the fresh state.
    ResetBoosters();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->HideMapView();
    Listen(true);
}

void LevelInfoView::HideView() {
    BaseView::HideView();
    Listen(false);
}

// Asking for the state already held does nothing, so registering and removing stay paired even
// when a hide is followed by destruction.
void LevelInfoView::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    // Built afresh on each call and not stored, so removal relies on a listener made from the same
    // view and method matching the registered one.
    const auto listener = Currency::ChangeListener::Of(this, &LevelInfoView::SetBoosterCount);
    for (BoosterType type : kPreLevelBoosters) {
        Currency* stock = BoosterStock(Require<DataManager>(), type);
        if (stock == nullptr) continue;
        if (on) {
            stock->RegisterOnCurrencyChangeEvent(listener);
        } else {
            stock->RemoveOnCurrencyChangeEvent(listener);
        }
    }
}

void LevelInfoView::SetDetail() {
    const LevelConfig* level = levelscreens::CurrentLevel(*this);
    // The index counts from 0, so index 0 is shown as level 1. This label is set even when there
    // is no level config.
    levelscreens::SetText(levelText.Get(), LevelPrefix + std::to_string(levelscreens::CurrentLevelIndex(*this) + 1));
    if (level == nullptr) {
        Log::Warning("LevelInfoView: no level to show");
        // Leaves before the difficulty style and the booster counts are applied, so those keep
        // what they showed before.
        return;
    }
    levelscreens::SetText(objectiveCount.Get(), std::to_string(level->targetValue));
    levelscreens::SetText(goalText.Get(), std::string(GoalWording(level->levelType)));
    levelscreens::SetText(timeText.Get(),
                          Extension::TimespanFormatInMinutes(TimeSpan::FromSeconds(level->levelTimeInSeconds)));
    if (Image* goal = objectiveImage.Get()) {
        goal->image = levelscreens::GoalPicture(*this, level->levelType);
    }
    levelscreens::SetActive(noTrash.Get(), level->noTrash);
    levelscreens::SetActive(noRoom.Get(), level->noRoom);
    levelscreens::SetActive(noOrder.Get(), level->noOrder);
    if (constraintSpacing > 0.0f) {
        levelscreens::CenterRow({noTrash.Get(), noRoom.Get(), noOrder.Get()}, constraintSpacing);
    }
    // Hard alone gets the special look; the other difficulties share the normal one.
    ApplyDifficulty(level->levelDifficulty == LevelDifficulty::Hard);
    SetBoosterCount();
}

void LevelInfoView::ApplyDifficulty(bool hard) {
    hardStyle_ = hard;
    for (const PictureVariant& variant : variants) {
        if (Image* image = variant.image.Get()) {
            image->image = hard ? variant.hard : variant.normal;
        }
    }
    for (const TextStyle& style : textStyles) {
        if (Text* text = style.text.Get()) {
            text->color = hard ? style.hardColor : style.normalColor;
            text->outlineColor = hard ? style.hardOutline : style.normalOutline;
        }
    }
    GameObject* tag = hardRewardTag.Get();
    levelscreens::SetActive(tag, hard);
    levelscreens::SetActive(hardText.Get(), hard);
    // The running pulse is stopped before the scale is touched. One stopped midway could leave the
    // object enlarged, so the scale goes back to 1 even when the new level is not Hard, and a
    // second pulse never runs over the first.
    StopRoutine(hardPulse_);
    GameObject* pulsing = hardRewardAnimation ? hardRewardAnimation.Get() : tag;
    if (pulsing != nullptr) {
        pulsing->transform.localScale = {1.0f, 1.0f};
        if (hard) hardPulse_ = StartRoutine(levelscreens::Pulse(Handle<GameObject>(pulsing), 1.08f, 1.2));
    }
}

void LevelInfoView::ResetBoosters() {
    if (BoosterManager* manager = Require<BoosterManager>()) manager->ResetAllBooster();
    for (const BoosterSlot& slot : boosters) ShowChoice(slot);
    SetBoosterButtonMark();
}

// Reads the choice back from the manager instead of assuming what a tap did. Without a manager the
// tile shows as not chosen.
void LevelInfoView::ShowChoice(const BoosterSlot& slot) {
    const BoosterManager* manager = Require<BoosterManager>();
    const bool chosen = manager != nullptr && manager->IsBoosterActive(slot.type);
    levelscreens::SetActive(slot.checkMark.Get(), chosen);
    levelscreens::SetActive(slot.selected.Get(), chosen);
}

// The number sent with a stock change is ignored: one listener serves several stocks, so the slots
// are all read again. A missing stock shows as 0.
void LevelInfoView::SetBoosterCount(int) {
    for (const BoosterSlot& slot : boosters) {
        const Currency* stock = BoosterStock(Require<DataManager>(), slot.type);
        levelscreens::SetText(slot.countText.Get(), std::to_string(stock != nullptr ? stock->Value() : 0));
    }
    SetBoosterButtonMark();
}

void LevelInfoView::SetBoosterButtonMark() {
    const BoosterManager* manager = Require<BoosterManager>();
    for (const BoosterSlot& slot : boosters) {
        GameObject* plus = slot.plusMark.Get();
        GameObject* badge = slot.countBadge.Get();
        // Both marks start switched off, so at most one ends up on. An unlocked booster with stock
        // 3 shows its badge; once chosen it shows neither, leaving the check mark from ShowChoice.
        // An empty stock shows the plus, chosen or not.
        levelscreens::SetActive(plus, false);
        levelscreens::SetActive(badge, false);
        // A missing manager counts as locked. The early continue below also keeps the null manager
        // from being used further down.
        const bool unlocked = manager != nullptr && manager->IsBoosterUnlock(slot.type);
        levelscreens::SetActive(slot.lock.Get(), !unlocked);
        if (!unlocked) continue;
        const Currency* stock = BoosterStock(Require<DataManager>(), slot.type);
        if (stock == nullptr || stock->Value() <= 0) {
            levelscreens::SetActive(plus, true);
        } else if (!manager->IsBoosterActive(slot.type)) {
            levelscreens::SetActive(badge, true);
        }
    }
}

// Gives the first slot of that type, or null when none was authored. The pointer leads into
// boosters, so it must not be kept across a change to that list.
const LevelInfoView::BoosterSlot* LevelInfoView::Slot(BoosterType type) const {
    for (const BoosterSlot& slot : boosters) {
        if (slot.type == type) return &slot;
    }
    return nullptr;
}

std::string LevelInfoView::UnlockText(BoosterType type) const {
    const BoosterManager* manager = Require<BoosterManager>();
    const int ahead = manager != nullptr ? manager->LevelsUntilUnlock(type) : -1;
    if (ahead < 0) return "Not in this hotel yet";
    // With index 4, which the player sees as level 5, and 3 levels still to go, this names level 4
    // + 1 + 3 = 8. A negative distance, also used when there is no manager, got the fixed text
    // above.
    return "Unlocks at level " + std::to_string(levelscreens::CurrentLevelIndex(*this) + 1 + ahead);
}

void LevelInfoView::ShowUnlockInfo(const BoosterSlot& slot) {
    GameObject* button = slot.button.Get();
    const RectTransform* rect = button != nullptr ? button->GetComponent<RectTransform>() : nullptr;
    IInfoPopup* popup = Require<IInfoPopup>();
    // The popup is placed from the tile's rectangle, so without a rectangle or a popup the tap
    // shows nothing.
    if (rect == nullptr || popup == nullptr) return;
    const Rect tile = rect->CanvasRect();
    InfoData info;
    info.id = std::string("LOCKED_") + std::string(EnumName(slot.type));
    info.textString = UnlockText(slot.type);
    // Above the tile, pointing down at it.
    info.infoPopupOutPosition = InfoPopupOutPosition::BOTTOM_MIDDLE;
    // Canvas y grows upward here, so y + height is the tile's top edge. A tile at (100, 200), 80
    // wide and 90 high, gives the point (140, 290).
    info.itemPosition = {tile.Center().x, tile.y + tile.height};
    info.sizeDelta = {UnlockInfoWidth, UnlockInfoHeight};
    popup->ShowInfo(info, nullptr);
}

void LevelInfoView::OnBoosterButton(BoosterType type) {
    BoosterManager* manager = Require<BoosterManager>();
    const BoosterSlot* slot = Slot(type);
    if (manager == nullptr || slot == nullptr) return;
    // A locked booster is answered with the unlock hint, and the tap does not reach the manager's
    // own handler.
    if (!manager->IsBoosterUnlock(type)) {
        ShowUnlockInfo(*slot);
        return;
    }
    // Any result other than Toggled ends here, with no redraw and no pop.
    if (manager->OnBoosterButton(type) != BoosterManager::ChoiceResult::Toggled) return;
    ShowChoice(*slot);
    // The badge depends on the choice too, so the marks are redrawn along with the check mark.
    SetBoosterButtonMark();
    if (GameObject* button = slot->button.Get()) {
        StartRoutine(levelscreens::Pop(Handle<GameObject>(button), 1.12f, 0.25));
    }
}

void LevelInfoView::OnPlayButton() {
    // One press starts one level, however fast the taps come.
    if (HideCalled()) return;
    HideView();
    // No choice is handed over: which boosters are active is whatever BoosterManager holds at this
    // point.
    if (GameplayManager* flow = Require<GameplayManager>()) flow->StartLevel();
}

// Undoes the HideMapView from ShowView. The booster choice is not cleared here; the next ShowView
// resets it.
void LevelInfoView::OnCloseButton() {
    if (HideCalled()) return;
    HideView();
    if (IGameScreens* screens = Require<IGameScreens>()) screens->ShowMapView();
}

}  // namespace bellhop
