#pragma once
// Placement of an interface element inside its parent's rectangle, in canvas
// units with y up: anchors pick a sub-rectangle of the parent (as fractions),
// sizeDelta grows it, the pivot is the point anchoredPosition moves and the
// object's localScale scales about. The object's localPosition and rotation
// are not used under a canvas.
#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // This element's rectangle in its parent's (unscaled) space.
    Rect RectInParent(const Rect& parentRect) const;
    // Where it ends up in its canvas (canvas units, y up, x/y = bottom left) and on screen
    // (pixels, y down, x/y = top left), ancestors' scales and press offsets included.
    Rect CanvasRect() const;
    Rect ScreenRect() const;

    // A drawing-only nudge in canvas units (a pressed button sinks); hit-testing ignores it.
    void SetVisualOffset(Vec2 offset) { visualOffset_ = offset; }
    Vec2 VisualOffset() const { return visualOffset_; }

    static void DeclareFields(Fields<RectTransform>& fields);

private:
    Vec2 visualOffset_;
};

}  // namespace bellhop
