#pragma once
// Orthographic 2D camera. World units are pixels at the 1280x720 reference,
// y up; the camera's object position is the centre of the view.
#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

class World;

// The mapping between world and screen of one frame.
struct CameraView {
    Vec2 center;
    float orthographicSize = 360.0f;  // half the visible height in world units
    Vec2 screenSize{1280.0f, 720.0f};

    float PixelsPerUnit() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // The visible world rectangle (x, y = bottom left).
    Rect VisibleWorldRect() const;
};

class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 360.0f;
    // The narrowest width:height kept whole: on a narrower screen the view grows taller rather
    // than cutting off the sides of what was authored for 16:9 (0: crop instead).
    float minAspect = 16.0f / 9.0f;
    Color backgroundColor = Color::FromRgba8(0x2F, 0x6F, 0xA3);

    // The first enabled camera of the current world, or absent.
    static Camera* Main();
    // What the world draws through when there is no camera: centred on the origin, default size.
    static CameraView DefaultView(const World& world);
    static CameraView MainView(const World& world);

    CameraView View() const;
    // Half the visible height a given orthographicSize shows on the current screen (minAspect
    // taken into account), and the orthographicSize that shows a given half-height.
    float VisibleHalfHeight(float size) const;
    float SizeShowingHalfHeight(float halfHeight) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;

    static void DeclareFields(Fields<Camera>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace bellhop
