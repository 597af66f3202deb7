#pragma once
// The one walk over a canvas that both drawing and pointer hits use, so what
// is hit is exactly what is drawn, in the same order.
#include <functional>
#include <optional>

#include "platform/Math.h"

namespace bellhop {

class Canvas;
class GameObject;
class Graphic;

struct InterfaceElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Rect screenRect;  // as drawn
    Rect hitRect;     // without press offsets
    Vec2 pixelScale{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    float alpha = 1.0f;
    bool visible = true;  // false for a hidden mask graphic
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // screen scissor from masks above
    std::optional<Rect> hitClip;
};

// Visits every enabled graphic of the canvas's active subtree, back to front.
void WalkInterface(Canvas& canvas, const std::function<void(const InterfaceElement&)>& visit);

struct ElementPlacement {
    Canvas* canvas = nullptr;  // absent: placed on a reference-sized screen canvas
    Rect canvasRect;
    Rect screenRect;
};

// Where one object lands, walking up to its canvas.
ElementPlacement PlaceElement(const GameObject& object);

// Overlap of two rectangles (zero-sized when they do not meet).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace bellhop
