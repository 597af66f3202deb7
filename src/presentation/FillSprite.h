#pragma once
// A world picture drawn only partly: the fill of a patience ring or a work
// timer. Radial fills sweep clockwise from twelve o'clock, vertical ones
// grow from the bottom, horizontal ones from the left.
//
// Authored fields (component "FillSprite"), besides the sprite ones:
//   fillMethod: "Horizontal" | "Vertical" | "Radial" (default Radial)
//   fillAmount: 0..1
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace bellhop {

class FillSprite : public SpriteRenderer {
public:
    FillMethod fillMethod = FillMethod::Radial;
    float fillAmount = 1.0f;

    void Draw(const CameraView& view, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<FillSprite>& fields);
};

}  // namespace bellhop
