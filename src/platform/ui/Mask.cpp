/*
 * Registers the mask's one authored field; the clipping itself happens in the interface walk.
 */
#include "platform/ui/Mask.h"

#include "platform/Fields.h"

namespace bellhop {

void Mask::DeclareFields(Fields<Mask>& fields) {
    fields.Base<Component>()
        .Value("showMaskGraphic", &Mask::showMaskGraphic)
        .Describe("false: the object's own graphics only shape the clip");
}

}  // namespace bellhop
