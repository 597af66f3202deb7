/*
 * Computes where interface elements land and in what state they draw. Both the full walk and the
 * placement of a single object start from the canvas rectangle and go down one parent-child step
 * at a time through Descend, so they agree on geometry. The walk also carries group alpha,
 * interaction flags and mask clips, reporting a parent's graphics before its children's. Drawn and
 * hit geometry travel side by side and differ only by visual offsets. Layout stays in canvas units
 * with y up until Frame converts it to screen pixels.
 */
#include "platform/ui/InterfaceTree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace bellhop {
namespace {

struct Geometry {
    Rect localRect;       // in the parent's unscaled space
    Affine2 toCanvas;     // local space to canvas units, as drawn
    Affine2 toCanvasHit;  // the same without press offsets
};

struct Frame {
    float scale = 1.0f;  // screen pixels per canvas unit
    float screenHeight = 720.0f;
    // Flips y as well as scaling, so the rectangle's top edge becomes its screen y. At scale 2 on
    // a 720 high screen, {10, 20, 100, 50} becomes {20, 580, 200, 100}, as 720 - (20 + 50) * 2 =
    // 580.
    Rect ToScreen(const Rect& r) const {
        return {r.x * scale, screenHeight - (r.y + r.height) * scale, r.width * scale, r.height * scale};
    }
};

Affine2 Translate(Vec2 by) { return Affine2::TRS(by, 0.0f, {1.0f, 1.0f}); }

// A negative scale swaps the mapped corners, so they are sorted again to keep width and height
// positive. Two opposite corners are enough only because these transforms never rotate.
Rect MapRect(const Affine2& m, const Rect& r) {
    Vec2 a = m.Apply(r.Min());
    Vec2 b = m.Apply(r.Max());
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

Geometry RootGeometry(Vec2 canvasSize) { return {{0.0f, 0.0f, canvasSize.x, canvasSize.y}, {}, {}}; }

Geometry Descend(const Geometry& parent, const GameObject& object) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    // An object without a RectTransform takes over its parent's whole rectangle and scales about
    // the centre. The result stays in the parent's coordinates rather than restarting at zero,
    // which is why the pivot below is an absolute point.
    Rect rect = rt ? rt->RectInParent(parent.localRect) : parent.localRect;
    Vec2 pivot = rt ? Vec2{rect.x + rt->pivot.x * rect.width, rect.y + rt->pivot.y * rect.height} : rect.Center();
    Vec2 offset = rt ? rt->VisualOffset() : Vec2{};
    Vec2 scale = object.transform.localScale;
    // Read from right to left: move the pivot to the origin, scale, and then the translation in
    // the return moves it back. With the pivot at x 50 and scale 2, a point at 60 goes to 10, 20
    // and finally 70.
    Affine2 around = Affine2::TRS({}, 0.0f, scale) * Translate(-pivot);
    // The offset enters only the drawn transform. As that is passed on, children move along with a
    // nudged parent while their hit areas stay put.
    return {rect, parent.toCanvas * Translate(pivot + offset) * around, parent.toCanvasHit * Translate(pivot) * around};
}

struct WalkState {
    Geometry geometry;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
    std::optional<Rect> hitClip;
};

class Walker {
public:
    Walker(Canvas& canvas, const std::function<void(const InterfaceElement&)>& visit) : canvas_(canvas), visit_(visit) {
        frame_.scale = canvas.ScaleFactor();
        frame_.screenHeight = canvas.GetWorld().ScreenSize().y;
    }

    void Run() {
        WalkState root;
        root.geometry = RootGeometry(canvas_.CanvasSize());
        Visit(*canvas_.Owner(), root);
    }

private:
    // The state is taken by value, so what one branch changes cannot leak into its siblings.
    void Visit(GameObject& object, WalkState state) {
        for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Replaces everything gathered so far, including earlier groups on this same object;
            // later ones still multiply in.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.interactable = group->interactable;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
        const Geometry& g = state.geometry;
        Rect screen = frame_.ToScreen(MapRect(g.toCanvas, g.localRect));
        Rect hit = frame_.ToScreen(MapRect(g.toCanvasHit, g.localRect));
        const Mask* mask = nullptr;
        for (Mask* each : object.GetComponents<Mask>()) {
            if (each->Enabled()) {
                mask = each;
                break;
            }
        }

        InterfaceElement element;
        element.object = &object;
        element.canvas = &canvas_;
        element.screenRect = screen;
        element.hitRect = hit;
        // With no rotation the diagonal entries hold the whole scale. Their sign is reported
        // separately as the flips.
        element.pixelScale = {frame_.scale * std::fabs(g.toCanvas.a), frame_.scale * std::fabs(g.toCanvas.d)};
        element.flipX = g.toCanvas.a < 0.0f;
        element.flipY = g.toCanvas.d < 0.0f;
        element.alpha = state.alpha;
        // A hidden mask graphic is still visited, with the flag cleared, so each visitor decides
        // what to do with it.
        element.visible = !mask || mask->showMaskGraphic;
        element.interactable = state.interactable;
        element.blocksRaycasts = state.blocksRaycasts;
        element.clip = state.clip;
        element.hitClip = state.hitClip;
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            element.graphic = graphic;
            visit_(element);
        }

        // Narrowed only after the object's own graphics were visited, so a mask clips its
        // descendants and not itself. Nested masks intersect.
        if (mask) {
            state.clip = state.clip ? IntersectRects(*state.clip, screen) : screen;
            state.hitClip = state.hitClip ? IntersectRects(*state.hitClip, hit) : hit;
        }
        // Handlers may reorder children while we draw; walk a copy.
        std::vector<GameObject*> children = object.Children();
        for (GameObject* child : children) {
            // Checking the object's own active flag is enough, because an inactive parent already
            // ends the walk above it.
            if (!child->ActiveSelf() || child->IsDestroyQueued()) continue;
            WalkState next = state;
            next.geometry = Descend(g, *child);
            Visit(*child, next);
        }
    }

    Canvas& canvas_;
    const std::function<void(const InterfaceElement&)>& visit_;
    Frame frame_;
};

}  // namespace

Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet would give a negative extent: spans 0..10 and 20..30 yield 10 -
    // 20, which is held at 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void WalkInterface(Canvas& canvas, const std::function<void(const InterfaceElement&)>& visit) {
    if (!canvas.Owner()) return;
    Walker(canvas, visit).Run();
}

ElementPlacement PlaceElement(const GameObject& object) {
    // The chain from just below the canvas down to the object.
    std::vector<const GameObject*> chain;
    Canvas* canvas = nullptr;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (auto* found = at->GetComponent<Canvas>()) {
            canvas = found;
            break;
        }
        // The canvas object itself is left out, since RootGeometry already stands for it.
        chain.push_back(at);
    }
    World& world = object.GetWorld();
    Frame frame;
    frame.screenHeight = world.ScreenSize().y;
    // With no canvas above, a 1280x720 reference size supplies the scale.
    frame.scale = canvas ? canvas->ScaleFactor() : CanvasScaleFactor(world.ScreenSize(), {1280.0f, 720.0f});
    Geometry g = RootGeometry(world.ScreenSize() / frame.scale);
    // The chain was collected upwards from the object, so it is read backwards to apply ancestors
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) g = Descend(g, **it);
    ElementPlacement placement;
    placement.canvas = canvas;
    placement.canvasRect = MapRect(g.toCanvas, g.localRect);
    placement.screenRect = frame.ToScreen(placement.canvasRect);
    return placement;
}

}  // namespace bellhop
