#pragma once
// The patience bubble over a waiting guest. It runs green, yellow and red
// (each stage a fill of its own length in game time, see TimerAnimation),
// tells the guest every stage change, and when red runs out it breaks: the
// guest gives up at once and the gray bubble stays a few seconds more.
// Guests waiting behind the front one show it smaller and without the
// requested picture until their turn (ShowItem).
//
// Authored fields (component "Timer"):
//   timerAnimation: path to the TimerAnimation (default: this object's)
//   itemImage, roundItemImage: lists of paths to the SpriteRenderers of the
//     requested picture, plain and round style
//   roundItemRectTransforms: paths to the objects that place the round pictures
//   timer: path to the Animator that plays the stage states
//   blastParticles: path to the ParticleSystem of the break
//   smileImage: path to the Smile icon
//   popOutCurve: shape of the shrink when hiding (default linear)
//   spriteSwitchers: paths to the SpriteSwitchers of the bubble frames
// Unauthored references fall back to parts found by name (see FindDefaultParts),
// so the bubble also works nested inside a character template; a guest above
// it that names no bubble of its own is given this one.
#include <functional>
#include <string>
#include <vector>

#include "core/IPatienceTimer.h"
#include "platform/Handle.h"
#include "platform/render/AnimationCurve.h"
#include "presentation/BaseSmallPopupView.h"

namespace bellhop {

class Animator;
class GameObject;
class ParticleSystem;
class Smile;
class SpriteRenderer;
class SpriteSwitcher;
class TimerAnimation;

class Timer : public BaseSmallPopupView, public IPatienceTimer {
public:
    static constexpr const char* GreenState = "GreenTimerAnimation";
    static constexpr const char* YellowState = "YellowTimerAnimation";
    static constexpr const char* RedState = "RedTimerAnimation";
    static constexpr const char* BreakState = "BreakTimerAnimation";
    static constexpr float ShowItemSeconds = 0.2f;
    static constexpr float HideSeconds = 0.15f;
    // Size of the bubble of a guest still waiting for its turn.
    static constexpr float WaitingScale = 0.7f;
    static constexpr double BurstDelay = 1.0;

    Handle<TimerAnimation> timerAnimation;
    std::vector<Handle<SpriteRenderer>> itemImage;
    std::vector<Handle<SpriteRenderer>> roundItemImage;
    std::vector<Handle<GameObject>> roundItemRectTransforms;
    Handle<Animator> timer;
    Handle<ParticleSystem> blastParticles;
    Handle<Smile> smileImage;
    AnimationCurve popOutCurve;
    std::vector<Handle<SpriteSwitcher>> spriteSwitchers;
    std::function<void()> onAllTimerOver;
    std::function<void(TimerState)> onTimerStateChange;
    IntVector3 time;
    bool isRounded = false;
    TimerState State = TimerState::Green;

    // `sprite` is a picture key (an item id, a room type, a RenderConstant key) or an art path.
    void StartTimer(const IntVector3& time, std::function<void()> onAllOver,
                    std::function<void(TimerState)> onStateChange, const std::string& sprite, bool isRoundSprite,
                    bool canShowItem, bool showSmile, bool freezeTimer) override;
    // Green only, `seconds` long; no stage changes are told.
    void StartTimer(float seconds, std::function<void()> action);
    // Jumps to a stage (the tutorial); Green leaves the fills stopped.
    void SetTimerState(TimerState state);
    void ResetTimer() override;
    // Holds the fill until the next reset.
    void PauseTime();
    void ShowItem() override;
    void Hide() override;
    bool IsActive() const override { return BaseSmallPopupView::IsActive(); }
    using BaseSmallPopupView::Show;
    // Every round picture is centred on the rectangle and takes its size (bubble units).
    void SetImageSizeAndPosition(const Rect& rect) override;
    void ShowSmile();
    void HideSmile();
    void SetTimerSprite(bool isRound);

    // The red stage ran out and the gray bubble is showing.
    bool IsBroken() const { return broken_; }

    static void DeclareFields(Fields<Timer>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override;

private:
    // Unauthored parts by name: Item, RoundItem, the first Animator, ParticleSystem and Smile below.
    void FindDefaultParts();
    void StartGreenStage();
    void StartSecondTimer();
    void StartThirdTimer();
    void StartGrayAnimation();
    void OnRedTimerOver();
    void PlayState(const char* state);
    void ShowItemPictures(bool shown);
    void RememberRestScale();
    void SetScale(float scale);
    Routine ScaleTo(float target, float seconds, bool followPopOut, bool deactivateAtEnd);

    RoutineHandle scaling_;
    RoutineHandle breakSequence_;
    bool hiding_ = false;
    bool broken_ = false;
    bool hasSprite_ = false;
    bool itemsShown_ = false;
    float scale_ = 1.0f;
    Vec2 restScale_{1.0f, 1.0f};
    bool restScaleKnown_ = false;
};

// The art path for a bubble picture key ("Coffee", "RoomA", "Money", or a path as is),
// with the hotel's pictures of the asker's scene.
std::string BubblePicturePath(const std::string& key, const Component& asker);

}  // namespace bellhop
