#pragma once
// Root of an interface tree drawn over the world in screen space. Everything
// below it is laid out in canvas units: the reference resolution scaled by
// screen height, so 1920x1080 shows the 1280x720 layout at 1.5x.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

class World;

class Canvas : public Component {
public:
    Canvas();

    int sortingOrder = 0;  // higher canvases draw on top
    Vec2 referenceResolution{1280.0f, 720.0f};

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units (width follows the screen's aspect).
    Vec2 CanvasSize() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    Vec2 ScreenToCanvas(Vec2 screenPoint) const;
    Rect CanvasToScreen(const Rect& canvasRect) const;

    uint64_t DrawSerial() const { return serial_; }
    // Active top-level canvases of the world, back to front.
    static std::vector<Canvas*> InDrawOrder(const World& world);

    static void DeclareFields(Fields<Canvas>& fields);

private:
    uint64_t serial_;
};

float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution);

}  // namespace bellhop
