/*
 * Turns a world label into one text draw command, converting font size and outline width from
 * world units to pixels, and registers the label's fields.
 */
#include "platform/render/TextRenderer.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

namespace bellhop {

void TextRenderer::Draw(const CameraView& view, std::vector<DrawCommand>& out) const {
    if (text.empty() || color.a <= 0.0f || Owner() == nullptr) return;
    const Affine2 matrix = Owner()->LocalToWorldMatrix();
    // Only the y scale sizes the letters: fontSize 24 at y scale 2 and 1.5 pixels per unit gives
    // 72 pixels.
    const float scale = matrix.Scale().y;
    const float pixels = fontSize * scale * view.PixelsPerUnit();
    if (pixels <= 0.5f) return;
    DrawCommand command;
    command.kind = DrawKind::Text;
    command.text = text;
    command.font = font;
    command.fontSize = pixels;
    command.color = color;
    command.outlineColor = outlineColor;
    command.outlineWidth = outlineWidth * scale * view.PixelsPerUnit();
    // A box wide enough for a short label, centred on the object.
    const Vec2 box{fontSize * 0.6f * static_cast<float>(text.size() + 1), fontSize * 1.2f};
    // The box uses the unscaled fontSize, since the matrix is passed along too, and text.size()
    // counts bytes: "Room" at fontSize 24 gives 72 by 28.8.
    PlaceWorldQuad(command, view, matrix, box, {0.5f, 0.5f});
    out.push_back(std::move(command));
}

void TextRenderer::DeclareFields(Fields<TextRenderer>& fields) {
    fields.Base<Renderer>()
        .Value("text", &TextRenderer::text)
        .Value("font", &TextRenderer::font)
        .Value("fontSize", &TextRenderer::fontSize)
        .Describe("world units at scale 1")
        .Value("color", &TextRenderer::color)
        .Value("outlineColor", &TextRenderer::outlineColor)
        .Value("outlineWidth", &TextRenderer::outlineWidth)
        .Describe("world units");
}

}  // namespace bellhop
