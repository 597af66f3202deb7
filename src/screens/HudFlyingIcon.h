#pragma once
// A picture flying across a screen from where something happened to where
// it counts: a collected coin into the goal, a lollipop to a guest, a goal
// icon from the presentation into the HUD. It flies on a gentle bow, follows a
// target that moves, and goes back to the object pool when it lands. An
// icon switched off mid-flight lands at once, so what waits on it (a
// guest's frozen patience) is never left hanging.
//
// Spawned from the template "Screens/HudFlyingIcon" under a full-screen layer.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

class GameObject;

struct HudFlightSettings {
    float seconds = 0.6f;     // flight time
    float arcHeight = 80.0f;  // canvas units the path bows (to its upper side) at its middle
    float startScale = 1.0f;
    float endScale = 0.7f;
    Vec2 size{64.0f, 64.0f};  // picture size at scale 1
    bool realTime = false;    // unscaled time (over a paused game)

    static void DeclareFields(Fields<HudFlightSettings>& fields);
};

class HudFlyingIcon : public Component {
public:
    static constexpr const char* TemplatePath = "Screens/HudFlyingIcon";

    // A point in canvas units (bottom left origin); absent once it is gone.
    using PointSource = std::function<std::optional<Vec2>()>;

    // Spawns an icon under `layer` (a full-screen interface element) and starts it; nullptr
    // (with onArrive run at once) when it cannot fly.
    static HudFlyingIcon* Fly(GameObject* layer, const std::string& picture, Vec2 from, PointSource to,
                              const HudFlightSettings& settings, std::function<void()> onArrive);

    void Launch(const std::string& picture, Vec2 from, PointSource to, const HudFlightSettings& settings,
                std::function<void()> onArrive);
    // Lands now: the arrival runs and the icon goes back to the pool.
    void Finish();
    bool IsFlying() const { return flying_; }
    float Progress() const { return progress_; }

    // Where a world position shows on `layer`'s canvas; absent without a camera or canvas.
    static std::optional<Vec2> WorldToCanvas(const GameObject& layer, Vec2 worldPosition);
    // The centre of an interface element in `layer`'s canvas units.
    static std::optional<Vec2> ElementCenter(const GameObject& layer, const GameObject& element);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Place(Vec2 canvasPoint, float scale);
    void Land();

    bool flying_ = false;
    float progress_ = 0.0f;
    Vec2 from_;
    Vec2 lastTarget_;
    PointSource to_;
    HudFlightSettings settings_;
    std::function<void()> onArrive_;
};

}  // namespace bellhop
