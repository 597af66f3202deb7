#pragma once
// Base of everything drawn in the world through the camera. Subclasses
// (sprites, particles, layered characters...) emit draw commands in screen
// pixels; the scene renderer sorts them by sort key and culls what is off screen.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/render/SortingLayers.h"

namespace bellhop {

struct CameraView;

class Renderer : public Component {
public:
    Renderer();

    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    uint64_t DrawSerial() const { return serial_; }
    // Sorting groups of the object and its ancestors, then this renderer's own part.
    SortKey Key() const;

    virtual void Draw(const CameraView& view, std::vector<DrawCommand>& out) const = 0;

    static void DeclareFields(Fields<Renderer>& fields);

private:
    uint64_t serial_;
};

// Places an axis-aligned quad of the given size (world units) with its pivot
// ((0,0) bottom left, y up) at the origin of objectToWorld, as a screen command
// with rotation and flips taken from the matrix.
void PlaceWorldQuad(DrawCommand& command, const CameraView& view, const Affine2& objectToWorld, Vec2 size, Vec2 pivot);

// Screen-space bounding box of a command, rotation included.
Rect CommandBounds(const DrawCommand& command);

}  // namespace bellhop
