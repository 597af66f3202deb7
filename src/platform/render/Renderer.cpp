#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace bellhop {

Renderer::Renderer() : serial_(NextDrawSerial()) {}

SortKey Renderer::Key() const {
    SortKey key = Owner() ? SortingGroupPrefix(*Owner()) : SortKey{};
    key.push_back({SortingLayers::IndexOf(sortingLayer), sortingOrder, serial_});
    return key;
}

void Renderer::DeclareFields(Fields<Renderer>& fields) {
    fields.Base<Component>()
        .Value("sortingLayer", &Renderer::sortingLayer)
        .Value("sortingOrder", &Renderer::sortingOrder);
}

void PlaceWorldQuad(DrawCommand& command, const CameraView& view, const Affine2& m, Vec2 size, Vec2 pivot) {
    constexpr float kDegrees = 180.0f / 3.14159265358979f;
    float ppu = view.PixelsPerUnit();
    Vec2 scale = m.Scale();
    float det = m.a * m.d - m.b * m.c;
    // A mirrored matrix reads as a horizontal flip; its rotation then comes
    // from the y axis, which the mirror leaves alone.
    bool mirrored = det < 0.0f;
    float worldRotation = mirrored ? std::atan2(-m.b, m.d) * kDegrees : std::atan2(m.c, m.a) * kDegrees;
    if (mirrored) command.flipX = !command.flipX;

    float width = size.x * scale.x * ppu;
    float height = size.y * scale.y * ppu;
    Vec2 anchor = view.WorldToScreen({m.tx, m.ty});
    // Screen pivot is measured from the top left, so y flips.
    command.pivot = {pivot.x, 1.0f - pivot.y};
    command.destination = {anchor.x - command.pivot.x * width, anchor.y - command.pivot.y * height, width, height};
    command.rotation = -worldRotation;  // counter-clockwise in the world is clockwise-negative on screen
}

Rect CommandBounds(const DrawCommand& command) {
    const Rect& d = command.destination;
    if (std::fabs(command.rotation) < 1e-3f) return d;
    float radians = command.rotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    Vec2 origin{d.x + command.pivot.x * d.width, d.y + command.pivot.y * d.height};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner :
         {Vec2{d.x, d.y}, Vec2{d.x + d.width, d.y}, Vec2{d.x, d.y + d.height}, Vec2{d.x + d.width, d.y + d.height}}) {
        Vec2 r = corner - origin;
        // Clockwise on a y-down screen is the usual rotation formula.
        Vec2 p{origin.x + r.x * cs - r.y * sn, origin.y + r.x * sn + r.y * cs};
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace bellhop
