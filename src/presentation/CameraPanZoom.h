#pragma once
// Pans and zooms the camera over the hotel map, and switches it between the
// map and the fixed in-level view. One finger (or the mouse) drags the map,
// two fingers pinch it, the wheel and a trackpad pinch zoom around the
// pointer; the view stays inside the map at every zoom.
//
// Sizes here are what the player sees: half the visible height in world
// units, with the camera's minAspect already applied (Camera::View), so the
// limits hold on screens narrower than 16:9 too.
//
// Authored fields (component "CameraPanZoom"):
//   zoomOutMin: smallest visible half-height (closest zoom)
//   zoomOutMax: largest; recomputed at start so the view still fits inside the map
//   screenMultiplier: multiplies the screen ratio in the pan limits
//   mapSize: width and height of the map picture (centred on the origin)
//   gameSize: width and height of the in-level view, shown whole at every aspect
//   inGamePosition: where the camera stands while a level is shown
//   panCamera: the camera panned and zoomed; otherCamera: one kept at the same size
//
// The map manager enables the component while the map shows and calls
// SetMapCamera() (after enabling it) or SetInGameCamera().
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace bellhop {

class Camera;
class Input;
class World;
struct CameraView;

class CameraPanZoom : public Component {
public:
    float zoomOutMin = 1.0f;
    float zoomOutMax = 8.0f;
    float screenMultiplier = 1.0f;
    Vec2 mapSize;
    Vec2 gameSize;
    Vec2 inGamePosition;
    Handle<Camera> panCamera;
    Handle<Camera> otherCamera;

    // 0.5 s of game time later the map opens fully zoomed out at the last pan position.
    void SetMapCamera();
    // At once: the camera at inGamePosition showing gameSize, and no input until SetMapCamera.
    void SetInGameCamera();
    // A positive increment zooms in by that much visible half-height, drifting so that `centre`
    // (a world point) stays where it is on screen; zooming out never moves the camera.
    void Zoom(float increment, Vec2 centre);

    // The largest visible half-height at which the view fits inside the map.
    float CalculateMaxZoomOut() const;
    static float CalculateOrthographicSize(float screenRatio, Vec2 size);
    // How far the view's centre may go from the origin each way when its half-height is
    // `height`; below zero (a view wider than the map) only when `clamp` is false.
    Vec2 CalculateOffset(float screenRatio, float height, bool clamp) const;

    // Whether anything may pan the camera in this world's scene (true when a map camera starts);
    // a screen shown over the map may switch it off for a while.
    static bool CanPanCamera(World& world);
    static void SetCanPanCamera(World& world, bool canPan);

    // The current pan limit: the camera stays within ±PanLimit() of the origin.
    Vec2 PanLimit() const { return offSet_; }
    // The visible half-height the map is shown at.
    float Size() const { return size_; }

    static void DeclareFields(Fields<CameraPanZoom>& fields);

protected:
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    enum class Showing { Nothing, Map, Level };

    // The limits for the screen as it is now; false without a camera to measure.
    bool UpdateLimits();
    float ScreenRatio() const;
    float InGameOrthographicSize(const Camera& camera) const;
    void SetSizes(float halfHeight);
    // The pan camera's view as it will be placed this frame.
    CameraView ViewNow(const Camera& camera) const;
    void ReadTouches(const Camera& camera, const Input& input);
    void ReadZooms(const Camera& camera, const Input& input);
    void ForgetGesture();
    bool InputBlocked() const;

    Vec2 touchStart_;
    Vec2 camPosition_;
    Vec2 offSet_;
    float zoomDiff_ = 0.0f;
    Vec2 minOffset_{1.0f, 1.0f};
    Vec2 maxOffset_{1.0f, 1.0f};
    float size_ = 0.0f;
    float screenRatio_ = 0.0f;  // the ratio the limits were made for; 0: not yet
    Vec2 touchZeroStart_;
    Vec2 touchOneStart_;
    int touchZeroId_ = -1;
    int touchOneId_ = -1;
    bool dragStartTaken_ = false;  // touchOneStart_ belongs to the press now held
    Vec2 middlePoint_;
    bool canCallUpdate_ = false;
    bool isValidInput_ = false;
    bool isMiddlePointSelected_ = false;
    Showing showing_ = Showing::Nothing;
    RoutineHandle pendingMapSwitch_;
};

}  // namespace bellhop
