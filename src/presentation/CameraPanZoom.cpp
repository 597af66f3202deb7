#include "presentation/CameraPanZoom.h"

#include <algorithm>
#include <cmath>

#include "core/EventSystemHelper.h"
#include "interfaces/Tutorial.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace bellhop {
namespace {

constexpr double MapSwitchSeconds = 0.5;
// A pixel of change in the fingers' spread zooms by one world unit at the current zoom: with
// the fingers some half a screen apart that keeps the map about under them.
constexpr float PinchZoomPerPixel = 1.0f;
// A wheel notch in shows 90% of the view, one out undoes it: seven notches cross a map twice
// the screen's size, and a trackpad's fractions of notches glide.
constexpr float WheelShareKeptPerNotch = 0.9f;

// Scene state: the switch belongs to the scene that shows the map, not to the program.
struct CameraPanSwitch {
    bool canPanCamera = true;
};

}  // namespace

void CameraPanZoom::DeclareFields(Fields<CameraPanZoom>& fields) {
    fields.Base<Component>()
        .Value("zoomOutMin", &CameraPanZoom::zoomOutMin)
        .Describe("smallest visible half-height (closest zoom), world units")
        .Value("zoomOutMax", &CameraPanZoom::zoomOutMax)
        .Describe("largest visible half-height; recomputed at start from mapSize")
        .Value("screenMultiplier", &CameraPanZoom::screenMultiplier)
        .Describe("multiplies the screen's width:height in the pan limits")
        .Value("mapSize", &CameraPanZoom::mapSize)
        .Describe("width and height of the map picture, centred on the origin")
        .Value("gameSize", &CameraPanZoom::gameSize)
        .Describe("width and height of the in-level view, shown whole")
        .Value("inGamePosition", &CameraPanZoom::inGamePosition)
        .Describe("camera position while a level is shown")
        .Ref("panCamera", &CameraPanZoom::panCamera)
        .Describe("the camera that is panned and zoomed")
        .Ref("otherCamera", &CameraPanZoom::otherCamera)
        .Describe("a second camera kept at the same size");
}

bool CameraPanZoom::CanPanCamera(World& world) { return world.SceneLocal<CameraPanSwitch>().canPanCamera; }

void CameraPanZoom::SetCanPanCamera(World& world, bool canPan) {
    world.SceneLocal<CameraPanSwitch>().canPanCamera = canPan;
}

float CameraPanZoom::CalculateOrthographicSize(float screenRatio, Vec2 size) {
    return std::min(size.y, size.x / screenRatio) * 0.5f;
}

Vec2 CameraPanZoom::CalculateOffset(float screenRatio, float height, bool clamp) const {
    const Vec2 view{2.0f * height * screenRatio, 2.0f * height};
    Vec2 offset = (mapSize - view) * 0.5f;
    if (clamp) offset = {std::max(offset.x, 0.0f), std::max(offset.y, 0.0f)};
    return offset;
}

float CameraPanZoom::CalculateMaxZoomOut() const { return CalculateOrthographicSize(ScreenRatio(), mapSize); }

float CameraPanZoom::ScreenRatio() const {
    // The view's own shape: minAspect changes how much it shows, never its width:height.
    const Camera* camera = panCamera.Get();
    if (!camera) return 0.0f;
    const Rect visible = camera->View().VisibleWorldRect();
    return visible.height > 0.0f ? visible.width / visible.height : 0.0f;
}

bool CameraPanZoom::UpdateLimits() {
    const float ratio = ScreenRatio();
    if (ratio <= 0.0f) return false;
    if (ratio == screenRatio_) return true;
    // Again whenever the window changes shape, so the view never shows past the map.
    screenRatio_ = ratio;
    // A map too small for the closest zoom is shown at that zoom, centred.
    zoomOutMax = std::max(CalculateMaxZoomOut(), zoomOutMin);
    minOffset_ = CalculateOffset(ratio * screenMultiplier, zoomOutMin, true);
    maxOffset_ = CalculateOffset(ratio * screenMultiplier, zoomOutMax, true);
    zoomDiff_ = zoomOutMax - zoomOutMin;
    return true;
}

