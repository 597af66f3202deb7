#include "platform/ui/RectTransform.h"

#include "platform/render/AuthoredFields.h"
#include "platform/ui/InterfaceTree.h"

namespace bellhop {

Rect RectTransform::RectInParent(const Rect& parent) const {
    Vec2 lower{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 upper{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 size = upper - lower + sizeDelta;
    // The pivot sits at the same fraction of the anchor box, then moves by anchoredPosition.
    Vec2 pivotAt = lower + Vec2::Scale(upper - lower, pivot) + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRect() const { return PlaceElement(*Owner()).canvasRect; }

Rect RectTransform::ScreenRect() const { return PlaceElement(*Owner()).screenRect; }

void RectTransform::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    fields::Read(json, "anchorMin", anchorMin, *this);
    fields::Read(json, "anchorMax", anchorMax, *this);
    fields::Read(json, "pivot", pivot, *this);
    fields::Read(json, "anchoredPosition", anchoredPosition, *this);
    fields::Read(json, "sizeDelta", sizeDelta, *this);
}

}  // namespace bellhop
