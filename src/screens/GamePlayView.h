#pragma once
// The screen a player sees while a level runs: the level clock, the goal
// picture with the collected and target values and a progress bar (a tick
// once the goal is reached), the level's constraint icons, the guests still
// to come, the waiter's two hands with their throw-away buttons, the magic
// wand and lollipop buttons with their counts, and the pause button.
//
// The level run, the waiter and the guests talk to it through IGamePlayView;
// it registers as that while it exists, shown or not, because the level is
// filled in before the screen first shows.
//
// Authored fields (component "GamePlayView", besides the view's own); paths are below the view:
//   leftEmptyHandObject, leftHandItemImage, leftTrashButton, and the same for right
//   handItemMaxSize: largest picture a hand slot shows ([w, h])
//   customerCount, targetValueText, archiveValueText: Texts
//   fillBar: the goal bar's filled Image
//   gamePlayViewTimer: object of the GamePlayViewTimer
//   levelTypeImage: the goal picture; goalSprites: {"Coin": picture, ...}
//   constraintBar: the strip holding noTrashIcon, noOrderIcon, noRoomIcon (Images); constraintSpacing
//   targetAnimator: object of the goal icon's Animator ("Target-Animation")
//   tickImage: object of the tick (its Animator plays "TargetTick"); tickHighlight: its glow burst
//   levelTargetArchiveSFX: sound event of the goal reached
//   flightLayer: full-screen element the flying icons go under
//   lollipopSprite, lollipopAnimationData, targetCollectAnimationData: flights (HudFlightSettings)
//   magicWandObject, magicWandButton, magicWandCountText, magicWandCountObject, magicWandFreeObject,
//   magicWandPlusObject, and the same six for lollipop
//   pauseButton
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "interfaces/Screens.h"
#include "platform/Handle.h"
#include "screens/BaseView.h"
#include "screens/HudFlyingIcon.h"

namespace bellhop {

class Animator;
class BaseItem;
class Button;
class Currency;
class GamePlayViewTimer;
class GameObject;
class Image;
class RectTransform;
class Text;
class WaiterCharacterController;

class GamePlayView : public BaseView, public IGamePlayView {
public:
    static constexpr double TargetValueSeconds = 0.8;  // game time
    static constexpr const char* TargetTickState = "TargetTick";
    static constexpr const char* TargetAnimationState = "Target-Animation";
    // The type name of the pause screen in the gameplay registry.
    static constexpr const char* PauseViewType = "PauseView";

    ~GamePlayView() override;

    // Authored (the parts are read into the handles below).
    Vec2 handItemMaxSize{72.0f, 72.0f};
    std::map<LevelType, std::string> goalSprites;
    float constraintSpacing = 52.0f;
    std::string levelTargetArchiveSFX;
    std::string lollipopSprite = "art/icons/booster_lollipop.svg";
    HudFlightSettings lollipopAnimationData{0.7f, 140.0f, 1.0f, 0.6f};
    HudFlightSettings targetCollectAnimationData{0.6f, 60.0f, 0.7f, 1.0f};

    // State.
    bool isTargetReached = false;

    // The view.
    void Init() override;
    void ShowView(std::function<void()> action = {}) override;
    void HideView() override;
    // The back key: the pause screen, unless another screen is open.
    void OnBackgroundClick() override;
    void OnPauseButton();
    // The window lost focus or went to the background: a level in play waits on the pause screen.
    void OnApplicationPause(bool paused) override;

    // IGamePlayView.
    void SetGamePlayDetail(const LevelConfig& level) override;
    void SetCustomerCount(int count) override;
    void SetTimerText(const std::string& text) override;
    void SetTimerFill(float fillAmount, Color color) override;
    // Counts the collected value and fills the bar over 0.8 s; a first fill of 1 shows the tick.
    void SetTargetValues(float fillAmount, int archiveValue) override;
    void SpawnTargetCollectedFeedback(CustomerCharacterController* customer, LevelType goalType) override;
    void GenerateAndGiveLollipop(CustomerCharacterController* customer) override;
    void SetLeftHandItem(BaseItem* item) override;
    void SetRightHandItem(BaseItem* item) override;