void CameraPanZoom::Start() {
    SetCanPanCamera(GetWorld(), true);
    if (!UpdateLimits()) return;
    // Told what to show before it first ran (a level, or the map after its wait): that stands.
    if (showing_ != Showing::Nothing) return;
    SetSizes(zoomOutMax);
    offSet_ = minOffset_;
    Zoom(0.0f, {});
    canCallUpdate_ = true;
    isValidInput_ = true;
    showing_ = Showing::Map;
}

void CameraPanZoom::OnEnable() {
    // Whatever was held while it was off is no gesture of this map's.
    ForgetGesture();
    isValidInput_ = false;
}

void CameraPanZoom::SetSizes(float halfHeight) {
    size_ = halfHeight;
    for (Camera* camera : {panCamera.Get(), otherCamera.Get()}) {
        if (camera) camera->orthographicSize = camera->SizeShowingHalfHeight(halfHeight);
    }
}

void CameraPanZoom::Zoom(float increment, Vec2 centre) {
    if (screenRatio_ <= 0.0f && !UpdateLimits()) return;
    const float before = size_;
    SetSizes(std::clamp(size_ - increment, zoomOutMin, zoomOutMax));
    offSet_ = zoomDiff_ > 0.0f
                  ? minOffset_ * ((zoomOutMax - size_) / zoomDiff_) + maxOffset_ * ((size_ - zoomOutMin) / zoomDiff_)
                  : maxOffset_;
    // Moving by the share of the view that went keeps `centre` on the same screen point. The share
    // actually applied is used, so the last step up to the closest zoom keeps it too.
    if (before <= 0.0f) return;
    const float share = std::clamp((before - size_) / before, 0.0f, 1.0f);
    camPosition_ = Vec2::Lerp(camPosition_, centre, share);
}

float CameraPanZoom::InGameOrthographicSize(const Camera& camera) const {
    // The level shows all of gameSize: its full height, and its full width on a screen narrower
    // than it. The camera's own minAspect does the second for the authored 16:9 size, which keeps
    // the size exactly what the level was always drawn at; only a camera that would crop the
    // sides gets a larger size.
    const float authored = gameSize.y * 0.5f;
    const float ratio = ScreenRatio();
    if (ratio <= 0.0f) return authored;
    const float needed = std::max(gameSize.y, gameSize.x / ratio) * 0.5f;
    if (camera.VisibleHalfHeight(authored) >= needed * (1.0f - 1e-5f)) return authored;
    return camera.SizeShowingHalfHeight(needed);
}

void CameraPanZoom::SetInGameCamera() {
    StopRoutine(pendingMapSwitch_);
    canCallUpdate_ = false;
    showing_ = Showing::Level;
    Camera* camera = panCamera.Get();
    if (!camera) return;
    // The pan camera itself goes, wherever this component sits.
    camera->Owner()->SetWorldPosition(inGamePosition);
    const float size = InGameOrthographicSize(*camera);
    size_ = camera->VisibleHalfHeight(size);
    camera->orthographicSize = size;
    if (Camera* other = otherCamera.Get()) other->orthographicSize = other->SizeShowingHalfHeight(size_);
}

void CameraPanZoom::SetMapCamera() {
    canCallUpdate_ = false;
    showing_ = Showing::Map;
    StopRoutine(pendingMapSwitch_);
    // The map is framed at once, fully zoomed out at its last pan position, so the level's
    // view never shows over it; only the player's input waits out the half second.
    if (UpdateLimits()) {
        SetSizes(zoomOutMax);
        Zoom(0.0f, {});
        camPosition_ = {std::clamp(camPosition_.x, -offSet_.x, offSet_.x),
                        std::clamp(camPosition_.y, -offSet_.y, offSet_.y)};
        if (Camera* camera = panCamera.Get()) camera->Owner()->SetWorldPosition(camPosition_);
    }
    pendingMapSwitch_ = After(MapSwitchSeconds, RoutineClock::Game, [this] {
        pendingMapSwitch_ = {};
        if (!UpdateLimits()) return;
        canCallUpdate_ = true;
    });
    if (!pendingMapSwitch_) Log::Warning("CameraPanZoom: the map camera cannot open while its object is inactive");
}

