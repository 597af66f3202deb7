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
#include "levelrun/BoosterManager.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/render/AuthoredFields.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Interfaces.h"
#include "presentation/Timer.h"
#include "screens/GamePlayViewTimer.h"
#include "screens/GameplayUiManager.h"
#include "screens/GoalInfoView.h"
#include "screens/ScreenFields.h"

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
    const GameplayUiManager* registry = asker.Require<GameplayUiManager>();
    if (registry == nullptr) return nullptr;
    for (const Handle<BaseView>& view : registry->Views()) {
        if (view && view->TypeName() == typeName) return view.Get();
    }
    return nullptr;
}

// Where a guest's patience bubble is, in world units.
Vec2 IndicatorPosition(const CustomerCharacterController& customer) {
    if (const Component* timer = customer.timer.Get()) return timer->Owner()->WorldPosition();
    return customer.Owner()->WorldPosition() + Vec2{0.0f, 160.0f};
}

}  // namespace

GamePlayView::GamePlayView() {
    lollipopAnimationData.seconds = 0.7f;
    lollipopAnimationData.arcHeight = 140.0f;
    lollipopAnimationData.endScale = 0.6f;
    targetCollectAnimationData.seconds = 0.6f;
    targetCollectAnimationData.arcHeight = 60.0f;
    targetCollectAnimationData.startScale = 0.7f;
    targetCollectAnimationData.endScale = 1.0f;
}

GamePlayView::~GamePlayView() {
    // A view that never showed never woke, so OnDestroy may not have run.
    if (registered_) {
        GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
            Action<int>::Of(this, &GamePlayView::OnLevelStart));
        GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(
            Action<int>::Of(this, &GamePlayView::OnMapLoad));
    }
}

void GamePlayView::Load(const nlohmann::json& json, LoadContext& context) {
    BaseView::Load(json, context);
    using screenfields::ReadPath;
    ReadPath(json, "leftEmptyHandObject", leftEmptyHandObjectPath, *this);
    ReadPath(json, "leftHandItemImage", leftHandItemImagePath, *this);
    ReadPath(json, "leftTrashButton", leftTrashButtonPath, *this);
    ReadPath(json, "rightEmptyHandObject", rightEmptyHandObjectPath, *this);
    ReadPath(json, "rightHandItemImage", rightHandItemImagePath, *this);
    ReadPath(json, "rightTrashButton", rightTrashButtonPath, *this);
    fields::Read(json, "handItemMaxSize", handItemMaxSize, *this);
    ReadPath(json, "customerCount", customerCountPath, *this);
    ReadPath(json, "targetValueText", targetValueTextPath, *this);
    ReadPath(json, "archiveValueText", archiveValueTextPath, *this);
    ReadPath(json, "fillBar", fillBarPath, *this);
    ReadPath(json, "gamePlayViewTimer", gamePlayViewTimerPath, *this);
    ReadPath(json, "levelTypeImage", levelTypeImagePath, *this);
    if (auto it = json.find("goalSprites"); it != json.end() && it->is_object()) {
        for (const auto& [name, picture] : it->items()) {
            auto type = EnumFromName<LevelType>(name);
            if (type && picture.is_string()) {
                goalSprites[*type] = picture.get<std::string>();
            } else {
                fields::ReportBadField(*this, "goalSprites", "goal type names with pictures");
            }
        }
    }
    ReadPath(json, "constraintBar", constraintBarPath, *this);
    ReadPath(json, "noTrashIcon", noTrashIconPath, *this);
    ReadPath(json, "noOrderIcon", noOrderIconPath, *this);
    ReadPath(json, "noRoomIcon", noRoomIconPath, *this);
    fields::Read(json, "constraintSpacing", constraintSpacing, *this);
    ReadPath(json, "targetAnimator", targetAnimatorPath, *this);
    ReadPath(json, "tickImage", tickImagePath, *this);
    ReadPath(json, "tickHighlight", tickHighlightPath, *this);
    fields::Read(json, "levelTargetArchiveSFX", levelTargetArchiveSFX, *this);
    ReadPath(json, "flightLayer", flightLayerPath, *this);
    fields::Read(json, "lollipopSprite", lollipopSprite, *this);
    if (json.contains("lollipopAnimationData")) {
        lollipopAnimationData = HudFlightSettings::Read(json, "lollipopAnimationData", *this);
    }
    if (json.contains("targetCollectAnimationData")) {
        targetCollectAnimationData = HudFlightSettings::Read(json, "targetCollectAnimationData", *this);
    }
    ReadPath(json, "magicWandObject", magicWandObjectPath, *this);
    ReadPath(json, "magicWandButton", magicWandButtonPath, *this);
    ReadPath(json, "magicWandCountText", magicWandCountTextPath, *this);
    ReadPath(json, "magicWandCountObject", magicWandCountObjectPath, *this);
    ReadPath(json, "magicWandFreeObject", magicWandFreeObjectPath, *this);
    ReadPath(json, "magicWandPlusObject", magicWandPlusObjectPath, *this);
    ReadPath(json, "lollipopObject", lollipopObjectPath, *this);
    ReadPath(json, "lollipopButton", lollipopButtonPath, *this);
    ReadPath(json, "lollippopCountText", lollipopCountTextPath, *this);
    ReadPath(json, "lollipopCountObject", lollipopCountObjectPath, *this);
    ReadPath(json, "lollipopFreeObject", lollipopFreeObjectPath, *this);
    ReadPath(json, "lollipopPlusObject", lollipopPlusObjectPath, *this);
    ReadPath(json, "pauseButton", pauseButtonPath, *this);
    screenfields::ReadPaths(json, "fitGroups", fitGroupPaths, *this);
    fields::Read(json, "fitWidth", fitWidth, *this);
}

