/*
 * Runs the display over a level: goal progress, carried items, boosters, clock and pause button.
 * Init and Awake both bind the buttons and subscribe to the level events, after which a level
 * start shows the view and a map load hides it. In between, other code pushes values in through
 * the setters, many of which call Bind first because they may come before the view has woken. Goal
 * progress goes from SetTargetValues through a counting routine to the tick mark. Flying icons
 * live under flightLayer_ and carry a callback for their landing.
 */
#include "screens/GamePlayView.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/LevelConfig.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "floor/characters/CharacterManager.h"
#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/WaiterCharacterController.h"
#include "floor/stations/BaseItem.h"
#include "floor/stations/ItemRenderHelper.h"
#include "interfaces/Presentation.h"
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Timer.h"
#include "screens/GamePlayViewTimer.h"
#include "screens/GameplayUiManager.h"
#include "screens/GoalInfoView.h"
#include "screens/LevelScreenParts.h"

namespace bellhop {
namespace {

constexpr double TickHighlightSeconds = 0.7;

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* live = object.Get()) live->SetActive(active);
}

void SetActive(Image* image, bool active) {
    if (image != nullptr) image->Owner()->SetActive(active);
}

RectTransform* RectOf(const Handle<Image>& image) {
    return image ? image->Owner()->GetComponent<RectTransform>() : nullptr;
}

// The pause screen is another part's view; the registry knows it by its type name.
BaseView* RegisteredView(const Component& asker, std::string_view typeName) {
    // Null stands for both no registry and no such view, and OnPauseButton then pauses without a
    // screen.
    const GameplayUiManager* registry = asker.Require<GameplayUiManager>();
    if (registry == nullptr) return nullptr;
    for (const Handle<BaseView>& view : registry->Views()) {
        if (view && view->TypeName() == typeName) return view.Get();
    }
    return nullptr;
}

// Where a guest's patience bubble is, in world units.
Vec2 IndicatorPosition(const CustomerCharacterController& customer) {
    // A guest without a timer gets a point 160 units above its own position instead.
    if (const Component* timer = customer.timer.Get()) return timer->Owner()->WorldPosition();
    return customer.Owner()->WorldPosition() + Vec2{0.0f, 160.0f};
}

}  // namespace

GamePlayView::~GamePlayView() {
    // A view that never showed never woke, so OnDestroy may not have run.
    if (registered_) {
        // The action is built again from the same object and method as in Register, because that
        // pair is what tells which listener to remove.
        GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
            Action<int>::Of(this, &GamePlayView::OnLevelStart));
        GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(
            Action<int>::Of(this, &GamePlayView::OnMapLoad));
    }
}

