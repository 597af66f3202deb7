#include "platform/render/SpriteRenderer.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/AuthoredFields.h"
#include "platform/render/Camera.h"

namespace bellhop {

Vec2 SpriteRenderer::DrawnSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (Owner() && !image.empty()) {
        if (RenderDevice* device = GetWorld().Device()) {
            Vec2 natural = device->ImageSize(image);
            if (natural.x > 0.0f && natural.y > 0.0f) return natural;
        }
    }
    return nativeSize;
}

Rect SpriteRenderer::LocalBounds() const {
    Vec2 drawn = DrawnSize();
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
    command.flipX = flipX;
    command.flipY = flipY;
    PlaceWorldQuad(command, view, Owner()->LocalToWorldMatrix(), drawn, pivot);
    out.push_back(std::move(command));
}

void SpriteRenderer::Load(const nlohmann::json& json, LoadContext& context) {
    Renderer::Load(json, context);
    fields::Read(json, "image", image, *this);
    fields::Read(json, "color", color, *this);
    fields::Read(json, "flipX", flipX, *this);
    fields::Read(json, "flipY", flipY, *this);
    fields::Read(json, "size", size, *this);
    fields::Read(json, "nativeSize", nativeSize, *this);
    fields::Read(json, "pivot", pivot, *this);
}

}  // namespace bellhop
