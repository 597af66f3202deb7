#include "platform/ui/Graphic.h"

#include "platform/render/AuthoredFields.h"

namespace bellhop {

Color Graphic::DrawColor(const GraphicContext& context) const {
    Color drawn = color * tint_;
    drawn.a *= context.alpha;
    return drawn;
}

void Graphic::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "color", color, *this);
    fields::Read(json, "raycastTarget", raycastTarget, *this);
}

}  // namespace bellhop
