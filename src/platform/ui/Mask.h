#pragma once
// Clips the children of its object to the object's rectangle (scroll views,
// bars). The clip is a screen-space scissor on every command below, and
// pointers outside it miss the children too.
#include "platform/Component.h"

namespace bellhop {

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // false: the object's own graphics only shape the clip

    static void DeclareFields(Fields<Mask>& fields);
};

// The same clip without a graphic of its own in mind.
class RectMask : public Mask {};

}  // namespace bellhop