// ---- set-up -------------------------------------------------------------------

void GamePlayView::Bind() {
    if (bound_) return;
    bound_ = true;
    using screenfields::Resolve;
    using screenfields::ResolveComponent;
    left_.emptyObject.Reset(Resolve(*this, leftEmptyHandObjectPath));
    left_.itemImage.Reset(ResolveComponent<Image>(*this, leftHandItemImagePath));
    right_.emptyObject.Reset(Resolve(*this, rightEmptyHandObjectPath));
    right_.itemImage.Reset(ResolveComponent<Image>(*this, rightHandItemImagePath));
    left_.trashObject.Reset(Resolve(*this, leftTrashButtonPath));
    right_.trashObject.Reset(Resolve(*this, rightTrashButtonPath));
    customerCount_.Reset(ResolveComponent<Text>(*this, customerCountPath));
    targetValueText_.Reset(ResolveComponent<Text>(*this, targetValueTextPath));
    archiveValueText_.Reset(ResolveComponent<Text>(*this, archiveValueTextPath));
    fillBar_.Reset(ResolveComponent<Image>(*this, fillBarPath));
    timer_.Reset(ResolveComponent<GamePlayViewTimer>(*this, gamePlayViewTimerPath));
    levelTypeImage_.Reset(ResolveComponent<Image>(*this, levelTypeImagePath));
    constraintBar_.Reset(Resolve(*this, constraintBarPath));
    noTrashIcon_.Reset(ResolveComponent<Image>(*this, noTrashIconPath));
    noOrderIcon_.Reset(ResolveComponent<Image>(*this, noOrderIconPath));
    noRoomIcon_.Reset(ResolveComponent<Image>(*this, noRoomIconPath));
    targetAnimator_.Reset(ResolveComponent<Animator>(*this, targetAnimatorPath));
    tickImage_.Reset(Resolve(*this, tickImagePath));
    tickHighlight_.Reset(Resolve(*this, tickHighlightPath));
    flightLayer_.Reset(Resolve(*this, flightLayerPath));
    magicWand_.object.Reset(Resolve(*this, magicWandObjectPath));
    magicWand_.countText.Reset(ResolveComponent<Text>(*this, magicWandCountTextPath));
    magicWand_.countObject.Reset(Resolve(*this, magicWandCountObjectPath));
    magicWand_.freeObject.Reset(Resolve(*this, magicWandFreeObjectPath));
    magicWand_.plusObject.Reset(Resolve(*this, magicWandPlusObjectPath));
    lollipop_.object.Reset(Resolve(*this, lollipopObjectPath));
    lollipop_.countText.Reset(ResolveComponent<Text>(*this, lollipopCountTextPath));
    lollipop_.countObject.Reset(Resolve(*this, lollipopCountObjectPath));
    lollipop_.freeObject.Reset(Resolve(*this, lollipopFreeObjectPath));
    lollipop_.plusObject.Reset(Resolve(*this, lollipopPlusObjectPath));
    for (const std::string& path : fitGroupPaths) {
        if (GameObject* group = Resolve(*this, path)) fitGroups_.emplace_back(group);
    }

    Handle<GamePlayView> self(this);
    auto bind = [this, self](const std::string& path, void (GamePlayView::*press)()) {
        if (path.empty()) return;
        screenfields::BindButton(*this, path, [self, press] {
            if (GamePlayView* live = self.Get()) (live->*press)();
        });
    };
    bind(leftTrashButtonPath, &GamePlayView::ClearLeftHandItem);
    bind(rightTrashButtonPath, &GamePlayView::ClearRightHandItem);
    bind(magicWandButtonPath, &GamePlayView::OnMagicStickBooster);
    bind(lollipopButtonPath, &GamePlayView::OnCandyBooster);
    bind(pauseButtonPath, &GamePlayView::OnPauseButton);

    // Nothing carried yet, no tick.
    SetHandItem(left_, nullptr);
    SetHandItem(right_, nullptr);
    SetActive(tickImage_, false);
    SetActive(tickHighlight_, false);
}

