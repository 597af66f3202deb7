/*
 * Presents the goal of the current level before play and hands its icons over to the HUD. ShowView
 * fills the box from the level and starts Present, a routine that slides the box and the manager
 * in, sends each picture flying to its place in the HUD, fades the box and hides the view. Each
 * HUD icon is switched on when its flight arrives, or at once when no flight is possible. The
 * presenting_ flag is what lets OnDisable tell a showing cut short from a finished one, and the
 * places recorded by Bind are where each slide starts or ends.
 */
#include "screens/GoalInfoView.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/GoalWording.h"
#include "content/LevelConfig.h"
#include "interfaces/Presentation.h"
#include "levelrun/GameplayManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GamePlayView.h"
#include "screens/GameplayUiManager.h"

namespace bellhop {
namespace {

// With box and manager present, a level without constraints takes about 3.1 s: 0.4 + 0.1 + 0.35 +
// 1.0 up to the first flight, 0.2 after it, then 0.5 + 0.25 + 0.3. No-trash and no-order add 0.2 s
// each; no-room adds nothing.
constexpr double BoxSlideSeconds = 0.4;
constexpr double GirlDelaySeconds = 0.1;
constexpr double GirlSlideInSeconds = 0.35;
constexpr double GoalHoldSeconds = 1.0;
constexpr double BetweenFlightsSeconds = 0.2;
constexpr double BeforeFadeSeconds = 0.5;
constexpr double GirlSlideOutSeconds = 0.25;
constexpr double FadeSeconds = 0.3;
// Multiplies the authored y, so it depends on that being above zero: a box authored at y 20 starts
// at -1200, one at y 0 would not move vertically.
constexpr float BoxStartFactor = -60.0f;  // the box rises from far below its place
// Multiplies the authored x and so keeps her side: x 300 starts at 3600, x -300 at -3600.
constexpr float GirlStartFactor = 12.0f;  // the manager comes from far off her side

void SetShown(const Handle<Image>& picture, bool shown) {
    if (Image* live = picture.Get()) live->Owner()->SetActive(shown);
}

}  // namespace

std::string GoalInfoView::GoalPrefix(LevelType type) { return std::string(GoalWording(type)) + " : "; }

std::string GoalInfoView::LevelText(LevelType type, int targetValue) {
    return std::string(GoalPrefix(type)) + "<color=" + ValueColor + ">" + std::to_string(targetValue) + "</color>";
}

void GoalInfoView::DeclareFields(Fields<GoalInfoView>& fields) {
    fields.Base<BaseView>()
        .Path("targetImage", &GoalInfoView::targetImage_)
        .Path("targetText", &GoalInfoView::targetText_)
        .Path("targetValueText", &GoalInfoView::targetValueText_)
        .Path("noTrash", &GoalInfoView::noTrash_)
        .Path("noRoom", &GoalInfoView::noRoom_)
        .Path("noOrder", &GoalInfoView::noOrder_)
        .Path("designObject", &GoalInfoView::designObject_)
        .Path("infoBox", &GoalInfoView::infoBox_)
        .Path("girlImage", &GoalInfoView::girlImage_)
        .PathOrSelf("cg", &GoalInfoView::cgObject_)
        .Describe("what fades in and out")
        .Path("flightLayer", &GoalInfoView::flightLayer_)
        .Value("constraintSpacing", &GoalInfoView::constraintSpacing)
        .Value("boxCurve", &GoalInfoView::boxCurve)
        .Value("ladyCurve", &GoalInfoView::ladyCurve)
        .Value("goalAnimationObject", &GoalInfoView::goalAnimationObject)
        .Value("goalSprites", &GoalInfoView::goalSprites);
}

// Must run before the first slide, since it records the authored places. The guard keeps a later
// call from recording a place in the middle of a slide.
void GoalInfoView::Bind() {
    if (bound_) return;
    bound_ = true;
    if (GameObject* group = cgObject_.Get()) {
        CanvasGroup* canvasGroup = group->GetComponent<CanvasGroup>();
        // The fade works on a CanvasGroup, so one is added when the object has none.
        cg_.Reset(canvasGroup != nullptr ? canvasGroup : group->AddComponent<CanvasGroup>());
    }
    if (RectTransform* box = infoBox_.Get()) boxPosition_ = box->anchoredPosition;
    if (RectTransform* girl = girlImage_.Get()) girlPosition_ = girl->anchoredPosition;
}

void GoalInfoView::Awake() {
    BaseView::Awake();
    Bind();
}

// The registry is asked first, then the service the HUD registers itself as. The result is null
// when neither leads to a GamePlayView, and callers must check it.
GamePlayView* GoalInfoView::Hud() const {
    if (const GameplayUiManager* registry = Require<GameplayUiManager>()) {
        if (GamePlayView* hud = registry->GetView<GamePlayView>()) return hud;
    }
    return dynamic_cast<GamePlayView*>(Require<IGamePlayView>());
}

const LevelConfig* GoalInfoView::Level() const {
    const GameplayManager* flow = Require<GameplayManager>();
    return flow != nullptr ? flow->CurrentLevel() : nullptr;
}

void GoalInfoView::ShowView(std::function<void()> action) {
    Bind();
    // Read before the base call, which can change both answers. A second ShowView during a showing
    // then leaves the running presentation alone.
    const bool wasHidden = CanShow() && !IsAnimationInProgress();
    BaseView::ShowView(std::move(action));
    if (!wasHidden || !Owner()->ActiveInHierarchy()) return;
    // FlyIn switched these off during the last showing. SetDetail hides the unused constraints
    // again but never touches the goal picture's visibility, so this is what brings that one back.
    for (const Handle<Image>& picture : {targetImage_, noTrash_, noRoom_, noOrder_}) SetShown(picture, true);
    SetDetail();
    // Two presentations at once would both move the same box.
    StopRoutine(presentation_);
    presentation_ = StartRoutine(Present());
}

void GoalInfoView::SetDetail() {
    Bind();
    const LevelConfig* level = Level();
    if (level == nullptr) return;
    SetLevelText(level->targetValue);
    if (Image* picture = targetImage_.Get()) {
        auto sprite = goalSprites.find(level->levelType);
        // A goal type without an entry keeps the picture already there.
        if (sprite != goalSprites.end()) picture->image = sprite->second;
    }
    if (GameObject* design = designObject_.Get()) design->SetActive(level->noTrash || level->noOrder || level->noRoom);
    SetShown(noTrash_, level->noTrash);
    SetShown(noRoom_, level->noRoom);
    SetShown(noOrder_, level->noOrder);
    // Comes last because the layout counts the pictures that are active.
    LayoutConstraints();
}

// Centres the visible icons around x 0 and leaves y alone. With a spacing of 50, three icons stand
// at -50, 0 and 50, two at -25 and 25, and a single one at 0.
void GoalInfoView::LayoutConstraints() {
    std::vector<RectTransform*> shown;
    for (const Handle<Image>& picture : {noTrash_, noRoom_, noOrder_}) {
        if (picture && picture->Owner()->ActiveSelf()) {
            if (auto* rect = picture->Owner()->GetComponent<RectTransform>()) shown.push_back(rect);
        }
    }
    // size() is unsigned, so 0 - 1 would wrap to a huge number; an empty row counts as 0 gaps.
    const float first = -0.5f * constraintSpacing * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->anchoredPosition.x = first + constraintSpacing * static_cast<float>(i);
    }
}