    // The goal presentation brings the icons in.
    void ActivateTarget();
    void ActivateNoTrash();
    void ActivateNoOrder();
    void ActivateNoRoom();
    void DeActiveTargetAndConstraint();
    RectTransform* GetTargetImageTransform() const;
    RectTransform* GetNoTrashTransform() const;
    RectTransform* GetNoOrderTransform() const;
    RectTransform* GetNoRoomTransform() const;

    void ShowTargetReachedTickMark();

    // The throw-away buttons.
    void ClearLeftHandItem();
    void ClearRightHandItem();

    // The booster buttons.
    void OnCandyBooster();
    void OnMagicStickBooster();
    void OnMagicWandValueChange(int value);
    void OnLollipopValueChange(int value);
    void SetMagicWandFree();
    void SetLollipopFree();
    void ResetBoosterCountAndFree();

    // The level clock (kept by the level run).
    void StopTimer();
    int GetRemainTime() const;
    GamePlayViewTimer* ViewTimer() const;

    // What is on screen, for the level run's checks and for tests.
    float ShownFill() const { return shownFill_; }
    int ShownArchiveValue() const { return shownArchive_; }
    int FlightsInAir() const;

    static void DeclareFields(Fields<GamePlayView>& fields);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Hand {
        Handle<GameObject> emptyObject;
        Handle<Image> itemImage;
        Handle<GameObject> trashObject;  // shown only with something to throw away
    };
    struct BoosterWidgets {
        Handle<GameObject> object;
        Handle<Text> countText;
        Handle<GameObject> countObject;
        Handle<GameObject> freeObject;
        Handle<GameObject> plusObject;
    };

    void Bind();
    void Register();
    void Unregister();
    void SetHandItem(Hand& hand, BaseItem* item);
    void ShowTarget(Image* icon, bool opaque);
    void LayoutConstraints();
    void ApplyTargetValues(float fill, int archive);
    Routine CountTargetValues(float fromFill, float toFill, int fromValue, int toValue);
    Routine TickHighlight();
    void OnTargetValuesDone(float fillAmount);
    void OnBoosterValueChange(BoosterWidgets& widgets, int value);
    void SetBoosterFree(BoosterWidgets& widgets);
    void ListenToStocks(bool listen);
    void LandAllFlights();
    WaiterCharacterController* Waiter() const;
    // Fallback road while no screen wiring shows the HUD: play start shows it, the map hides it.
    void OnLevelStart(int levelIndex);
    void OnMapLoad(int levelIndex);

    bool bound_ = false;
    bool registered_ = false;
    ServiceRegistration registration_;
    bool listeningToStocks_ = false;
    bool pausedByHud_ = false;
    Hand left_;
    Hand right_;
    Handle<Text> customerCount_;
    Handle<Text> targetValueText_;
    Handle<Text> archiveValueText_;
    Handle<Image> fillBar_;
    Handle<GamePlayViewTimer> timer_;
    Handle<Button> magicWandButton_;
    Handle<Button> lollipopButton_;
    Handle<Button> pauseButton_;
    Handle<Image> levelTypeImage_;
    Handle<GameObject> constraintBar_;
    Handle<Image> noTrashIcon_;
    Handle<Image> noOrderIcon_;
    Handle<Image> noRoomIcon_;
    Handle<Animator> targetAnimator_;
    Handle<GameObject> tickImage_;
    Handle<GameObject> tickHighlight_;
    Handle<GameObject> flightLayer_;
    BoosterWidgets magicWand_;
    BoosterWidgets lollipop_;
    Currency* magicWandStock_ = nullptr;
    Currency* lollipopStock_ = nullptr;
    LevelType levelType_ = LevelType::Coin;
    float shownFill_ = 0.0f;
    float targetFill_ = 0.0f;
    int targetArchive_ = 0;
    int shownArchive_ = 0;
    RoutineHandle countRoutine_;
    RoutineHandle tickRoutine_;
};

}  // namespace bellhop
