#pragma once
// Drives the fills of the patience bubble, one stage at a time. Each stage
// shows its own background and fills its own picture from 0 to 1 over the
// stage's length in game time; the follow-up runs on the first frame that
// starts with the fill full. pauseTimerMultiplier 0 holds the fill where it is.
//
// Authored fields (component "TimerAnimation"):
//   greenImage, yellowImage, redImage: paths to the FillSprites of the stages
//   greenBG, yellowBG, redBG, grayBG: paths to the background objects
//   pauseTimerMultiplier: default 1
// Unauthored references fall back to the parts named GreenFill, YellowFill,
// RedFill, GreenBG, YellowBG, RedBG and GrayBG below this object.
#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class FillSprite;
class GameObject;

class TimerAnimation : public Component {
public:
    // How long the broken (gray) bubble stays before its action.
    static constexpr double GrayHoldSeconds = 3.0;

    Handle<FillSprite> greenImage;
    Handle<FillSprite> yellowImage;
    Handle<FillSprite> redImage;
    Handle<GameObject> redBG;
    Handle<GameObject> yellowBG;
    Handle<GameObject> greenBG;
    Handle<GameObject> grayBG;
    float pauseTimerMultiplier = 1.0f;

    void StartGreenTimer(float seconds, std::function<void()> action);
    void StartYellowTimer(float seconds, std::function<void()> action);
    // The red stage shows the gray background behind the red one.
    void StartRedTimer(float seconds, std::function<void()> action);
    // Only the gray background, fills cleared; the action runs GrayHoldSeconds later.
    void GrayTimer(std::function<void()> action);
    void PauseTime() { pauseTimerMultiplier = 0.0f; }
    void ResumeTime() { pauseTimerMultiplier = 1.0f; }
    void StopAllTimer();
    void ResetImages();

    bool IsRunning() const;

    static void DeclareFields(Fields<TimerAnimation>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;
    void Awake() override { FindDefaultParts(); }

private:
    void FindDefaultParts();
    enum class Stage { Green, Yellow, Red, Gray };
    void StartStage(Stage stage, FillSprite* image, float seconds, std::function<void()> action);
    void ShowBackgrounds(Stage stage);
    Routine Fill(Handle<FillSprite> image, float seconds, std::function<void()> action);

    RoutineHandle running_;
};

}  // namespace bellhop