void GoalInfoView::SetLevelText(int targetValue) {
    Bind();
    const LevelConfig* level = Level();
    const LevelType type = level != nullptr ? level->levelType : LevelType::Coin;
    // Keeps the whole line with its colour tag, while the labels below get the words and the
    // number separately.
    levelText_ = LevelText(type, targetValue);
    // Our text has no colour tags: the words and the green number are two labels.
    if (Text* text = targetText_.Get()) text->text = std::string(GoalWording(type));
    if (Text* value = targetValueText_.Get()) {
        value->text = std::to_string(targetValue);
        if (auto green = Color::FromHex(ValueColor)) value->color = *green;
    }
}

void GoalInfoView::SpawnAnimationObject(std::function<void()> action, GameObject* from, GameObject* to,
                                        const std::string& picture) {
    GameObject* layer = flightLayer_.Get();
    auto start = layer != nullptr && from != nullptr ? HudFlyingIcon::ElementCenter(*layer, *from) : std::nullopt;
    // Without a layer, a measurable start or a target there is no flight, but the action still
    // runs, so the HUD icon it switches on is not lost.
    if (!start || to == nullptr) {
        if (action) action();
        return;
    }
    // The target is passed as a function that measures it when called, possibly after this method
    // has returned. Handles let it answer nullopt once the layer or the target is gone.
    Handle<GameObject> layerHandle(layer);
    Handle<GameObject> target(to);
    HudFlyingIcon::Fly(
        layer, picture, *start,
        [layerHandle, target]() -> std::optional<Vec2> {
            if (!layerHandle || !target) return std::nullopt;
            return HudFlyingIcon::ElementCenter(*layerHandle, *target);
        },
        goalAnimationObject, std::move(action));
}

