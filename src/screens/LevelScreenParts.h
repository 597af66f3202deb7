#pragma once
// What the level screens share: the level being framed, its goal and
// constraint pictures, counting a number up on a label, and small motions
// (a pop, a gentle pulse) that play on real time so they run while paused.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace bellhop {

class Button;
class Component;
class GameObject;
class Image;
class Text;
struct LevelConfig;
enum class ConstraintIcon;
enum class LevelType;

namespace levelscreens {

// The level the asker's flow is on (the one to play or being played); nullptr past the last.
const LevelConfig* CurrentLevel(const Component& asker);
// The hotel's level index (0 without a flow).
int CurrentLevelIndex(const Component& asker);

// The goal's picture: the level manager's authored one, else the game's own icon.
std::string GoalPicture(const Component& asker, LevelType type);
std::string ConstraintPicture(const Component& asker, ConstraintIcon type);

// The shop for `reason`, when the game has one.
void OpenShop(const Component& asker, std::string_view reason);

// A popup opened over the HUD and the other screens draws above them.
void BringToFront(const Component& view);
// The registry's view of that type raised and shown (out-of-lives popup...).
template <typename V, typename Registry>
void ShowOnTop(Registry* registry) {
    if (registry == nullptr) return;
    if (V* view = registry->template GetView<V>()) {
        BringToFront(*view);
        view->ShowView();
    }
}

// Null-safe switches.
void SetActive(GameObject* object, bool active);
void SetActive(const Handle<GameObject>& object, bool active);
// Adds `action` to the click listeners of the button (of the object); nothing without one.
void OnClick(Button* button, std::function<void()> action);
void OnClick(GameObject* object, std::function<void()> action);
// Sets the label's text when there is a label.
void SetText(Text* label, const std::string& text);

// The count `progress` (0..1) of the way from `from` to `to`: rounded to the
// nearest integer and kept between the two.
int CountAt(int from, int to, float progress);

// Counts `label` from `from` to `to` over `seconds` of real time; `format`
// turns the number into text (plain digits when empty).
Routine CountUp(Handle<Text> label, int from, int to, double seconds, std::function<std::string(int)> format = {});

// Scales `target` up to `peak` and back over `seconds` (real time).
Routine Pop(Handle<GameObject> target, float peak, double seconds);
// Breathes `target` between 1 and `amount` forever (real time), until stopped.
Routine Pulse(Handle<GameObject> target, float amount, double period);

// The centre of an interface element in canvas units (scales included).
Vec2 CanvasCenter(const GameObject& object);

// Lines up the active ones of `items` side by side, `spacing` apart, centred on x = 0.
void CenterRow(const std::vector<GameObject*>& items, float spacing);

}  // namespace levelscreens
}  // namespace bellhop