CameraView CameraPanZoom::ViewNow(const Camera& camera) const {
    CameraView view = camera.View();
    view.center = camPosition_;
    return view;
}

bool CameraPanZoom::InputBlocked() const {
    World& world = GetWorld();
    if (!panCamera || !Optional<EventSystemHelper>()) return true;
    if (EventSystemHelper::IsPointerWasOnUi(world) || !CanPanCamera(world)) return true;
    const ITutorialManager* tutorial = Optional<ITutorialManager>();
    return tutorial && tutorial->IsTutorialRunning();
}

void CameraPanZoom::ForgetGesture() {
    touchZeroId_ = touchOneId_ = -1;
    isMiddlePointSelected_ = false;
    dragStartTaken_ = false;
}

void CameraPanZoom::LateUpdate() {
    if (!canCallUpdate_) return;
    if (InputBlocked()) {
        isValidInput_ = false;
        // A press held on into free input takes its drag start afresh instead of jumping.
        ForgetGesture();
        return;
    }
    Camera& camera = *panCamera;
    const float ratio = screenRatio_;
    if (!UpdateLimits()) return;
    if (screenRatio_ != ratio) Zoom(0.0f, {});  // the window changed shape: the size must still fit
    const Input& input = GetWorld().GetInput();
    if (isValidInput_) {
        ReadTouches(camera, input);
        ReadZooms(camera, input);
    }
    camPosition_ = {std::clamp(camPosition_.x, -offSet_.x, offSet_.x),
                    std::clamp(camPosition_.y, -offSet_.y, offSet_.y)};
    camera.Owner()->SetWorldPosition(camPosition_);
    // Cleared only now: the frame after an ignored one reads nothing.
    isValidInput_ = true;
}

void CameraPanZoom::ReadTouches(const Camera& camera, const Input& input) {
    const std::vector<PressedPointer>& touches = input.PressedPointers();
    if (touches.size() == 2) {
        const PressedPointer& zero = touches[0];
        const PressedPointer& one = touches[1];
        const CameraView view = ViewNow(camera);
        touchZeroId_ = zero.pointerId;
        touchOneId_ = one.pointerId;
        touchZeroStart_ = view.ScreenToWorld(zero.screenPosition);
        touchOneStart_ = view.ScreenToWorld(one.screenPosition);
        const float before = Vec2::Distance(zero.screenPosition - zero.delta, one.screenPosition - one.delta);
        const float now = Vec2::Distance(zero.screenPosition, one.screenPosition);
        if (!isMiddlePointSelected_) {
            middlePoint_ = (touchZeroStart_ + touchOneStart_) * 0.5f;
            isMiddlePointSelected_ = true;
        }
        if (zero.delta != Vec2{} || one.delta != Vec2{}) {
            Zoom((now - before) * PinchZoomPerPixel / view.PixelsPerUnit(), middlePoint_);
        }
        return;
    }
    if (touches.size() == 1) {
        const PressedPointer& touch = touches[0];
        const CameraView view = ViewNow(camera);
        const bool noGesture = touchZeroId_ == -1 && touchOneId_ == -1;
        if (noGesture && (touch.pressedThisFrame || !dragStartTaken_)) {
            touchOneStart_ = view.ScreenToWorld(touch.screenPosition);
            dragStartTaken_ = true;
        }
        touchStart_ = touch.pointerId == touchZeroId_ ? touchZeroStart_ : touchOneStart_;
        camPosition_ += touchStart_ - view.ScreenToWorld(touch.screenPosition);
        return;
    }
    ForgetGesture();
}

void CameraPanZoom::ReadZooms(const Camera& camera, const Input& input) {
    const EventSystem* events = EventSystemHelper::GetEventSystem(GetWorld());
    for (const ZoomEvent& zoom : input.ZoomEvents()) {
        // Turned over a screen control, the wheel belongs to it.
        if (events && events->IsPointerOverInterface(zoom.screenPosition)) continue;
        const float increment = size_ * (1.0f - std::pow(WheelShareKeptPerNotch, zoom.amount));
        Zoom(increment, ViewNow(camera).ScreenToWorld(zoom.screenPosition));
    }
}

}  // namespace bellhop
