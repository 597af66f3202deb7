/*
 * Free functions shared by the level screens, with no state of their own. The lookups find their
 * manager through the asking component and fall back to a default without one, and the interface
 * helpers accept null. The motions are coroutines that hold handles and resolve them at each step,
 * so a label or object may vanish while one runs. CountUp gets its numbers from CountAt, and Pop
 * and Pulse both write the object's scale, so running them together on one object makes them
 * overwrite each other.
 */
#include "screens/LevelScreenParts.h"

#include <algorithm>
#include <cmath>

#include "content/ContentTypes.h"
#include "interfaces/Meta.h"
#include "levelrun/GameplayManager.h"
#include "levelrun/LevelManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bellhop::levelscreens {

const LevelConfig* CurrentLevel(const Component& asker) {
    const GameplayManager* flow = asker.Require<GameplayManager>();
    return flow != nullptr ? flow->CurrentLevel() : nullptr;
}

int CurrentLevelIndex(const Component& asker) {
    const GameplayManager* flow = asker.Require<GameplayManager>();
    return flow != nullptr ? flow->LevelIndex() : 0;
}

std::string GoalPicture(const Component& asker, LevelType type) {
    if (const LevelManager* level = asker.Require<LevelManager>()) {
        // An absent sprite and an empty path both fall through to the built-in icons.
        if (auto sprite = level->levelSpriteConfig.GetSprite(type); sprite && !sprite->empty()) return *sprite;
    }
    switch (type) {
        case LevelType::Smile:
            return "art/icons/goal_smile.svg";
        case LevelType::Like:
            return "art/icons/goal_like.svg";
        case LevelType::Room:
            return "art/icons/goal_key.svg";
        case LevelType::RoomType:
            return "art/icons/goal_room_key.svg";
        // Coin shares the return after the switch, which also answers for a value outside the
        // listed cases.
        case LevelType::Coin:
            break;
    }
    return "art/icons/coin.svg";
}

std::string ConstraintPicture(const Component& asker, ConstraintIcon type) {
    if (const LevelManager* level = asker.Require<LevelManager>()) {
        const std::string& sprite = level->levelSpriteConfig.GetConstraintSprite(type);
        if (!sprite.empty()) return sprite;
    }
    switch (type) {
        case ConstraintIcon::NoOrder:
            return "art/icons/constraint_no_missed_order.svg";
        case ConstraintIcon::NoRoom:
            return "art/icons/constraint_no_room.svg";
        case ConstraintIcon::NoTrash:
            break;
    }
    return "art/icons/constraint_no_trash.svg";
}

void OpenShop(const Component& asker, std::string_view reason) {
    if (IShop* shop = asker.Optional<IShop>()) {
        shop->OpenShop(std::string(reason));
    } else {
        Log::Debug("No shop screen yet for ", reason);
    }
}

void BringToFront(const Component& view) {
    if (GameObject* object = view.Owner()) object->SetAsLastSibling();
}

void SetActive(GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

void SetActive(const Handle<GameObject>& object, bool active) { SetActive(object.Get(), active); }

// Works in either direction: 10 to 20 at 0.25 gives 12.5, rounded to 13, and 20 to 10 gives 17.5,
// rounded to 18. The last clamp sorts its bounds because from may be the larger. The difference is
// taken in int, so it has to fit one.
int CountAt(int from, int to, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const int value = static_cast<int>(std::lround(static_cast<double>(from) + (to - from) * static_cast<double>(t)));
    return std::clamp(value, std::min(from, to), std::max(from, to));
}

// Listeners add up: binding the same action twice runs it twice per click, so callers bind once.
void OnClick(Button* button, std::function<void()> action) {
    if (button != nullptr) button->onClick.push_back(std::move(action));
}

void OnClick(GameObject* object, std::function<void()> action) {
    if (object != nullptr) OnClick(object->GetComponent<Button>(), std::move(action));
}

void SetText(Text* label, const std::string& text) {
    if (label != nullptr) label->text = text;
}

namespace {

void Write(Text* label, int value, const std::function<std::string(int)>& format) {
    if (label != nullptr) label->text = format ? format(value) : std::to_string(value);
}

void ScaleTo(GameObject* target, float scale) {
    if (target != nullptr) target->transform.localScale = {scale, scale};
}

}  // namespace

Routine CountUp(Handle<Text> label, int from, int to, double seconds, std::function<std::string(int)> format) {
    // Holding format by reference works because the parameter lives in the coroutine's frame,
    // which lasts until the tween is done.
    auto count = [label, from, to, &format](float t) { Write(label.Get(), CountAt(from, to, t), format); };
    co_await Tween(seconds, RoutineClock::Real, count);
}

Routine Pop(Handle<GameObject> target, float peak, double seconds) {
    // Up fast, settle back: a hump that peaks a third of the way in.
    auto hump = [target, peak](float t) {
        // With a peak of 1.2 the scale is 1.2 at t = 0.33, back to 1.1 at t = 0.665 and 1 at the
        // end.
        const float height = t < 0.33f ? t / 0.33f : 1.0f - (t - 0.33f) / 0.67f;
        ScaleTo(target.Get(), 1.0f + (peak - 1.0f) * height);
    };
    co_await Tween(seconds, RoutineClock::Real, hump);
    // Sets exactly 1, whatever rounding left in the last step. A routine stopped midway does not
    // get here and leaves the scale where it was.
    ScaleTo(target.Get(), 1.0f);
}

Routine Pulse(Handle<GameObject> target, float amount, double period) {
    // Written as a negation so that NaN is turned away too. A period of zero could keep the loop
    // below going without any time passing.
    if (!(period > 0.0)) co_return;
    auto breathe = [target, amount](float t) {
        // The wave is 0 at both ends and 1 in the middle, so one breath joins the next without a
        // jump. With an amount of 1.1 the scale goes 1, 1.05 at a quarter, 1.1 at half, and back.
        const double wave = 0.5 - 0.5 * std::cos(static_cast<double>(t) * 2.0 * 3.14159265358979);
        ScaleTo(target.Get(), 1.0f + (amount - 1.0f) * static_cast<float>(wave));
    };
    while (target) co_await Tween(period, RoutineClock::Real, breathe);
}

Vec2 CanvasCenter(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform yields the zero vector, which a caller cannot tell from a
    // real centre at the origin.
    return rect != nullptr ? rect->CanvasRect().Center() : Vec2{};
}

void CenterRow(const std::vector<GameObject*>& items, float spacing) {
    std::vector<RectTransform*> shown;
    for (GameObject* item : items) {
        RectTransform* rect = item != nullptr && item->ActiveSelf() ? item->GetComponent<RectTransform>() : nullptr;
        if (rect != nullptr) shown.push_back(rect);
    }
    // Hidden items take no place in the row. Three shown at spacing 80 stand at -80, 0 and 80, two
    // at -40 and 40. The empty case is split off because size() - 1 is unsigned and would wrap.
    // Only x is written, so the authored height stays.
    const float first = -0.5f * spacing * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) shown[i]->anchoredPosition.x = first + spacing * static_cast<float>(i);
}

}  // namespace bellhop::levelscreens
