#pragma once
// Base of everything an interface element draws (images, solid rectangles,
// text). The tree walk hands each graphic its placed rectangle; the graphic
// turns it into draw commands.
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/DrawList.h"

namespace bellhop {

class World;

struct GraphicContext {
    Rect rect;                    // screen pixels, top left origin
    Vec2 pixelScale{1.0f, 1.0f};  // screen pixels per canvas unit, scales included
    bool flipX = false;           // negative scale on the way down
    bool flipY = false;
    float alpha = 1.0f;  // canvas groups' product
    World* world = nullptr;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A runtime multiplier set by controls (button tints); not authored.
    void SetTint(Color tint) { tint_ = tint; }
    Color Tint() const { return tint_; }
    Color DrawColor(const GraphicContext& context) const;

    virtual void Draw(const GraphicContext& context, std::vector<DrawCommand>& out) const = 0;

    static void DeclareFields(Fields<Graphic>& fields);

private:
    Color tint_ = Color::White();
};

}  // namespace bellhop
