/*
 * Hit tests for pointer targets. Each shape maps the world point back through the inverse of its
 * owner's matrix, subtracts the offset and tests in local units, so rotation and scale need no
 * code of their own.
 */
#include "platform/render/Colliders.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bellhop {

Vec2 Collider2D::ToLocal(Vec2 worldPoint) const { return Owner()->LocalToWorldMatrix().Inverse().Apply(worldPoint); }

Vec2 Collider2D::WorldCenter() const { return Owner()->LocalToWorldMatrix().Apply(offset); }

void Collider2D::DeclareFields(Fields<Collider2D>& fields) {
    fields.Base<Component>().Value("offset", &Collider2D::offset);
}

// Both sides must be positive to count as a given size; a box with just one side set takes the
// sprite's size instead.
Vec2 BoxCollider2D::EffectiveSize() const {
    if (size.x > 0.0f && size.y > 0.0f) return size;
    if (auto* sprite = Owner()->GetComponent<SpriteRenderer>()) return sprite->DrawnSize();
    return size;
}

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    Vec2 half = EffectiveSize() * 0.5f;
    Vec2 local = ToLocal(worldPoint) - offset;
    // With no size given, the sprite's box sits around its pivot, not the object origin.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        if (auto* sprite = Owner()->GetComponent<SpriteRenderer>()) {
            // A 40x20 sprite with pivot (0,0) spans x 0..40 here, where the centred test below
            // would span -20..20.
            return sprite->LocalBounds().Contains(local);
        }
    }
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

void BoxCollider2D::DeclareFields(Fields<BoxCollider2D>& fields) {
    fields.Base<Collider2D>()
        .Value("size", &BoxCollider2D::size)
        .Describe("zero: the size of a SpriteRenderer on the same object");
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    // Comparing squares avoids a root. As the test is local, an unevenly scaled circle hits as an
    // ellipse.
    return (ToLocal(worldPoint) - offset).SqrLength() <= radius * radius;
}

void CircleCollider2D::DeclareFields(Fields<CircleCollider2D>& fields) {
    fields.Base<Collider2D>().Value("radius", &CircleCollider2D::radius);
}

}  // namespace bellhop