std::string GoalInfoView::FlyingTarget(LevelType type) const {
    const IEffects* effects = Require<IEffects>();
    return effects != nullptr ? effects->GetTargetAnimationObject(type) : std::string();
}

std::string GoalInfoView::FlyingConstraint(ConstraintIcon type) const {
    const IEffects* effects = Require<IEffects>();
    return effects != nullptr ? effects->GetConstraintAnimationObject(type) : std::string();
}

// Returns whether there was a visible picture to send, which Present uses to skip the pause for
// constraints the level lacks. A picture with no HUD icon to fly to still counts: its activation
// simply runs at once.
bool GoalInfoView::FlyIn(Image* picture, RectTransform* hudIcon, void (GamePlayView::*activate)(),
                         const std::string& flying) {
    if (picture == nullptr || !picture->Owner()->ActiveSelf()) return false;
    Handle<GamePlayView> hud(Hud());
    auto arrive = [hud, activate] {
        if (GamePlayView* live = hud.Get()) (live->*activate)();
    };
    // Without a flying picture of its own the box's picture flies.
    SpawnAnimationObject(arrive, picture->Owner(), hudIcon != nullptr ? hudIcon->Owner() : nullptr,
                         flying.empty() ? picture->image : flying);
    // Only after the call above, which measures the picture's place for the start of the flight.
    picture->Owner()->SetActive(false);
    return true;
}

// A missing rect ends the slide at once, without taking its time. The curve is held by reference
// while the routine is suspended, so it must outlive the slide; the callers pass members of the
// view.
Routine GoalInfoView::Slide(RectTransform* rect, Vec2 from, Vec2 to, double seconds, const AnimationCurve& curve,
                            bool clamp) {
    if (rect == nullptr) co_return;
    auto place = [moving = Handle<RectTransform>(rect), from, to, clamp](float eased) {
        // Cuts off a curve that overshoots: 1.1 becomes 1 for the manager, while the box passes
        // its curve value on unchanged.
        if (clamp) eased = std::clamp(eased, 0.0f, 1.0f);
        if (RectTransform* live = moving.Get()) live->anchoredPosition = Vec2::Lerp(from, to, eased);
    };
    co_await Tween(seconds, RoutineClock::Game, curve, place);
}

