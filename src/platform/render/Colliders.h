#pragma once
// Pointer targets in the world (stations, guests). Shapes are in the object's
// local space, so they follow its position, rotation and scale.
#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

class Collider2D : public Component {
public:
    Vec2 offset;

    // True when the world point lies inside the shape.
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // The shape's centre in the world, for ordering hits without a sprite.
    Vec2 WorldCenter() const;

    static void DeclareFields(Fields<Collider2D>& fields);

protected:
    Vec2 ToLocal(Vec2 worldPoint) const;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size;  // zero: the size of a SpriteRenderer on the same object

    Vec2 EffectiveSize() const;
    bool OverlapPoint(Vec2 worldPoint) const override;
    static void DeclareFields(Fields<BoxCollider2D>& fields);
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 worldPoint) const override;
    static void DeclareFields(Fields<CircleCollider2D>& fields);
};

}  // namespace bellhop
