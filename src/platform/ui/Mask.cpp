#include "platform/ui/Mask.h"

#include "platform/render/AuthoredFields.h"

namespace bellhop {

void Mask::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "showMaskGraphic", showMaskGraphic, *this);
}

}  // namespace bellhop