// The entries with a lambda reach fields inside the nested hand and booster structs, which a plain
// member pointer of the view cannot name. The text keys have to match the authored data letter for
// letter, so renaming one here cuts its field off from that data.
void GamePlayView::DeclareFields(Fields<GamePlayView>& fields) {
    fields.Base<BaseView>()
        .Path(
            "leftEmptyHandObject", [](GamePlayView & view) -> auto& { return view.left_.emptyObject; })
        .Path(
            "leftHandItemImage", [](GamePlayView & view) -> auto& { return view.left_.itemImage; })
        .Path(
            "leftTrashButton", [](GamePlayView & view) -> auto& { return view.left_.trashObject; })
        .Describe("shown only with something to throw away")
        .Path(
            "rightEmptyHandObject", [](GamePlayView & view) -> auto& { return view.right_.emptyObject; })
        .Path(
            "rightHandItemImage", [](GamePlayView & view) -> auto& { return view.right_.itemImage; })
        .Path(
            "rightTrashButton", [](GamePlayView & view) -> auto& { return view.right_.trashObject; })
        .Value("handItemMaxSize", &GamePlayView::handItemMaxSize)
        .Describe("largest picture a hand slot shows")
        .Path("customerCount", &GamePlayView::customerCount_)
        .Path("targetValueText", &GamePlayView::targetValueText_)
        .Path("archiveValueText", &GamePlayView::archiveValueText_)
        .Path("fillBar", &GamePlayView::fillBar_)
        .Describe("the goal bar's filled image")
        .Path("gamePlayViewTimer", &GamePlayView::timer_)
        .Path("levelTypeImage", &GamePlayView::levelTypeImage_)
        .Describe("the goal picture")
        .Value("goalSprites", &GamePlayView::goalSprites)
        .Path("constraintBar", &GamePlayView::constraintBar_)
        .Describe("the strip holding the constraint icons")
        .Path("noTrashIcon", &GamePlayView::noTrashIcon_)
        .Path("noOrderIcon", &GamePlayView::noOrderIcon_)
        .Path("noRoomIcon", &GamePlayView::noRoomIcon_)
        .Value("constraintSpacing", &GamePlayView::constraintSpacing)
        .Path("targetAnimator", &GamePlayView::targetAnimator_)
        .Describe("the goal icon's animator (\"Target-Animation\")")
        .Path("tickImage", &GamePlayView::tickImage_)
        .Describe("the tick once the goal is reached (its Animator plays \"TargetTick\")")
        .Path("tickHighlight", &GamePlayView::tickHighlight_)
        .Value("levelTargetArchiveSFX", &GamePlayView::levelTargetArchiveSFX)
        .Describe("sound event of the goal reached")
        .Path("flightLayer", &GamePlayView::flightLayer_)
        .Describe("full-screen element the flying icons go under")
        .Value("lollipopSprite", &GamePlayView::lollipopSprite)
        .Value("lollipopAnimationData", &GamePlayView::lollipopAnimationData)
        .Value("targetCollectAnimationData", &GamePlayView::targetCollectAnimationData)
        .Path(
            "magicWandObject", [](GamePlayView & view) -> auto& { return view.magicWand_.object; })
        .Path("magicWandButton", &GamePlayView::magicWandButton_)
        .Path(
            "magicWandCountText", [](GamePlayView & view) -> auto& { return view.magicWand_.countText; })
        .Path(
            "magicWandCountObject", [](GamePlayView & view) -> auto& { return view.magicWand_.countObject; })
        .Path(
            "magicWandFreeObject", [](GamePlayView & view) -> auto& { return view.magicWand_.freeObject; })
        .Path(
            "magicWandPlusObject", [](GamePlayView & view) -> auto& { return view.magicWand_.plusObject; })
        .Path(
            "lollipopObject", [](GamePlayView & view) -> auto& { return view.lollipop_.object; })
        .Path("lollipopButton", &GamePlayView::lollipopButton_)
        .Path(
            "lollippopCountText", [](GamePlayView & view) -> auto& { return view.lollipop_.countText; })
        .Path(
            "lollipopCountObject", [](GamePlayView & view) -> auto& { return view.lollipop_.countObject; })
        .Path(
            "lollipopFreeObject", [](GamePlayView & view) -> auto& { return view.lollipop_.freeObject; })
        .Path(
            "lollipopPlusObject", [](GamePlayView & view) -> auto& { return view.lollipop_.plusObject; })
        .Path("pauseButton", &GamePlayView::pauseButton_);
}

// ---- set-up -------------------------------------------------------------------

void GamePlayView::Bind() {
    // Many setters come through here, so all but the first call must do nothing. Binding again
    // would act twice on one press, and the reset at the end would empty hands that are already
    // filled.
    if (bound_) return;
    bound_ = true;
    // The clicks keep a handle to the view, so a press that comes after it is gone is ignored.
    Handle<GamePlayView> self(this);
    auto bind = [self](auto* target, void (GamePlayView::*press)()) {
        levelscreens::OnClick(target, [self, press] {
            if (GamePlayView* live = self.Get()) (live->*press)();
        });
    };
    bind(left_.trashObject.Get(), &GamePlayView::ClearLeftHandItem);
    bind(right_.trashObject.Get(), &GamePlayView::ClearRightHandItem);
    bind(magicWandButton_.Get(), &GamePlayView::OnMagicStickBooster);
    bind(lollipopButton_.Get(), &GamePlayView::OnCandyBooster);
    bind(pauseButton_.Get(), &GamePlayView::OnPauseButton);

    // Nothing carried yet, no tick.
    SetHandItem(left_, nullptr);
    SetHandItem(right_, nullptr);
    SetActive(tickImage_, false);
    SetActive(tickHighlight_, false);
}

void GamePlayView::Register() {
    // Init and Awake both get here. Without the flag the level events would be subscribed twice.
    if (registered_) return;
    registered_ = true;
    registration_ = Services().Scoped<IGamePlayView>(*this);
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.RegisterEvent(
        Action<int>::Of(this, &GamePlayView::OnLevelStart));
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.RegisterEvent(Action<int>::Of(this, &GamePlayView::OnMapLoad));
}

