/*
 * Computes a graphic's final colour from its own colour, the runtime tint and the inherited group
 * alpha, and registers its authored fields.
 */
#include "platform/ui/Graphic.h"

#include "platform/Fields.h"

namespace bellhop {

Color Graphic::DrawColor(const GraphicContext& context) const {
    Color drawn = color * tint_;
    drawn.a *= context.alpha;
    return drawn;
}

void Graphic::DeclareFields(Fields<Graphic>& fields) {
    fields.Base<Component>().Value("color", &Graphic::color).Value("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace bellhop
