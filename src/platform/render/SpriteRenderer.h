#pragma once
// A picture in the world: drawn at its object's transform through the camera.
#include <string>

#include "platform/render/Renderer.h"

namespace bellhop {

class SpriteRenderer : public Renderer {
public:
    std::string image;             // resource path, e.g. "art/icons/coin.svg"
    Color color = Color::White();  // tint
    bool flipX = false;
    bool flipY = false;
    Vec2 size;               // world units; zero means the picture's natural size
    Vec2 nativeSize;         // used when the device cannot tell the natural size
    Vec2 pivot{0.5f, 0.5f};  // (0,0) bottom left, (1,1) top right

    // The size drawn before the object's scale: the override, else the picture's, else nativeSize.
    Vec2 DrawnSize() const;
    // Local rectangle (before the object's transform), x/y = bottom left.
    Rect LocalBounds() const;

    void Draw(const CameraView& view, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<SpriteRenderer>& fields);
};

}  // namespace bellhop