void GamePlayView::Register() {
    if (registered_) return;
    registered_ = true;
    registration_ = Services().Scoped<IGamePlayView>(*this);
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.RegisterEvent(
        Action<int>::Of(this, &GamePlayView::OnLevelStart));
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.RegisterEvent(Action<int>::Of(this, &GamePlayView::OnMapLoad));
}

void GamePlayView::Unregister() {
    ListenToStocks(false);
    registration_.Reset();
    if (!registered_) return;
    registered_ = false;
    GetWorld().SceneLocal<GameFlowEvents>().onLevelStart.DeRegisterEvent(
        Action<int>::Of(this, &GamePlayView::OnLevelStart));
    GetWorld().SceneLocal<GameFlowEvents>().onMapLoad.DeRegisterEvent(Action<int>::Of(this, &GamePlayView::OnMapLoad));
}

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

void GamePlayView::Start() { FitToScreen(); }

void GamePlayView::LateUpdate() { FitToScreen(); }

void GamePlayView::OnDisable() {
    // A count cut short still ends on its value (and its tick).
    if (countRoutine_) {
        countRoutine_ = {};
        ApplyTargetValues(targetFill_, targetArchive_);
        OnTargetValuesDone(targetFill_);
    }
}

void GamePlayView::OnDestroy() {
    Unregister();
    BaseView::OnDestroy();
}

void GamePlayView::FitToScreen() {
    if (fitGroups_.empty() || fitWidth <= 0.0f) return;
    const Canvas* canvas = nullptr;
    for (const GameObject* at = Owner(); at != nullptr; at = at->Parent()) {
        if (const Canvas* found = at->GetComponent<Canvas>()) canvas = found;
    }
    if (canvas == nullptr) return;
    const float scale = std::min(1.0f, canvas->CanvasSize().x / fitWidth);
    for (const Handle<GameObject>& group : fitGroups_) {
        if (GameObject* live = group.Get()) live->transform.localScale = Vec2{scale, scale};
    }
}

// ---- the view -----------------------------------------------------------------