void GamePlayView::Unregister() {
    // This stands before the early return because the stock listeners have a flag of their own and
    // do not depend on registered_.
    ListenToStocks(false);
    registration_.Reset();
    if (!registered_) return;
    // Cleared so that the destructor does not remove the same listeners again.
    registered_ = false;
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
        Action<int>::Of(this, &GamePlayView::OnLevelStart));
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(Action<int>::Of(this, &GamePlayView::OnMapLoad));
}

// A view that has not been shown yet may have had Init but no Awake. It still has to be subscribed
// by then, since OnLevelStart is what first shows it.
void GamePlayView::Init() {
    BaseView::Init();
    Bind();
    Register();
}

void GamePlayView::Awake() {
    BaseView::Awake();
    Bind();
    Register();
}

void GamePlayView::OnDisable() {
    // A count cut short still ends on its value (and its tick).
    if (countRoutine_) {
        // The end values were stored by SetTargetValues, so a count from 3 to 5 that is cut off at
        // 4 still shows 5. OnTargetValuesDone then raises the tick if the goal was reached.
        countRoutine_ = {};
        ApplyTargetValues(targetFill_, targetArchive_);
        OnTargetValuesDone(targetFill_);
    }
}

void GamePlayView::OnDestroy() {
    Unregister();
    BaseView::OnDestroy();
}

// ---- the view -----------------------------------------------------------------

void GamePlayView::ShowView(std::function<void()> action) {
    Bind();
    // Under every other screen of its registry, whatever order the scene lists them in.
    if (CanShow()) Owner()->SetSiblingIndex(0);
    BaseView::ShowView(std::move(action));
    const BoosterManager* boosters = Require<BoosterManager>();
    // A booster that is still locked is hidden whole, and so are both when there is no booster
    // manager.
    SetActive(magicWand_.object, boosters != nullptr && boosters->IsBoosterUnlock(BoosterType::MagicWand));
    SetActive(lollipop_.object, boosters != nullptr && boosters->IsBoosterUnlock(BoosterType::Lollipop));
    // Free marks off first, then the stock decides between count and plus.
    ResetBoosterCountAndFree();
    // Both stocks have to be looked up before ListenToStocks below, which registers on whatever
    // these pointers hold and skips a null one.
    magicWandStock_ = BoosterStock(Require<DataManager>(), BoosterType::MagicWand);
    lollipopStock_ = BoosterStock(Require<DataManager>(), BoosterType::Lollipop);
    // Sets the widgets from the present amount. A missing stock counts as 0 and so shows the plus
    // mark.
    OnMagicWandValueChange(magicWandStock_ != nullptr ? magicWandStock_->Value() : 0);
    OnLollipopValueChange(lollipopStock_ != nullptr ? lollipopStock_->Value() : 0);
    ListenToStocks(true);
    // Without a goal presentation on screen (a retry) the goal is shown at once.
    if (!BaseView::IsViewOpen<GoalInfoView>(GetWorld())) {
        // SetGamePlayDetail leaves these icons transparent. With no goal presentation to reveal
        // them, they would stay that way for the whole level.
        ActivateTarget();
        if (LevelManager* level = Require<LevelManager>()) {
            if (const LevelConfig* config = level->CurrentLevelConfig()) {
                if (config->noTrash) ActivateNoTrash();
                if (config->noOrder) ActivateNoOrder();
                if (config->noRoom) ActivateNoRoom();
            }
        }
    }
}

void GamePlayView::HideView() {
    if (!CanHide()) return;
    StopTimer();
    ListenToStocks(false);
    // Flights are finished before the view goes. A guest waiting for a lollipop has a paused
    // bubble, and the landing callback is what resets it.
    LandAllFlights();
    BaseView::HideView();
}

void GamePlayView::OnBackgroundClick() {
    // With another view open, a click on the background does not count as a wish to pause.
    if (BaseView::IsOtherViewOpen(GetWorld(), {std::type_index(typeid(GamePlayView))})) return;
    OnPauseButton();
}

void GamePlayView::OnApplicationPause(bool paused) {
    if (!paused || !IsActive()) return;
    // Only a level being played: a pause something else made (a popup, a broken rule) stays as it is.
    const GameplayManager* flow = Require<GameplayManager>();
    if (flow == nullptr || !flow->IsGameGoingOn()) return;
    OnPauseButton();
}

