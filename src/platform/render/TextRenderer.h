#pragma once
// A label in the world (a station's task badge, a room number), drawn at its
// object's position through the camera and scaled with it, unlike interface
// text, which lives in canvas rectangles.
#include <string>

#include "platform/render/Renderer.h"

namespace bellhop {

class TextRenderer : public Renderer {
public:
    std::string text;
    std::string font = "title";
    float fontSize = 24.0f;  // world units at scale 1
    Color color = Color::White();
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // world units

    void Draw(const CameraView& view, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<TextRenderer>& fields);
};

}  // namespace bellhop
