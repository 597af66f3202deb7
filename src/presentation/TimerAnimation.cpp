/*
 * Runs one patience stage at a time: each start stops whatever is running, clears the fills,
 * switches the backgrounds and launches a frame loop that ends in the caller's action. The loop
 * and the gray hold share one routine handle, so a new start replaces the old one and the replaced
 * action is dropped. Nothing here moves on to the next stage by itself; that is left to the action
 * passed in.
 */
#include "presentation/TimerAnimation.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "presentation/FillSprite.h"
#include "presentation/PartLookup.h"

namespace bellhop {
namespace {
void SetShown(const Handle<GameObject>& object, bool shown) {
    if (GameObject* target = object.Get()) target->SetActive(shown);
}
}  // namespace

void TimerAnimation::StartGreenTimer(float seconds, std::function<void()> action) {
    StartStage(Stage::Green, greenImage.Get(), seconds, std::move(action));
}

void TimerAnimation::StartYellowTimer(float seconds, std::function<void()> action) {
    StartStage(Stage::Yellow, yellowImage.Get(), seconds, std::move(action));
}

void TimerAnimation::StartRedTimer(float seconds, std::function<void()> action) {
    StartStage(Stage::Red, redImage.Get(), seconds, std::move(action));
}

// The hold is a plain delay on the game clock, so pauseTimerMultiplier does not stretch it.
void TimerAnimation::GrayTimer(std::function<void()> action) {
    StopAllTimer();
    // The emptied ring would hide the cracks of the broken one.
    ResetImages();
    ShowBackgrounds(Stage::Gray);
    running_ = After(GrayHoldSeconds, RoutineClock::Game, [this, action = std::move(action)] {
        // Cleared first, so an action that starts a stage does not stop the callback it is running
        // in.
        running_ = {};
        if (action) action();
    });
}

void TimerAnimation::StopAllTimer() { StopRoutine(running_); }

void TimerAnimation::ResetImages() {
    for (const Handle<FillSprite>* image : {&greenImage, &yellowImage, &redImage}) {
        if (FillSprite* fill = image->Get()) fill->fillAmount = 0.0f;
    }
}

// The owner is checked before the world is asked for its routines.
bool TimerAnimation::IsRunning() const { return Owner() != nullptr && GetWorld().Routines().IsRunning(running_); }

void TimerAnimation::StartStage(Stage stage, FillSprite* image, float seconds, std::function<void()> action) {
    StopAllTimer();
    ResetImages();
    ShowBackgrounds(stage);
    running_ = StartRoutine(Fill(Handle<FillSprite>(image), seconds, std::move(action)));
}

void TimerAnimation::ShowBackgrounds(Stage stage) {
    SetShown(greenBG, stage == Stage::Green);
    SetShown(yellowBG, stage == Stage::Yellow);
    SetShown(redBG, stage == Stage::Red);
    SetShown(grayBG, stage == Stage::Red || stage == Stage::Gray);
}

Routine TimerAnimation::Fill(Handle<FillSprite> image, float seconds, std::function<void()> action) {
    // Kept a frame loop: patience adds float fractions of the stage at a rate the freeze booster
    // changes mid-stage, and guests give up on the frame after it is full; a tween would move that frame.
    float fill = 0.0f;
    while (true) {
        co_await NextFrame();
        if (fill >= 1.0f) break;
        const float step = static_cast<float>(GetWorld().Time().deltaTime) * pauseTimerMultiplier;
        // A 2 second stage with 0.5 second frames goes 0.25, 0.5, 0.75, 1, and the action runs on
        // the fifth frame. A length of zero or less is full after one frame, even at multiplier 0.
        fill = seconds > 0.0f ? fill + step / seconds : 1.0f;
        // A missing picture skips only the drawing; the stage still runs its full length.
        if (FillSprite* picture = image.Get()) picture->fillAmount = fill;
    }
    // Forgotten before the action, because StartStage would otherwise stop this same coroutine
    // while it is still executing.
    running_ = {};
    // Last step: the action may start the next stage or destroy the bubble.
    if (action) action();
}

void TimerAnimation::DeclareFields(Fields<TimerAnimation>& fields) {
    fields.Base<Component>()
        .Ref("greenImage", &TimerAnimation::greenImage)
        .Ref("yellowImage", &TimerAnimation::yellowImage)
        .Ref("redImage", &TimerAnimation::redImage)
        .Ref("redBG", &TimerAnimation::redBG)
        .Ref("yellowBG", &TimerAnimation::yellowBG)
        .Ref("greenBG", &TimerAnimation::greenBG)
        .Ref("grayBG", &TimerAnimation::grayBG)
        .Value("pauseTimerMultiplier", &TimerAnimation::pauseTimerMultiplier);
}

void TimerAnimation::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { FindDefaultParts(); }

// Runs after the fields load and again on Awake. Slots that already hold something are left alone,
// so authored references win and the second pass only fills gaps.
void TimerAnimation::FindDefaultParts() {
    const GameObject* root = Owner();
    if (root == nullptr) return;
    for (auto [name, slot] : {std::pair{"GreenFill", &greenImage}, std::pair{"YellowFill", &yellowImage},
                              std::pair{"RedFill", &redImage}}) {
        if (!*slot) slot->Reset(FindPartComponent<FillSprite>(root, name));
    }
    for (auto [name, slot] : {std::pair{"GreenBG", &greenBG}, std::pair{"YellowBG", &yellowBG},
                              std::pair{"RedBG", &redBG}, std::pair{"GrayBG", &grayBG}}) {
        if (!*slot) slot->Reset(FindPart(root, name));
    }
}

}  // namespace bellhop