void GamePlayView::OnPauseButton() {
    GameplayManager* flow = Require<GameplayManager>();
    if (flow == nullptr || !flow->IsGameStarted) return;
    if (BaseView* pause = RegisteredView(*this, PauseViewType)) {
        // A pause screen that cannot be shown now, for instance because it is already up, leaves
        // the game as it is.
        if (!pause->CanShow()) return;
        pause->ShowView();  // it pauses the game itself
        // Covers a screen that has not paused the game by the time ShowView returns, without
        // pausing a second time.
        if (!flow->IsGamePause) flow->PauseGame();
        return;
    }
    // No pause screen in this scene: the button itself pauses and resumes,
    // but never lifts a pause that something else (a broken constraint) made.
    if (!flow->IsGamePause) {
        flow->PauseGame();
        // Marks the pause as this button's own. The next press finds the mark, clears it and
        // resumes; a press during a pause without the mark does nothing.
        pausedByHud_ = true;
    } else if (pausedByHud_) {
        pausedByHud_ = false;
        flow->ResumeGame();
    }
}

void GamePlayView::OnLevelStart(int levelIndex) {
    (void)levelIndex;
    // A mark left over from the last level would let the button lift a pause it did not make in
    // this one.
    pausedByHud_ = false;
    // A start that comes while the view is still animating, or when it cannot be shown, changes
    // nothing on screen.
    if (CanShow() && !IsAnimationInProgress()) ShowView();
}

void GamePlayView::OnMapLoad(int levelIndex) {
    (void)levelIndex;
    pausedByHud_ = false;
    if (CanHide() && !IsAnimationInProgress()) HideView();
}

// ---- the level ----------------------------------------------------------------

void GamePlayView::SetGamePlayDetail(const LevelConfig& level) {
    Bind();
    levelType_ = level.levelType;
    SetCustomerCount(static_cast<int>(level.customers.size()));
    if (GamePlayViewTimer* clock = timer_.Get()) clock->SetTimerSeconds(level.levelTimeInSeconds);
    if (Text* target = targetValueText_.Get()) target->text = std::to_string(level.targetValue);
    // Both routines are stopped before the reset. A count left running from the last level would
    // write over the zeros and could raise the tick in the new one.
    StopRoutine(countRoutine_);
    StopRoutine(tickRoutine_);
    targetFill_ = 0.0f;
    targetArchive_ = 0;
    ApplyTargetValues(0.0f, 0);
    if (Image* icon = levelTypeImage_.Get()) {
        // Looked up with find because indexing the map would add an empty entry for an unknown
        // type. Such a type keeps the picture already set.
        auto picture = goalSprites.find(level.levelType);
        if (picture != goalSprites.end()) icon->image = picture->second;
        icon->Owner()->SetActive(true);
    }
    // These three go before LayoutConstraints, which picks the icons to place by whether they are
    // switched on.
    SetActive(noTrashIcon_.Get(), level.noTrash);
    SetActive(noOrderIcon_.Get(), level.noOrder);
    SetActive(noRoomIcon_.Get(), level.noRoom);
    LayoutConstraints();
    // Lets the tick come up again, since OnTargetValuesDone does nothing while this is set.
    isTargetReached = false;
    SetActive(tickImage_, false);
    SetActive(tickHighlight_, false);
    // Clear until the goal presentation flies them in.
    ShowTarget(levelTypeImage_.Get(), false);
    ShowTarget(noTrashIcon_.Get(), false);
    ShowTarget(noOrderIcon_.Get(), false);
    ShowTarget(noRoomIcon_.Get(), false);
}

void GamePlayView::LayoutConstraints() {
    std::vector<Image*> shown;
    for (Image* icon : {noTrashIcon_.Get(), noOrderIcon_.Get(), noRoomIcon_.Get()}) {
        if (icon != nullptr && icon->Owner()->ActiveSelf()) shown.push_back(icon);
    }
    SetActive(constraintBar_, !shown.empty());
    // Leaving here also keeps size() - 1 below from wrapping round on an empty list.
    if (shown.empty()) return;
    // Centres the row on the bar. At a spacing of 60, three icons go to -60, 0 and 60, two go to
    // -30 and 30, and a single one sits at 0.
    const float first = -0.5f * constraintSpacing * static_cast<float>(shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (auto* rect = shown[i]->Owner()->GetComponent<RectTransform>()) {
            rect->anchoredPosition.x = first + constraintSpacing * static_cast<float>(i);
        }
    }
}

