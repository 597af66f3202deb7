/*
 * Lists a world's canvases in draw order and converts between screen pixels and canvas units. The
 * conversions share one scale factor, worked out afresh from the current screen size on each call,
 * so a resized window needs no update here. Screen y runs down from the top and canvas y up from
 * the bottom, so both directions flip y.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/SortingLayers.h"

namespace bellhop {
namespace {
// An inactive or dying object hides its whole subtree, but a disabled canvas does not: the walk
// goes on and may collect canvases below it.
void CollectCanvases(GameObject* object, std::vector<Canvas*>& out) {
    if (!object->ActiveSelf() || object->IsDestroyQueued()) return;
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;  // a canvas inside a canvas is part of the outer tree
    }
    for (GameObject* child : object->Children()) CollectCanvases(child, out);
}
}  // namespace

float CanvasScaleFactor(Vec2 screenSize, Vec2 referenceResolution) {
    // A size without height gives 1, which also keeps the divisions by the scale defined.
    if (referenceResolution.y <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    const float byHeight = screenSize.y / referenceResolution.y;
    // Narrower than the reference (4:3): the full reference width stays, the canvas grows taller,
    // so a row laid out for 16:9 never runs into itself.
    if (referenceResolution.x > 0.0f && screenSize.x > 0.0f) {
        // A 1024x768 screen against 1280x720 gives about 1.07 by height and 0.8 by width; 0.8
        // wins, and the canvas measures 1280x960.
        return std::min(byHeight, screenSize.x / referenceResolution.x);
    }
    return byHeight;
}

Canvas::Canvas() : serial_(NextDrawSerial()) {}

float Canvas::ScaleFactor() const { return CanvasScaleFactor(GetWorld().ScreenSize(), referenceResolution); }

Vec2 Canvas::CanvasSize() const { return GetWorld().ScreenSize() / ScaleFactor(); }

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float scale = ScaleFactor();
    return {p.x * scale, GetWorld().ScreenSize().y - p.y * scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float scale = ScaleFactor();
    return {p.x / scale, (GetWorld().ScreenSize().y - p.y) / scale};
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
    float scale = ScaleFactor();
    // The canvas rectangle's upper edge, y + height, becomes the screen rectangle's y. At
    // 1920x1080 and scale 1.5, y 100 and height 50 give 1080 - 225 = 855.
    return {r.x * scale, GetWorld().ScreenSize().y - (r.y + r.height) * scale, r.width * scale, r.height * scale};
}

std::vector<Canvas*> Canvas::InDrawOrder(const World& world) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.RootObjects()) CollectCanvases(root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal sorting orders fall back to the serial taken at construction, lower first.
        return a->DrawSerial() < b->DrawSerial();
    });
    return canvases;
}

void Canvas::DeclareFields(Fields<Canvas>& fields) {
    fields.Base<Component>()
        .Value("sortingOrder", &Canvas::sortingOrder)
        .Describe("higher canvases draw on top")
        .Value("referenceResolution", &Canvas::referenceResolution);
}

}  // namespace bellhop
