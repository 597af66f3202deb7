/*
 * Records an object's recent positions and draws them as a fading line. LateUpdate ages the
 * points, drops the expired ones and adds or refreshes the newest; Draw only reads them. The deque
 * is kept newest first, and both methods depend on that order.
 */
#include "floor/characters/TrailLine.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

namespace bellhop {

// Old points would otherwise be joined to the new place by one long segment after a move while
// disabled.
void TrailLine::OnEnable() { points_.clear(); }

void TrailLine::LateUpdate() {
    const double dt = GetWorld().Time().deltaTime;
    // Ages grow from front to back, so expired points can be dropped from the back alone.
    for (Point& point : points_) point.age += dt;
    while (!points_.empty() && points_.back().age > time) points_.pop_back();
    const Vec2 here = Owner()->WorldPosition();
    if (points_.empty() || Vec2::Distance(points_.front().position, here) >= minVertexDistance) {
        points_.push_front({here, 0.0});
    } else {
        // Standing still keeps the newest point fresh instead of piling up more.
        points_.front().position = here;
        points_.front().age = 0.0;
    }
}

void TrailLine::Draw(const CameraView& view, std::vector<DrawCommand>& out) const {
    // A segment needs two points, and the time check protects the division below.
    if (points_.size() < 2 || time <= 0.0f) return;
    constexpr float kDegrees = 180.0f / 3.14159265358979f;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Point& newer = points_[i];
        const Point& older = points_[i + 1];
        const Vec2 delta = older.position - newer.position;
        const float length = delta.Length();
        // Coinciding points have no direction to draw along.
        if (length <= 1e-4f) continue;
        // Uses the segment's mean age: with time 0.3 and ages 0.1 and 0.2, t is 0.5, giving half
        // the alpha and a width midway between start and end.
        const float t = static_cast<float>(std::min(1.0, (newer.age + older.age) * 0.5 / time));
        const float width = startWidth + (endWidth - startWidth) * t;
        if (width <= 0.0f) continue;
        DrawCommand command;
        command.kind = DrawKind::Rect;
        command.color = color.WithAlpha(color.a * (1.0f - t));
        command.cornerRadius = width * 0.5f * view.PixelsPerUnit();
        const Vec2 middle = (newer.position + older.position) * 0.5f;
        const float angle = std::atan2(delta.y, delta.x) * kDegrees;
        PlaceWorldQuad(command, view, Affine2::TRS(middle, angle, {1.0f, 1.0f}), {length, width}, {0.5f, 0.5f});
        out.push_back(std::move(command));
    }
}

void TrailLine::DeclareFields(Fields<TrailLine>& fields) {
    fields.Base<Renderer>()
        .Value("time", &TrailLine::time)
        .Value("startWidth", &TrailLine::startWidth)
        .Value("endWidth", &TrailLine::endWidth)
        .Value("color", &TrailLine::color)
        .Value("minVertexDistance", &TrailLine::minVertexDistance);
}

}  // namespace bellhop