void GamePlayView::SetCustomerCount(int count) {
    Bind();
    // A count below zero is shown as 0.
    if (Text* text = customerCount_.Get()) text->text = std::to_string(std::max(count, 0));
}

void GamePlayView::SetTimerText(const std::string& text) {
    Bind();
    if (GamePlayViewTimer* clock = timer_.Get()) clock->SetTimerText(text);
}

void GamePlayView::SetTimerFill(float fillAmount, Color color) {
    Bind();
    if (GamePlayViewTimer* clock = timer_.Get()) clock->SetFill(fillAmount, color);
}

// Remembers what is on screen as the starting point of the next count. Only the bar is clamped: a
// fill of 1.2 draws a full bar but is kept as 1.2.
void GamePlayView::ApplyTargetValues(float fill, int archive) {
    shownFill_ = fill;
    shownArchive_ = archive;
    if (Text* text = archiveValueText_.Get()) text->text = std::to_string(archive);
    if (Image* bar = fillBar_.Get()) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void GamePlayView::SetTargetValues(float fillAmount, int archiveValue) {
    Bind();
    // The new count starts from the values now shown, so progress does not jump. A count from 2 to
    // 4 that is interrupted at 3 by a new value of 6 goes on from 3 to 6.
    StopRoutine(countRoutine_);
    targetFill_ = fillAmount;
    targetArchive_ = archiveValue;
    // An object that is not active has no count to play, so the end values and the tick are set at
    // once.
    if (!Owner()->ActiveInHierarchy()) {
        ApplyTargetValues(fillAmount, archiveValue);
        OnTargetValuesDone(fillAmount);
        return;
    }
    countRoutine_ = StartRoutine(CountTargetValues(shownFill_, fillAmount, shownArchive_, archiveValue));
}

Routine GamePlayView::CountTargetValues(float fromFill, float toFill, int fromValue, int toValue) {
    auto count = [this, fromFill, toFill, fromValue, toValue](float t) {
        // The cast below drops the fraction, so a count never shows a number early. From 3 to 5, t
        // = 0.4 gives 3.8 and shows 3, and 5 appears only at t = 1.
        const float value = static_cast<float>(fromValue) + static_cast<float>(toValue - fromValue) * t;
        ApplyTargetValues(fromFill + (toFill - fromFill) * t, static_cast<int>(value));
    };
    co_await Tween(TargetValueSeconds, RoutineClock::Game, count);
    // Cleared before the tick is handled, so that OnDisable does not take a finished count for one
    // cut short.
    countRoutine_ = {};
    OnTargetValuesDone(toFill);
}

void GamePlayView::OnTargetValuesDone(float fillAmount) {
    // The tick comes once a level, when a count first ends on a full bar. Later progress beyond
    // the goal does not play it again.
    if (isTargetReached || fillAmount < 1.0f) return;
    isTargetReached = true;
    ShowTargetReachedTickMark();
}

void GamePlayView::ShowTargetReachedTickMark() {
    SetActive(tickImage_, true);
    if (!levelTargetArchiveSFX.empty()) {
        if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(levelTargetArchiveSFX);
    }
    // The object was switched on above, before its animation is started here.
    if (GameObject* tick = tickImage_.Get()) {
        if (Animator* animator = tick->GetComponent<Animator>()) animator->Play(TargetTickState);
    }
    StopRoutine(tickRoutine_);
    // The glow needs a running routine, so a view that is not active gets the tick without it.
    if (Owner()->ActiveInHierarchy() && tickHighlight_) tickRoutine_ = StartRoutine(TickHighlight());
}

// The glow behind the tick bursts out and fades.
Routine GamePlayView::TickHighlight() {
    GameObject* glow = tickHighlight_.Get();
    if (glow == nullptr) co_return;
    glow->SetActive(true);
    CanvasGroup* group = glow->GetComponent<CanvasGroup>();
    auto burst = [glow, group](float t) {
        // The glow grows from 0.4 to 1.5 times its size, fast at first. It stays opaque until t =
        // 0.3 and then fades evenly, reaching 0.5 at t = 0.65 and 0 at the end.
        const float scale = 0.4f + 1.1f * Eased(Ease::OutQuad, t);
        glow->transform.localScale = Vec2{scale, scale};
        if (group != nullptr) group->alpha = t < 0.3f ? 1.0f : 1.0f - (t - 0.3f) / 0.7f;
    };
    co_await Tween(TickHighlightSeconds, RoutineClock::Game, burst);
    glow->SetActive(false);
    tickRoutine_ = {};
}

// ---- goal and constraint icons -------------------------------------------------

void GamePlayView::ShowTarget(Image* icon, bool opaque) {
    // Hides by transparency and leaves the object switched on, so a hidden icon keeps its place in
    // the row and its rectangle can still serve as a landing point.
    if (icon != nullptr) icon->color = opaque ? Color::White() : Color::White().WithAlpha(0.0f);
}

void GamePlayView::ActivateTarget() { ShowTarget(levelTypeImage_.Get(), true); }
void GamePlayView::ActivateNoTrash() { ShowTarget(noTrashIcon_.Get(), true); }
void GamePlayView::ActivateNoOrder() { ShowTarget(noOrderIcon_.Get(), true); }
void GamePlayView::ActivateNoRoom() { ShowTarget(noRoomIcon_.Get(), true); }

// Switches the objects off, unlike ShowTarget. The Activate methods only change colour and do not
// undo this; SetGamePlayDetail switches the icons on again for the next level.
void GamePlayView::DeActiveTargetAndConstraint() {
    for (Image* icon : {levelTypeImage_.Get(), noTrashIcon_.Get(), noOrderIcon_.Get(), noRoomIcon_.Get()}) {
        SetActive(icon, false);
    }
    SetActive(constraintBar_, false);
}

// This getter and the three below return null when the icon is gone or has no rectangle, so
// callers have to check.
RectTransform* GamePlayView::GetTargetImageTransform() const { return RectOf(levelTypeImage_); }
RectTransform* GamePlayView::GetNoTrashTransform() const { return RectOf(noTrashIcon_); }
RectTransform* GamePlayView::GetNoOrderTransform() const { return RectOf(noOrderIcon_); }
RectTransform* GamePlayView::GetNoRoomTransform() const { return RectOf(noRoomIcon_); }

// ---- flights ------------------------------------------------------------------

void GamePlayView::SpawnTargetCollectedFeedback(CustomerCharacterController* customer, LevelType goalType) {
    // The landing comes later, so the callback holds a handle and skips the animation if the
    // animator is gone by then.
    Handle<Animator> animator = targetAnimator_;
    auto bump = [animator] {
        if (Animator* live = animator.Get()) live->Play(TargetAnimationState);
    };
    GameObject* layer = flightLayer_.Get();
    Image* icon = levelTypeImage_.Get();
    auto from = customer != nullptr && layer != nullptr
                    ? HudFlyingIcon::WorldToCanvas(*layer, IndicatorPosition(*customer))
                    : std::nullopt;
    const IEffects* effects = Require<IEffects>();
    const std::string picture = effects != nullptr ? effects->GetTargetAnimationObject(goalType) : std::string();
    // Without a starting point, a goal icon or a picture there is nothing to fly. The goal icon
    // still plays its animation, so a collected goal is never left without a response.
    if (!from || icon == nullptr || picture.empty()) {
        bump();
        return;
    }
    Handle<GameObject> layerHandle(layer);
    Handle<GameObject> target(icon->Owner());
    // The destination is passed as a function, so it is worked out from where the icon is when
    // asked and not fixed at launch. It yields nothing once either end is gone.
    HudFlyingIcon::Fly(
        layer, picture, *from,
        [layerHandle, target]() -> std::optional<Vec2> {
            if (!layerHandle || !target) return std::nullopt;
            return HudFlyingIcon::ElementCenter(*layerHandle, *target);
        },
        targetCollectAnimationData, bump);
}

void GamePlayView::GenerateAndGiveLollipop(CustomerCharacterController* customer) {
    if (customer == nullptr) return;
    // The bubble stands still while the lollipop is on its way.
    if (auto* bubble = dynamic_cast<Timer*>(customer->timer.Get())) bubble->PauseTime();
    Handle<CustomerCharacterController> guest(customer);
    // Run on landing or, without a flight, at once. A guest who has left in the meantime is
    // skipped.
    auto give = [guest] {
        if (CustomerCharacterController* live = guest.Get()) live->ResetTimer();
    };
    GameObject* layer = flightLayer_.Get();
    GameObject* button = lollipop_.object.Get();
    auto from = layer != nullptr && button != nullptr ? HudFlyingIcon::ElementCenter(*layer, *button) : std::nullopt;
    // With no layer or button to start from, the lollipop is given at once. Otherwise the bubble
    // paused above would be left standing still.
    if (!from) {
        give();
        return;
    }
    Handle<GameObject> layerHandle(layer);
    HudFlyingIcon::Fly(
        layer, lollipopSprite, *from,
        [layerHandle, guest]() -> std::optional<Vec2> {
            if (!layerHandle || !guest) return std::nullopt;
            // Worked out from the guest's present position, so a guest who moves can still be met.
            return HudFlyingIcon::WorldToCanvas(*layerHandle, IndicatorPosition(*guest));
        },
        lollipopAnimationData, give);
}

void GamePlayView::LandAllFlights() {
    GameObject* layer = flightLayer_.Get();
    if (layer == nullptr) return;
    for (HudFlyingIcon* icon : layer->GetComponentsInChildren<HudFlyingIcon>(true)) icon->Finish();
}

int GamePlayView::FlightsInAir() const {
    const GameObject* layer = flightLayer_.Get();
    if (layer == nullptr) return 0;
    int flying = 0;
    for (const HudFlyingIcon* icon : layer->GetComponentsInChildren<HudFlyingIcon>(true)) {
        // An icon found under the layer is not necessarily in the air, so each one is asked.
        if (icon->IsFlying()) ++flying;
    }
    return flying;
}

// ---- hands --------------------------------------------------------------------

void GamePlayView::SetLeftHandItem(BaseItem* item) {
    Bind();
    SetHandItem(left_, item);
}

void GamePlayView::SetRightHandItem(BaseItem* item) {
    Bind();
    SetHandItem(right_, item);
}

void GamePlayView::SetHandItem(Hand& hand, BaseItem* item) {
    Image* picture = hand.itemImage.Get();
    // Without a picture element the slot counts as empty whatever the item, so the trash button
    // stays hidden too.
    const bool carrying = item != nullptr && picture != nullptr;
    if (carrying) {
        picture->image = item->ItemSprite();
        picture->preserveAspect = true;
        if (auto* rect = picture->Owner()->GetComponent<RectTransform>()) {
            Vec2 size = handItemMaxSize;
            Vec2 position;
            const ItemRenderHelper* helper = Require<ItemRenderHelper>();
            // An item without an entry of its own keeps the largest slot size and the default
            // position.
            if (helper != nullptr && helper->itemHandSize.count(item->ItemId()) > 0) {
                const ItemRenderRectConfig placement = helper->GetItemHandSize(item->ItemId());
                // The authored shape, fitted into the slot.
                const Vec2 authored{placement.size[0], placement.size[1]};
                // Guards the divisions below. An entry with a zero or negative side keeps the
                // largest slot size but still uses its own position.
                if (authored.x > 0.0f && authored.y > 0.0f) {
                    // The smaller ratio makes both sides fit, and the cap at 1 keeps small
                    // pictures from being enlarged. In a slot of 100 by 100, an authored 200 by
                    // 100 becomes 100 by 50, while 50 by 40 stays as it is.
                    const float fit = std::min(handItemMaxSize.x / authored.x, handItemMaxSize.y / authored.y);
                    size = authored * std::min(fit, 1.0f);
                }
                // The offset is used as authored and is not scaled along with the size.
                position = Vec2{placement.position[0], placement.position[1]};
            }
            rect->sizeDelta = size;
            rect->anchoredPosition = position;
        }
    }
    if (picture != nullptr) picture->Owner()->SetActive(carrying);
    SetActive(hand.emptyObject, !carrying);
    SetActive(hand.trashObject, carrying);
}

// Asks the character manager first and searches the world only if there is no manager or its
// controller is not of this type. The result may still be null.
WaiterCharacterController* GamePlayView::Waiter() const {
    if (const CharacterManager* characters = Require<CharacterManager>()) {
        if (auto* waiter = dynamic_cast<WaiterCharacterController*>(characters->WaiterCharacterController())) {
            return waiter;
        }
    }
    return GetWorld().FindObjectOfType<WaiterCharacterController>();
}

// Only asks the waiter to drop the item. The slot itself is not touched here; it changes when
// SetLeftHandItem is called.
void GamePlayView::ClearLeftHandItem() {
    if (WaiterCharacterController* waiter = Waiter()) waiter->RemoveLeftHandItem();
}

void GamePlayView::ClearRightHandItem() {
    if (WaiterCharacterController* waiter = Waiter()) waiter->RemoveRightHandItem();
}

// ---- boosters -----------------------------------------------------------------

void GamePlayView::OnCandyBooster() {
    // The booster manager keeps the 2 s guard and the play-state check, and
    // opens the purchase popup on an empty stock.
    if (BoosterManager* boosters = Require<BoosterManager>()) boosters->OnLollipopButton();
}

void GamePlayView::OnMagicStickBooster() {
    if (BoosterManager* boosters = Require<BoosterManager>()) boosters->OnMagicWandButton();
}

void GamePlayView::OnMagicWandValueChange(int value) { OnBoosterValueChange(magicWand_, value); }

void GamePlayView::OnLollipopValueChange(int value) { OnBoosterValueChange(lollipop_, value); }

void GamePlayView::OnBoosterValueChange(BoosterWidgets& widgets, int value) {
    Bind();
    // The count and the plus mark exclude each other. At zero the old number stays in the text,
    // which is hidden then, and the free mark is left alone either way.
    const bool stocked = value > 0;
    SetActive(widgets.countObject, stocked);
    SetActive(widgets.plusObject, !stocked);
    if (stocked) {
        if (Text* text = widgets.countText.Get()) text->text = std::to_string(value);
    }
}

// Replaces both the count and the plus mark. The free mark stays on until ResetBoosterCountAndFree
// takes it off.
void GamePlayView::SetBoosterFree(BoosterWidgets& widgets) {
    Bind();
    SetActive(widgets.countObject, false);
    SetActive(widgets.plusObject, false);
    SetActive(widgets.freeObject, true);
}

void GamePlayView::SetMagicWandFree() { SetBoosterFree(magicWand_); }

void GamePlayView::SetLollipopFree() { SetBoosterFree(lollipop_); }

void GamePlayView::ResetBoosterCountAndFree() {
    Bind();
    SetActive(magicWand_.freeObject, false);
    SetActive(lollipop_.freeObject, false);
    // Switches the counts on whatever the stock and leaves the plus marks alone. ShowView calls
    // the stock handlers right after this, which turn an empty stock back to its plus mark.
    SetActive(magicWand_.countObject, true);
    SetActive(lollipop_.countObject, true);
}

void GamePlayView::ListenToStocks(bool listen) {
    // ShowView, HideView and Unregister may call this in any order. The flag keeps a listener from
    // being added twice or removed without having been added.
    if (listen == listeningToStocks_) return;
    listeningToStocks_ = listen;
    // Built anew on each call from the same object and method, so the one passed for removal
    // matches the one that was registered.
    const auto wand = Currency::ChangeListener::Of(this, &GamePlayView::OnMagicWandValueChange);
    const auto candy = Currency::ChangeListener::Of(this, &GamePlayView::OnLollipopValueChange);
    if (listen) {
        if (magicWandStock_ != nullptr) magicWandStock_->RegisterOnCurrencyChangeEvent(wand);
        if (lollipopStock_ != nullptr) lollipopStock_->RegisterOnCurrencyChangeEvent(candy);
    } else {
        // Removal goes through the stored pointers, so they have to be the stocks the listeners
        // were added to.
        if (magicWandStock_ != nullptr) magicWandStock_->RemoveOnCurrencyChangeEvent(wand);
        if (lollipopStock_ != nullptr) lollipopStock_->RemoveOnCurrencyChangeEvent(candy);
    }
}

// ---- clock --------------------------------------------------------------------

void GamePlayView::StopTimer() {
    // The level manager runs the clock; this view only passes the request on and keeps no time of
    // its own.
    if (LevelManager* level = Require<LevelManager>()) level->StopTimer();
}

int GamePlayView::GetRemainTime() const {
    const LevelManager* level = Require<LevelManager>();
    // Without a level manager the remaining time reads 0, the same as a clock that has run out.
    return level != nullptr ? level->RemainTime() : 0;
}

GamePlayViewTimer* GamePlayView::ViewTimer() const { return timer_.Get(); }

}  // namespace bellhop
