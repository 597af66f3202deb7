/*
 * Moves a pooled picture along a bowed path between two canvas points and runs a callback on
 * arrival. Fly takes an icon from the pool and Launch sets up its state; Update then advances the
 * progress, asks the target source for a fresh point and places the icon until Finish lands and
 * recycles it. Finish, OnDisable and a relaunch all end a flight through Land, and flying_ guards
 * each of them so that one flight arrives once.
 */
#include "screens/HudFlyingIcon.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/ObjectPool.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {

Canvas* CanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // The outermost canvas draws the tree.
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        // No break on a hit: a canvas found further up overwrites the nearer one.
        if (Canvas* canvas = at->GetComponent<Canvas>()) found = canvas;
    }
    return found;
}

// Slow at both ends and fastest in the middle: 0.25 gives about 0.156, 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

void HudFlightSettings::DeclareFields(Fields<HudFlightSettings>& fields) {
    fields.Value("seconds", &HudFlightSettings::seconds)
        .Describe("flight time")
        .Value("arcHeight", &HudFlightSettings::arcHeight)
        .Describe("canvas units the path bows (to its upper side) at its middle")
        .Value("startScale", &HudFlightSettings::startScale)
        .Value("endScale", &HudFlightSettings::endScale)
        .Value("size", &HudFlightSettings::size)
        .Describe("picture size at scale 1")
        .Value("realTime", &HudFlightSettings::realTime)
        .Describe("unscaled time (over a paused game)");
}

std::optional<Vec2> HudFlyingIcon::WorldToCanvas(const GameObject& layer, Vec2 worldPosition) {
    Canvas* canvas = CanvasOf(layer);
    Camera* camera = Camera::Main();
    if (canvas == nullptr || camera == nullptr) return std::nullopt;
    return canvas->ScreenToCanvas(camera->WorldToScreen(worldPosition));
}

std::optional<Vec2> HudFlyingIcon::ElementCenter(const GameObject& layer, const GameObject& element) {
    Canvas* canvas = CanvasOf(layer);
    const RectTransform* rect = element.GetComponent<RectTransform>();
    if (canvas == nullptr || rect == nullptr) return std::nullopt;
    // Through the screen, so two canvases of different scale still meet.
    return canvas->ScreenToCanvas(rect->ScreenRect().Center());
}

HudFlyingIcon* HudFlyingIcon::Fly(GameObject* layer, const std::string& picture, Vec2 from, PointSource to,
                                  const HudFlightSettings& settings, std::function<void()> onArrive) {
    HudFlyingIcon* icon = nullptr;
    if (layer != nullptr && layer->ActiveInHierarchy()) {
        GameObject* spawned = ObjectPool::In(layer->GetWorld()).Spawn(TemplatePath, layer);
        icon = spawned != nullptr ? spawned->GetComponent<HudFlyingIcon>() : nullptr;
        // A spawned object without the component could not fly or recycle itself, so it goes
        // straight back.
        if (spawned != nullptr && icon == nullptr) ObjectPool::Recycle(spawned);
    }
    if (icon == nullptr) {
        if (onArrive) onArrive();
        return nullptr;
    }
    icon->Owner()->SetAsLastSibling();
    icon->Launch(picture, from, std::move(to), settings, std::move(onArrive));
    return icon;
}

void HudFlyingIcon::Launch(const std::string& picture, Vec2 from, PointSource to, const HudFlightSettings& settings,
                           std::function<void()> onArrive) {
    // Lands a flight still under way first, so its callback runs before its state is overwritten.
    if (flying_) Land();
    settings_ = settings;
    from_ = from;
    to_ = std::move(to);
    // Stands in until the source yields a point; if it never does, the icon bows upward and
    // returns to its start.
    lastTarget_ = from;
    if (to_) {
        if (auto target = to_()) lastTarget_ = *target;
    }
    onArrive_ = std::move(onArrive);
    progress_ = 0.0f;
    flying_ = true;
    if (Image* image = Owner()->GetComponent<Image>()) {
        image->image = picture;
        image->color = Color::White();
    }
    if (RectTransform* rect = Owner()->GetComponent<RectTransform>()) {
        // Anchored to the parent's bottom left corner with a centred pivot, as Place needs to
        // position the icon by its centre.
        rect->anchorMin = rect->anchorMax = Vec2{0.0f, 0.0f};
        rect->pivot = Vec2{0.5f, 0.5f};
        rect->sizeDelta = settings_.size;
    }
    Place(from_, settings_.startScale);
}

void HudFlyingIcon::Update() {
    if (!flying_) {
        // Landed while switched off: back to the pool before it shows again.
        ObjectPool::Recycle(Owner());
        return;
    }
    const double delta = settings_.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // A duration of zero or less completes at once instead of dividing by zero. With 0.6 seconds,
    // a frame of 0.03 adds 0.05.
    progress_ =
        settings_.seconds > 0.0f ? std::min(1.0f, progress_ + static_cast<float>(delta) / settings_.seconds) : 1.0f;
    if (to_) {
        // Once the target is gone, the last known point stays the destination.
        if (auto target = to_()) lastTarget_ = *target;
    }
    const float eased = EaseInOut(progress_);
    Vec2 point = Vec2::Lerp(from_, lastTarget_, eased);
    // The path bows sideways to its direction, toward the upper side, so a
    // flight down from the top of the screen stays on it.
    const Vec2 along = (lastTarget_ - from_).Normalized();
    // The direction turned a quarter left: (-1, 0) gives (0, -1), which the next line flips to (0,
    // 1). A straight vertical flight has no upper side and bows sideways.
    Vec2 side = along == Vec2{} ? Vec2{0.0f, 1.0f} : Vec2{-along.y, along.x};
    if (side.y < 0.0f) side = -side;
    // The factor is 0 at both ends and 1 halfway, so a height of 80 adds 60 units at progress 0.25
    // and 80 at 0.5.
    point += side * (settings_.arcHeight * 4.0f * progress_ * (1.0f - progress_));
    Place(point, settings_.startScale + (settings_.endScale - settings_.startScale) * eased);
    if (progress_ >= 1.0f) Finish();
}

void HudFlyingIcon::Finish() {
    if (!flying_) return;
    Land();
    ObjectPool::Recycle(Owner());
}

void HudFlyingIcon::OnDisable() {
    // No recycling while the tree is being switched off; Update does it later.
    if (flying_) Land();
}

void HudFlyingIcon::Land() {
    // Cleared before the callback runs, so a Finish or disable it causes finds no flight left to
    // land.
    flying_ = false;
    progress_ = 1.0f;
    to_ = nullptr;
    // After OnDisable the icon stays in the layer until its next Update, so it is made invisible;
    // Launch restores white.
    if (Image* image = Owner()->GetComponent<Image>()) image->color = Color::Clear();
    std::function<void()> arrive = std::move(onArrive_);
    onArrive_ = nullptr;
    if (arrive) arrive();
}

void HudFlyingIcon::Place(Vec2 canvasPoint, float scale) {
    RectTransform* rect = Owner()->GetComponent<RectTransform>();
    const GameObject* parent = Owner()->Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return;
    // Converts from canvas to parent coordinates: point (300, 200) in a parent whose corner is at
    // (100, 50) becomes (200, 150).
    const Vec2 origin = parentRect != nullptr ? parentRect->CanvasRect().Min() : Vec2{};
    rect->anchoredPosition = canvasPoint - origin;
    Owner()->transform.localScale = Vec2{scale, scale};
}

}  // namespace bellhop
