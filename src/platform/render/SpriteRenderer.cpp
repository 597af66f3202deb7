/*
 * Draws one picture as a quad placed by its object's matrix. DrawnSize is the single source of the
 * size, shared by drawing and by LocalBounds, so box colliders that take their size from the
 * sprite match what is seen.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

namespace bellhop {

Vec2 SpriteRenderer::DrawnSize() const {
    // An explicit size wins, then the device's natural size, then nativeSize. Each of the first
    // two needs both sides positive.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (Owner() && !image.empty()) {
        // A world can be without a device, in which case the size falls back to nativeSize.
        if (RenderDevice* device = GetWorld().Device()) {
            Vec2 natural = device->ImageSize(image);
            if (natural.x > 0.0f && natural.y > 0.0f) return natural;
        }
    }
    return nativeSize;
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 drawn = DrawnSize();
    // Puts the pivot at the local origin: 40x20 with pivot (0.5, 0) gives x from -20 to 20 and y
    // from 0 to 20.
    return {-pivot.x * drawn.x, -pivot.y * drawn.y, drawn.x, drawn.y};
}

void SpriteRenderer::Draw(const CameraView& view, std::vector<DrawCommand>& out) const {
    if (image.empty() || color.a <= 0.0f) return;
    Vec2 drawn = DrawnSize();
    if (drawn.x <= 0.0f || drawn.y <= 0.0f) return;
    DrawCommand command;
    command.kind = DrawKind::Image;
    command.image = image;
    command.color = color;
    // Flips must be set before PlaceWorldQuad, which toggles flipX for a mirrored matrix; set
    // afterwards, they would overwrite that.
    command.flipX = flipX;
    command.flipY = flipY;
    PlaceWorldQuad(command, view, Owner()->LocalToWorldMatrix(), drawn, pivot);
    out.push_back(std::move(command));
}

void SpriteRenderer::DeclareFields(Fields<SpriteRenderer>& fields) {
    fields.Base<Renderer>()
        .Value("image", &SpriteRenderer::image)
        .Describe("resource path, e.g. \"art/icons/coin.svg\"")
        .Value("color", &SpriteRenderer::color)
        .Describe("tint")
        .Value("flipX", &SpriteRenderer::flipX)
        .Value("flipY", &SpriteRenderer::flipY)
        .Value("size", &SpriteRenderer::size)
        .Describe("world units; zero means the picture's natural size")
        .Value("nativeSize", &SpriteRenderer::nativeSize)
        .Describe("used when the device cannot tell the natural size")
        .Value("pivot", &SpriteRenderer::pivot)
        .Describe("(0,0) bottom left, (1,1) top right");
}

}  // namespace bellhop
