/*
 * Runs a guest's patience bubble through green, yellow and red fills and, when red runs out,
 * through a break that ends in hiding. The full StartTimer sets up the look, stores the callbacks
 * and starts the green fill; the end of each colour's fill calls the method for the next stage,
 * and the last calls onAllTimerOver. The fills run on the TimerAnimation, while this class keeps
 * two routines: scaling_ for growing and shrinking, breakSequence_ for the burst. The flags
 * hiding_ and broken_ tell ShowItem, Hide and ResetTimer what is under way.
 */
#include "presentation/Timer.h"

#include <algorithm>

#include "floor/stations/ItemRenderHelper.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/PartLookup.h"
#include "presentation/Smile.h"
#include "presentation/SpriteSwitcher.h"
#include "presentation/ThoughtBubble.h"
#include "presentation/TimerAnimation.h"

namespace bellhop {
namespace {

// The fills run on the TimerAnimation, which may outlive this bubble.
template <typename F>
std::function<void()> Guarded(Timer* bubble, F step) {
    return [self = Handle<Timer>(bubble), step] {
        if (Timer* alive = self.Get()) (alive->*step)();
    };
}

void SetPictureShown(const Handle<SpriteRenderer>& picture, bool shown) {
    if (SpriteRenderer* renderer = picture.Get()) renderer->Owner()->SetActive(shown);
}

}  // namespace

std::string BubblePicturePath(const std::string& key, const Component& asker) {
    // A slash marks a finished path, so "art/icons/coin.svg" is used as it stands, while "Coffee"
    // goes through PicturePath.
    if (key.find('/') != std::string::npos) return key;
    return ThoughtBubble::PicturePath(key, asker.Require<ItemRenderHelper>());
}

void Timer::Awake() {
    FindDefaultParts();
    RememberRestScale();
}

// Fills only the parts still empty, so authored references win and repeated calls change nothing
// already found.
void Timer::FindDefaultParts() {
    GameObject* root = Owner();
    if (root == nullptr) return;
    if (!timerAnimation) timerAnimation.Reset(root->GetComponentInChildren<TimerAnimation>(true));
    if (itemImage.empty()) {
        if (auto* picture = FindPartComponent<SpriteRenderer>(root, "Item")) itemImage.emplace_back(picture);
    }
    if (roundItemImage.empty()) {
        if (auto* picture = FindPartComponent<SpriteRenderer>(root, "RoundItem")) roundItemImage.emplace_back(picture);
    }
    // Has to follow the round picture lookup, whose result it builds on.
    if (roundItemRectTransforms.empty()) {
        for (const Handle<SpriteRenderer>& picture : roundItemImage) {
            if (SpriteRenderer* renderer = picture.Get()) roundItemRectTransforms.emplace_back(renderer->Owner());
        }
    }
    if (!timer) timer.Reset(root->GetComponentInChildren<Animator>(true));
    if (!blastParticles) blastParticles.Reset(root->GetComponentInChildren<ParticleSystem>(true));
    if (!smileImage) smileImage.Reset(root->GetComponentInChildren<Smile>(true));
    if (spriteSwitchers.empty()) {
        for (SpriteSwitcher* frame : root->GetComponentsInChildren<SpriteSwitcher>(true))
            spriteSwitchers.emplace_back(frame);
    }
}

void Timer::RememberRestScale() {
    // Kept from the first call: after SetScale the transform holds rest size times a factor, and
    // reading it again would compound the two.
    if (restScaleKnown_ || Owner() == nullptr) return;
    restScale_ = Owner()->transform.localScale;
    restScaleKnown_ = true;
}

void Timer::SetScale(float scale) {
    scale_ = scale;
    Owner()->transform.localScale = restScale_ * scale;
}

void Timer::StartTimer(const IntVector3& durations, std::function<void()> onAllOver,
                       std::function<void(TimerState)> onStateChange, const std::string& sprite, bool isRoundSprite,
                       bool canShowItem, bool showSmile, bool freezeTimer) {
    if (Owner() == nullptr) return;
    FindDefaultParts();
    RememberRestScale();
    // A restart wins over a hide or a break still playing.
    StopRoutine(scaling_);
    StopRoutine(breakSequence_);
    hiding_ = false;
    broken_ = false;

    // Before ShowItemPictures, which reads isRounded to pick the plain or the round pictures.
    SetTimerSprite(isRoundSprite);
    hasSprite_ = !sprite.empty();
    if (hasSprite_) {
        const std::string path = BubblePicturePath(sprite, *this);
        for (const auto* list : {&itemImage, &roundItemImage}) {
            for (const Handle<SpriteRenderer>& picture : *list) {
                if (SpriteRenderer* renderer = picture.Get()) renderer->image = path;
            }
        }
    }
    ShowItemPictures(hasSprite_ && canShowItem);
    // Without the item the bubble waits at WaitingScale until ShowItem grows it.
    SetScale(canShowItem ? 1.0f : WaitingScale);

    onAllTimerOver = std::move(onAllOver);
    onTimerStateChange = std::move(onStateChange);
    time = durations;
    State = TimerState::Green;
    if (onTimerStateChange) onTimerStateChange(TimerState::Green);
    BaseSmallPopupView::Show();
    PlayState(GreenState);
    if (TimerAnimation* fills = timerAnimation.Get()) {
        // Clears a pause left by an earlier run. A frozen timer still starts its green fill and is
        // then paused.
        fills->ResumeTime();
        StartGreenStage();
        if (freezeTimer) fills->PauseTime();
    }
    if (showSmile) {
        ShowSmile();
    } else {
        HideSmile();
    }
}

// Green fill only: its end calls the given action directly, and the yellow, red and break stages
// don't follow.
void Timer::StartTimer(float seconds, std::function<void()> action) {
    if (Owner() == nullptr) return;
    State = TimerState::Green;
    // The fill runs on this object, so it has to be shown.
    BaseSmallPopupView::Show();
    if (TimerAnimation* fills = timerAnimation.Get()) fills->StartGreenTimer(seconds, std::move(action));
}

void Timer::StartGreenStage() {
    if (TimerAnimation* fills = timerAnimation.Get())
        fills->StartGreenTimer(time.green, Guarded(this, &Timer::StartSecondTimer));
}

void Timer::StartSecondTimer() {
    HideSmile();
    State = TimerState::Yellow;
    PlayState(YellowState);
    if (onTimerStateChange) onTimerStateChange(TimerState::Yellow);
    if (TimerAnimation* fills = timerAnimation.Get())
        fills->StartYellowTimer(time.yellow, Guarded(this, &Timer::StartThirdTimer));
}

void Timer::StartThirdTimer() {
    State = TimerState::Red;
    PlayState(RedState);
    if (onTimerStateChange) onTimerStateChange(TimerState::Red);
    if (TimerAnimation* fills = timerAnimation.Get())
        fills->StartRedTimer(time.red, Guarded(this, &Timer::OnRedTimerOver));
}

void Timer::OnRedTimerOver() {
    StartGrayAnimation();
    // Last: the guest giving up may hide or even destroy this bubble.
    std::function<void()> giveUp = onAllTimerOver;
    if (giveUp) giveUp();
}

// Two things run side by side: after BurstDelay the particles play and the item disappears, while
// the gray fill runs and then hides the bubble. broken_ tells ResetTimer that the pictures may
// need to come back.
void Timer::StartGrayAnimation() {
    broken_ = true;
    PlayState(BreakState);
    StopRoutine(breakSequence_);
    breakSequence_ = After(BurstDelay, RoutineClock::Game, [this] {
        breakSequence_ = {};
        if (ParticleSystem* burst = blastParticles.Get()) burst->Play();
        // Switched off directly rather than through ShowItemPictures, so itemsShown_ still holds
        // what ResetTimer has to restore.
        if (!itemImage.empty()) SetPictureShown(itemImage.front(), false);
        if (!roundItemImage.empty()) SetPictureShown(roundItemImage.front(), false);
    });
    Handle<Timer> self(this);
    if (TimerAnimation* fills = timerAnimation.Get()) {
        fills->GrayTimer([self] {
            if (Timer* bubble = self.Get()) bubble->Hide();
        });
    }
}

void Timer::SetTimerState(TimerState state) {
    if (onTimerStateChange) onTimerStateChange(state);
    // The fill in progress is stopped before the new stage starts its own. Yellow and red then run
    // on as usual to the end; green only sets the state, and it is ResetTimer that restarts the
    // green fill.
    if (TimerAnimation* fills = timerAnimation.Get()) fills->StopAllTimer();
    switch (state) {
        case TimerState::Yellow:
            StartSecondTimer();
            break;
        case TimerState::Red:
            StartThirdTimer();
            break;
        case TimerState::Green:
            State = TimerState::Green;
            break;
    }
}

void Timer::ResetTimer() {
    TimerAnimation* fills = timerAnimation.Get();
    if (fills) fills->StopAllTimer();
    // Otherwise a burst still pending would hide the pictures after they have been restored.
    StopRoutine(breakSequence_);
    if (broken_) {
        broken_ = false;
        ShowItemPictures(itemsShown_);
    }
    State = TimerState::Green;
    if (onTimerStateChange) onTimerStateChange(TimerState::Green);
    PlayState(GreenState);
    if (fills) {
        StartGreenStage();
        fills->ResumeTime();
    }
    HideSmile();
}

void Timer::PauseTime() {
    if (TimerAnimation* fills = timerAnimation.Get()) fills->PauseTime();
}

void Timer::ShowItem() {
    // Ignored during a hide, which would otherwise be cancelled by the growth below.
    if (!IsActive() || hiding_) return;
    StopRoutine(scaling_);
    scaling_ = StartRoutine(ScaleTo(1.0f, ShowItemSeconds, false, false));
    if (hasSprite_) ShowItemPictures(true);
}

void Timer::Hide() {
    if (!IsActive() || hiding_) return;
    HideSmile();
    StopRoutine(scaling_);
    if (!Owner()->ActiveInHierarchy()) {
        // Nothing can play under a switched-off guest: gone at once.
        BaseSmallPopupView::Hide();
        return;
    }
    hiding_ = true;
    scaling_ = StartRoutine(ScaleTo(0.0f, HideSeconds, true, true));
}

// Starts from the present factor, so it carries on from an interrupted change without a jump.
// Hiding from 1 with a curve share of 0.25 gives 1 + (0 - 1) * 0.25 = 0.75. With zero seconds the
// loop is skipped and the target is set at once.
Routine Timer::ScaleTo(float target, float seconds, bool followPopOut, bool deactivateAtEnd) {
    // Kept a frame loop: its float steps end the hide a frame before a tween would (9 frames, not 10,
    // at 60 fps for 0.15 s), and the patience fills run until the hide switches the bubble off.
    const float from = scale_;
    for (float elapsed = 0.0f; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += static_cast<float>(GetWorld().Time().deltaTime);
        // Capped at 1 so that a long last frame doesn't run past the end: 0.2 s elapsed of 0.15
        // counts as 1.
        const float t = std::min(elapsed / seconds, 1.0f);
        const float share = followPopOut ? popOutCurve.Evaluate(t) : t;
        SetScale(from + (target - from) * share);
    }
    // Lands on the exact target even if popOutCurve doesn't end at 1.
    SetScale(target);
    scaling_ = {};
    if (deactivateAtEnd) {
        // Cleared before the switch-off; left set, it would make ShowItem and Hide ignore calls
        // until the next full StartTimer.
        hiding_ = false;
        // Last step: switching off stops this routine and the fills.
        BaseSmallPopupView::Hide();
    }
}

void Timer::SetImageSizeAndPosition(const Rect& rect) {
    // Covers only the round placements; an object without a renderer is moved but not resized.
    for (const Handle<GameObject>& placement : roundItemRectTransforms) {
        GameObject* object = placement.Get();
        if (object == nullptr) continue;
        object->transform.localPosition = rect.Center();
        if (auto* picture = object->GetComponent<SpriteRenderer>()) {
            picture->size = {rect.width, rect.height};
        }
    }
}

void Timer::ShowSmile() {
    if (Smile* icon = smileImage.Get()) icon->Show();
}

void Timer::HideSmile() {
    if (Smile* icon = smileImage.Get()) icon->Hide();
}

void Timer::SetTimerSprite(bool isRound) {
    isRounded = isRound;
    for (const Handle<SpriteSwitcher>& switcher : spriteSwitchers) {
        if (SpriteSwitcher* frame = switcher.Get()) frame->SetRound(isRound);
    }
}

void Timer::ShowItemPictures(bool shown) {
    // The request is kept so that ResetTimer can repeat it after a break. At most one set shows,
    // the one matching isRounded.
    itemsShown_ = shown;
    for (const Handle<SpriteRenderer>& picture : itemImage) SetPictureShown(picture, shown && !isRounded);
    for (const Handle<SpriteRenderer>& picture : roundItemImage) SetPictureShown(picture, shown && isRounded);
}

void Timer::PlayState(const char* state) {
    if (Animator* animator = timer.Get()) animator->Play(state);
}

void Timer::DeclareFields(Fields<Timer>& fields) {
    fields.Base<BaseSmallPopupView>()
        .Ref("timerAnimation", &Timer::timerAnimation)
        .Ref("itemImage", &Timer::itemImage)
        .Ref("roundItemImage", &Timer::roundItemImage)
        .Ref("roundItemRectTransforms", &Timer::roundItemRectTransforms)
        .Ref("timer", &Timer::timer)
        .Ref("blastParticles", &Timer::blastParticles)
        .Ref("smileImage", &Timer::smileImage)
        .Value("popOutCurve", &Timer::popOutCurve)
        .Ref("spriteSwitchers", &Timer::spriteSwitchers);
}

// The same gap filling as in Awake and StartTimer, done already at load, so calls such as
// SetImageSizeAndPosition that look nothing up themselves find their parts.
void Timer::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { FindDefaultParts(); }

}  // namespace bellhop
