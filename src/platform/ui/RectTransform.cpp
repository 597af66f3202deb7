/*
 * Resolves anchors, pivot and size into a rectangle within the parent. The canvas and screen
 * rectangles are not stored but worked out on each call by going through the object's ancestors.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Fields.h"
#include "platform/ui/InterfaceTree.h"

namespace bellhop {

Rect RectTransform::RectInParent(const Rect& parent) const {
    Vec2 lower{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 upper{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // Stretched anchors make sizeDelta a margin: in a parent 400 wide with anchors 0 and 1,
    // sizeDelta -20 gives 380. With pivot 0.5 and no anchored offset, the pivot lands at 200 and x
    // at 10.
    Vec2 size = upper - lower + sizeDelta;
    // The pivot sits at the same fraction of the anchor box, then moves by anchoredPosition.
    Vec2 pivotAt = lower + Vec2::Scale(upper - lower, pivot) + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const { return PlaceElement(*Owner()).canvasRect; }

Rect RectTransform::ScreenRect() const { return PlaceElement(*Owner()).screenRect; }

void RectTransform::DeclareFields(Fields<RectTransform>& fields) {
    fields.Base<Component>()
        .Value("anchorMin", &RectTransform::anchorMin)
        .Value("anchorMax", &RectTransform::anchorMax)
        .Value("pivot", &RectTransform::pivot)
        .Value("anchoredPosition", &RectTransform::anchoredPosition)
        .Value("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace bellhop
