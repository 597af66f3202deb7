#pragma once
// A drawn curve that scenery moves along: cubic bezier segments through
// authored control points, with an arc-length table so a travelled distance
// maps to a point at an even pace. Points are in the object's local space;
// distances are measured in that space too (equal to world units while the
// object is not scaled).
//
// Authored fields (component "BezierPath"):
//   points: [[x, y], ...] anchor, handle, handle, anchor, handle, handle, anchor...
//           (3n + 1 points for n segments; a closed curve may give 3n points,
//           the last segment then runs back to the first anchor)
//   closed: bool (default false)
//   samplesPerSegment: int (default 24)
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace bellhop {

class BezierPath : public Component {
public:
    std::vector<Vec2> points;
    bool closed = false;
    int samplesPerSegment = 24;

    // Replaces the control points and rebuilds the table.
    void SetPoints(std::vector<Vec2> controlPoints, bool isClosed);

    int SegmentCount() const;
    // Total arc length (local units); 0 for fewer than one full segment.
    float Length() const;
    // Local point of segment `segment` at curve parameter t in 0..1.
    Vec2 LocalPointOnSegment(int segment, float t) const;
    // Local point at `distance` along the curve; wraps past either end.
    Vec2 LocalPointAtDistance(float distance) const;
    // The same in world space, through the object's transform.
    Vec2 PointAtDistance(float distance) const;

    static void DeclareFields(Fields<BezierPath>& fields);

protected:
    void OnFieldsLoaded(const nlohmann::json& fields, LoadContext& context) override;

private:
    void BuildTable() const;
    Vec2 ControlPoint(int index) const;

    // Cumulative length at each sample, and the sample's local point.
    mutable std::vector<float> lengths_;
    mutable std::vector<Vec2> samples_;
    mutable bool dirty_ = true;
};

}  // namespace bellhop
