/*
 * Picks the camera a world draws through and converts between world and screen positions. Cameras
 * enter a shared list when enabled and leave it when disabled or destroyed; Main and MainView take
 * the first active one belonging to their world. View captures position, size and screen into a
 * CameraView, which does the actual conversion.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {
namespace {
// One list for all worlds, in the order of enabling, which is why lookups compare the world. It
// does not own the cameras.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

float CameraView::PixelsPerUnit() const {
    // The lower limit keeps a zero or negative size from dividing by zero or flipping the view.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return screenSize.y / (2.0f * size);
}

Vec2 CameraView::WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    // World y points up and screen y down, hence the minus. At 1280x720 with size 360 and the
    // center at the origin, one unit is one pixel and (100, 50) lands on (740, 310).
    return {screenSize.x * 0.5f + (world.x - center.x) * ppu, screenSize.y * 0.5f - (world.y - center.y) * ppu};
}

Vec2 CameraView::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    return {center.x + (screen.x - screenSize.x * 0.5f) / ppu, center.y + (screenSize.y * 0.5f - screen.y) / ppu};
}

Rect CameraView::VisibleWorldRect() const {
    float ppu = PixelsPerUnit();
    float width = screenSize.x / ppu;
    float height = screenSize.y / ppu;
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

Camera* Camera::Main() {
    World* world = World::Current();
    for (Camera* camera : EnabledCameras()) {
        if (&camera->GetWorld() == world && camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

CameraView Camera::DefaultView(const World& world) { return CameraView{{}, 360.0f, world.ScreenSize()}; }

CameraView Camera::MainView(const World& world) {
    for (Camera* camera : EnabledCameras()) {
        if (&camera->GetWorld() == &world && camera->IsActiveAndEnabled()) return camera->View();
    }
    return DefaultView(world);
}

CameraView Camera::View() const {
    return CameraView{Owner()->WorldPosition(), VisibleHalfHeight(orthographicSize), GetWorld().ScreenSize()};
}

float Camera::VisibleHalfHeight(float size) const {
    const Vec2 screen = GetWorld().ScreenSize();
    if (minAspect > 0.0f && screen.x > 0.0f && screen.y > 0.0f && screen.x / screen.y < minAspect) {
        // Growing the height keeps the width: at 1024x768 with 16:9, size 360 becomes 480, which
        // still shows 1280 units across.
        return size * minAspect / (screen.x / screen.y);
    }
    return size;
}

float Camera::SizeShowingHalfHeight(float halfHeight) const {
    const Vec2 screen = GetWorld().ScreenSize();
    if (minAspect > 0.0f && screen.x > 0.0f && screen.y > 0.0f && screen.x / screen.y < minAspect) {
        // Exact inverse of VisibleHalfHeight, under the same condition: 480 gives 360 again at
        // 1024x768. The two must change together.
        return halfHeight * (screen.x / screen.y) / minAspect;
    }
    return halfHeight;
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const { return View().ScreenToWorld(screen); }
Vec2 Camera::WorldToScreen(Vec2 world) const { return View().WorldToScreen(world); }

void Camera::DeclareFields(Fields<Camera>& fields) {
    fields.Base<Component>()
        .Value("orthographicSize", &Camera::orthographicSize)
        .Value("minAspect", &Camera::minAspect)
        .Describe("narrowest width:height shown whole; narrower screens see more height (0: crop)")
        .Value("backgroundColor", &Camera::backgroundColor);
}

// Keeps a dangling pointer out of the list; erasing a camera that has already left it does
// nothing.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

}  // namespace bellhop
