/*
 * Draws a sprite in full, in part or not at all, by tagging the draw command that the base class
 * has just appended with a fill method and amount.
 */
#include "presentation/FillSprite.h"

#include <algorithm>

#include "platform/Fields.h"

namespace bellhop {

void FillSprite::Draw(const CameraView& view, std::vector<DrawCommand>& out) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const size_t before = out.size();
    SpriteRenderer::Draw(view, out);
    // The base may append nothing, and then the last command belongs to another picture and must
    // stay untouched. A full picture needs no fill settings.
    if (out.size() == before || amount >= 1.0f) return;
    DrawCommand& command = out.back();
    command.fill = fillMethod == FillMethod::Horizontal ? ImageFill::FilledHorizontal
                   : fillMethod == FillMethod::Vertical ? ImageFill::FilledVertical
                                                        : ImageFill::FilledRadial;
    command.fillAmount = amount;
}

void FillSprite::DeclareFields(Fields<FillSprite>& fields) {
    fields.Base<SpriteRenderer>()
        .Value("fillMethod", &FillSprite::fillMethod)
        .Value("fillAmount", &FillSprite::fillAmount);
}

}  // namespace bellhop