void GamePlayView::ShowView(std::function<void()> action) {
    Bind();
    // Under every other screen of its registry, whatever order the scene lists them in.
    if (CanShow()) Owner()->SetSiblingIndex(0);
    BaseView::ShowView(std::move(action));
    const BoosterManager* boosters = Require<BoosterManager>();
    SetActive(magicWand_.object, boosters != nullptr && boosters->IsBoosterUnlock(BoosterType::MagicWand));
    SetActive(lollipop_.object, boosters != nullptr && boosters->IsBoosterUnlock(BoosterType::Lollipop));
    // Free marks off first, then the stock decides between count and plus.
    ResetBoosterCountAndFree();
    magicWandStock_ = BoosterStock(Require<DataManager>(), BoosterType::MagicWand);
    lollipopStock_ = BoosterStock(Require<DataManager>(), BoosterType::Lollipop);
    OnMagicWandValueChange(magicWandStock_ != nullptr ? magicWandStock_->Value() : 0);
    OnLollipopValueChange(lollipopStock_ != nullptr ? lollipopStock_->Value() : 0);
    ListenToStocks(true);
    // Without a goal presentation on screen (a retry) the goal is shown at once.
    if (!BaseView::IsViewOpen<GoalInfoView>(GetWorld())) {
        ActivateTarget();
        if (LevelManager* level = Require<LevelManager>()) {
            if (const LevelConfig* config = level->CurrentLevelConfig()) {
                if (config->noTrash) ActivateNoTrash();
                if (config->noOrder) ActivateNoOrder();
                if (config->noRoom) ActivateNoRoom();
            }
        }
    }
    FitToScreen();
}

void GamePlayView::HideView() {
    if (!CanHide()) return;
    StopTimer();
    ListenToStocks(false);
    LandAllFlights();
    BaseView::HideView();
}

void GamePlayView::OnBackgroundClick() {
    if (BaseView::IsOtherViewOpen(GetWorld(), {std::type_index(typeid(GamePlayView))})) return;
    OnPauseButton();
}

void GamePlayView::OnPauseButton() {
    GameplayManager* flow = Require<GameplayManager>();
    if (flow == nullptr || !flow->IsGameStarted) return;
    if (BaseView* pause = RegisteredView(*this, PauseViewType)) {
        if (!pause->CanShow()) return;
        pause->ShowView();  // it pauses the game itself
        if (!flow->IsGamePause) flow->PauseGame();
        return;
    }
    // No pause screen in this scene: the button itself pauses and resumes,
    // but never lifts a pause that something else (a broken constraint) made.
    if (!flow->IsGamePause) {
        flow->PauseGame();
        pausedByHud_ = true;
    } else if (pausedByHud_) {
        pausedByHud_ = false;
        flow->ResumeGame();
    }
}

void GamePlayView::OnLevelStart(int levelIndex) {
    (void)levelIndex;
    pausedByHud_ = false;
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
    StopRoutine(countRoutine_);
    StopRoutine(tickRoutine_);
    targetFill_ = 0.0f;
    targetArchive_ = 0;
    ApplyTargetValues(0.0f, 0);
    if (Image* icon = levelTypeImage_.Get()) {
        auto picture = goalSprites.find(level.levelType);
        if (picture != goalSprites.end()) icon->image = picture->second;
        icon->Owner()->SetActive(true);
    }
    SetActive(noTrashIcon_.Get(), level.noTrash);
    SetActive(noOrderIcon_.Get(), level.noOrder);
    SetActive(noRoomIcon_.Get(), level.noRoom);
    LayoutConstraints();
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
    if (shown.empty()) return;
    const float first = -0.5f * constraintSpacing * static_cast<float>(shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (auto* rect = shown[i]->Owner()->GetComponent<RectTransform>()) {
            rect->anchoredPosition.x = first + constraintSpacing * static_cast<float>(i);
        }
    }
}