Routine GoalInfoView::Present() {
    presenting_ = true;
    RectTransform* box = infoBox_.Get();
    RectTransform* girl = girlImage_.Get();
    const Vec2 girlAway{GirlStartFactor * girlPosition_.x, 0.0f};

    // 1. The box rises, then the manager comes in beside it.
    if (CanvasGroup* group = cg_.Get()) group->alpha = 1.0f;
    if (girl != nullptr) girl->Owner()->SetActive(false);
    co_await Slide(box, Vec2{0.0f, BoxStartFactor * boxPosition_.y}, boxPosition_, BoxSlideSeconds, boxCurve, false);
    // She is moved away while still inactive, so she does not appear at her final place for a
    // moment.
    if (girl != nullptr) girl->anchoredPosition = girlAway;
    co_await Seconds(GirlDelaySeconds);
    if (girl != nullptr) girl->Owner()->SetActive(true);
    co_await Slide(girl, girlAway, girlPosition_, GirlSlideInSeconds, ladyCurve, true);

    // 2.
    co_await Seconds(GoalHoldSeconds);

    // 3-6. Goal, then each constraint the level has, into the HUD.
    GamePlayView* hud = Hud();
    const LevelConfig* level = Level();
    // The pause after the goal is taken whether or not its picture flew, unlike the pauses after
    // the constraints.
    FlyIn(targetImage_.Get(), hud != nullptr ? hud->GetTargetImageTransform() : nullptr, &GamePlayView::ActivateTarget,
          FlyingTarget(level != nullptr ? level->levelType : LevelType::Coin));
    co_await Seconds(BetweenFlightsSeconds);
    // Fetched again after every pause, because the HUD may have gone in the meantime.
    hud = Hud();
    if (FlyIn(noTrash_.Get(), hud != nullptr ? hud->GetNoTrashTransform() : nullptr, &GamePlayView::ActivateNoTrash,
              FlyingConstraint(ConstraintIcon::NoTrash))) {
        co_await Seconds(BetweenFlightsSeconds);
    }
    hud = Hud();
    if (FlyIn(noOrder_.Get(), hud != nullptr ? hud->GetNoOrderTransform() : nullptr, &GamePlayView::ActivateNoOrder,
              FlyingConstraint(ConstraintIcon::NoOrder))) {
        co_await Seconds(BetweenFlightsSeconds);
    }
    hud = Hud();
    // Needs no pause of its own, as the wait before the fade follows directly.
    FlyIn(noRoom_.Get(), hud != nullptr ? hud->GetNoRoomTransform() : nullptr, &GamePlayView::ActivateNoRoom,
          FlyingConstraint(ConstraintIcon::NoRoom));

    // 7.
    co_await Seconds(BeforeFadeSeconds);

    // 8. The manager leaves, the box fades.
    co_await Slide(girl, girlPosition_, girlAway, GirlSlideOutSeconds, ladyCurve, true);
    if (girl != nullptr) {
        girl->Owner()->SetActive(false);
        girl->anchoredPosition = girlPosition_;
    }
    auto fade = [this](float t) {
        if (CanvasGroup* group = cg_.Get()) group->alpha = 1.0f - t;
    };
    co_await Tween(FadeSeconds, RoutineClock::Game, fade);

    // 9.
    presenting_ = false;
    // The flag and the handle are cleared before HideView. Otherwise an OnDisable that follows
    // from hiding would take this for a showing cut short and switch on all the HUD icons again.
    presentation_ = {};
    HideView();
}

void GoalInfoView::OnDisable() {
    // Cut short (hidden, or the scene went): the HUD still gets its icons,
    // and the next showing starts from the authored places.
    if (presenting_) {
        presenting_ = false;
        presentation_ = {};
        // Icons that already arrived are switched on a second time here, so the HUD's Activate
        // methods must bear being repeated.
        ActivateAllOnHud();
    }
    // Done on every disable, finished or not. The box's alpha is not reset here; Present sets it
    // back to 1 when it starts.
    if (RectTransform* box = infoBox_.Get()) box->anchoredPosition = boxPosition_;
    if (RectTransform* girl = girlImage_.Get()) girl->anchoredPosition = girlPosition_;
}

// Goes by the level's rules and not by the box's pictures, because those are already off once they
// have flown. With no level, not even the goal icon is switched on.
void GoalInfoView::ActivateAllOnHud() {
    GamePlayView* hud = Hud();
    const LevelConfig* level = Level();
    if (hud == nullptr || level == nullptr) return;
    hud->ActivateTarget();
    if (level->noTrash) hud->ActivateNoTrash();
    if (level->noOrder) hud->ActivateNoOrder();
    if (level->noRoom) hud->ActivateNoRoom();
}

}  // namespace bellhop