void GamePlayView::SetCustomerCount(int count) {
    Bind();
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

void GamePlayView::ApplyTargetValues(float fill, int archive) {
    shownFill_ = fill;
    shownArchive_ = archive;
    if (Text* text = archiveValueText_.Get()) text->text = std::to_string(archive);
    if (Image* bar = fillBar_.Get()) bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

void GamePlayView::SetTargetValues(float fillAmount, int archiveValue) {
    Bind();
    StopRoutine(countRoutine_);
    targetFill_ = fillAmount;
    targetArchive_ = archiveValue;
    if (!Owner()->ActiveInHierarchy()) {
        ApplyTargetValues(fillAmount, archiveValue);
        OnTargetValuesDone(fillAmount);
        return;
    }
    countRoutine_ = StartRoutine(CountTargetValues(shownFill_, fillAmount, shownArchive_, archiveValue));
}

Routine GamePlayView::CountTargetValues(float fromFill, float toFill, int fromValue, int toValue) {
    double elapsed = 0.0;
    while (elapsed < TargetValueSeconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        const float t = static_cast<float>(std::min(elapsed / TargetValueSeconds, 1.0));
        const float value = static_cast<float>(fromValue) + static_cast<float>(toValue - fromValue) * t;
        ApplyTargetValues(fromFill + (toFill - fromFill) * t, static_cast<int>(value));
    }
    countRoutine_ = {};
    OnTargetValuesDone(toFill);
}

void GamePlayView::OnTargetValuesDone(float fillAmount) {
    if (isTargetReached || fillAmount < 1.0f) return;
    isTargetReached = true;
    ShowTargetReachedTickMark();
}

void GamePlayView::ShowTargetReachedTickMark() {
    SetActive(tickImage_, true);
    if (!levelTargetArchiveSFX.empty()) {
        if (ISoundManager* sound = Optional<ISoundManager>()) sound->PlayOneShot(levelTargetArchiveSFX);
    }
    if (GameObject* tick = tickImage_.Get()) {
        if (Animator* animator = tick->GetComponent<Animator>()) animator->Play(TargetTickState);
    }
    StopRoutine(tickRoutine_);
    if (Owner()->ActiveInHierarchy() && tickHighlight_) tickRoutine_ = StartRoutine(TickHighlight());
}

// The glow behind the tick bursts out and fades.
Routine GamePlayView::TickHighlight() {
    GameObject* glow = tickHighlight_.Get();
    if (glow == nullptr) co_return;
    glow->SetActive(true);
    CanvasGroup* group = glow->GetComponent<CanvasGroup>();
    double elapsed = 0.0;
    while (elapsed < TickHighlightSeconds) {
        const float t = static_cast<float>(elapsed / TickHighlightSeconds);
        const float scale = 0.4f + 1.1f * (1.0f - (1.0f - t) * (1.0f - t));
        glow->transform.localScale = Vec2{scale, scale};
        if (group != nullptr) group->alpha = t < 0.3f ? 1.0f : 1.0f - (t - 0.3f) / 0.7f;
        co_await NextFrame();
        elapsed += Time::DeltaTime();
    }
    glow->SetActive(false);
    tickRoutine_ = {};
}

// ---- goal and constraint icons -------------------------------------------------

void GamePlayView::ShowTarget(Image* icon, bool opaque) {
    if (icon != nullptr) icon->color = opaque ? Color::White() : Color::White().WithAlpha(0.0f);
}

void GamePlayView::ActivateTarget() { ShowTarget(levelTypeImage_.Get(), true); }
void GamePlayView::ActivateNoTrash() { ShowTarget(noTrashIcon_.Get(), true); }
void GamePlayView::ActivateNoOrder() { ShowTarget(noOrderIcon_.Get(), true); }
void GamePlayView::ActivateNoRoom() { ShowTarget(noRoomIcon_.Get(), true); }

void GamePlayView::DeActiveTargetAndConstraint() {
    for (Image* icon : {levelTypeImage_.Get(), noTrashIcon_.Get(), noOrderIcon_.Get(), noRoomIcon_.Get()}) {
        SetActive(icon, false);
    }
    SetActive(constraintBar_, false);
}

RectTransform* GamePlayView::GetTargetImageTransform() const { return RectOf(levelTypeImage_); }
RectTransform* GamePlayView::GetNoTrashTransform() const { return RectOf(noTrashIcon_); }
RectTransform* GamePlayView::GetNoOrderTransform() const { return RectOf(noOrderIcon_); }
RectTransform* GamePlayView::GetNoRoomTransform() const { return RectOf(noRoomIcon_); }

// ---- flights ------------------------------------------------------------------

void GamePlayView::SpawnTargetCollectedFeedback(CustomerCharacterController* customer, LevelType goalType) {
    Handle<Animator> animator = targetAnimator_;
    auto bump = [animator] {
        if (Animator* live = animator.Get()) live->Play(TargetAnimationState);
    };
    GameObject* layer = flightLayer_.Get();
    Image* icon = levelTypeImage_.Get();
    auto from = customer != nullptr && layer != nullptr
                    ? HudFlyingIcon::WorldToCanvas(*layer, IndicatorPosition(*customer))
                    : std::nullopt;
    auto picture = goalSprites.find(goalType);
    if (!from || icon == nullptr || picture == goalSprites.end()) {
        bump();
        return;
    }
    Handle<GameObject> layerHandle(layer);
    Handle<GameObject> target(icon->Owner());
    HudFlyingIcon::Fly(
        layer, picture->second, *from,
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
    auto give = [guest] {
        if (CustomerCharacterController* live = guest.Get()) live->ResetTimer();
    };
    GameObject* layer = flightLayer_.Get();
    GameObject* button = lollipop_.object.Get();
    auto from = layer != nullptr && button != nullptr ? HudFlyingIcon::ElementCenter(*layer, *button) : std::nullopt;
    if (!from) {
        give();
        return;
    }
    Handle<GameObject> layerHandle(layer);
    HudFlyingIcon::Fly(
        layer, lollipopSprite, *from,
        [layerHandle, guest]() -> std::optional<Vec2> {
            if (!layerHandle || !guest) return std::nullopt;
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
    const bool carrying = item != nullptr && picture != nullptr;
    if (carrying) {
        picture->image = item->ItemSprite();
        picture->preserveAspect = true;
        if (auto* rect = picture->Owner()->GetComponent<RectTransform>()) {
            Vec2 size = handItemMaxSize;
            Vec2 position;
            const ItemRenderHelper* helper = Require<ItemRenderHelper>();
            if (helper != nullptr && helper->itemHandSize.count(item->ItemId()) > 0) {
                const ItemRenderRectConfig placement = helper->GetItemHandSize(item->ItemId());
                // The authored shape, fitted into the slot.
                const Vec2 authored{placement.size[0], placement.size[1]};
                if (authored.x > 0.0f && authored.y > 0.0f) {
                    const float fit = std::min(handItemMaxSize.x / authored.x, handItemMaxSize.y / authored.y);
                    size = authored * std::min(fit, 1.0f);
                }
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

WaiterCharacterController* GamePlayView::Waiter() const {
    if (const CharacterManager* characters = Require<CharacterManager>()) {
        if (auto* waiter = dynamic_cast<WaiterCharacterController*>(characters->WaiterCharacterController())) {
            return waiter;
        }
    }
    return GetWorld().FindObjectOfType<WaiterCharacterController>();
}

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
    const bool stocked = value > 0;
    SetActive(widgets.countObject, stocked);
    SetActive(widgets.plusObject, !stocked);
    if (stocked) {
        if (Text* text = widgets.countText.Get()) text->text = std::to_string(value);
    }
}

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
    SetActive(magicWand_.countObject, true);
    SetActive(lollipop_.countObject, true);
}

void GamePlayView::ListenToStocks(bool listen) {
    if (listen == listeningToStocks_) return;
    listeningToStocks_ = listen;
    const auto wand = Currency::ChangeListener::Of(this, &GamePlayView::OnMagicWandValueChange);
    const auto candy = Currency::ChangeListener::Of(this, &GamePlayView::OnLollipopValueChange);
    if (listen) {
        if (magicWandStock_ != nullptr) magicWandStock_->RegisterOnCurrencyChangeEvent(wand);
        if (lollipopStock_ != nullptr) lollipopStock_->RegisterOnCurrencyChangeEvent(candy);
    } else {
        if (magicWandStock_ != nullptr) magicWandStock_->RemoveOnCurrencyChangeEvent(wand);
        if (lollipopStock_ != nullptr) lollipopStock_->RemoveOnCurrencyChangeEvent(candy);
    }
}

// ---- clock --------------------------------------------------------------------

void GamePlayView::StopTimer() {
    if (LevelManager* level = Require<LevelManager>()) level->StopTimer();
}

int GamePlayView::GetRemainTime() const {
    const LevelManager* level = Require<LevelManager>();
    return level != nullptr ? level->RemainTime() : 0;
}

GamePlayViewTimer* GamePlayView::ViewTimer() const { return timer_.Get(); }

}  // namespace bellhop
