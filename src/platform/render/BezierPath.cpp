/*
 * Maps a travelled distance to a point on a chain of cubic segments. BuildTable samples the curve
 * once into running lengths and points, and Length and LocalPointAtDistance call it first, then
 * read from it. It rebuilds only while dirty_ is set, which SetPoints and OnFieldsLoaded do, so
 * writing the public members directly leaves an existing table as it was. The table is mutable, so
 * even const calls may write it.
 */
#include "platform/render/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"

namespace bellhop {

void BezierPath::SetPoints(std::vector<Vec2> controlPoints, bool isClosed) {
    points = std::move(controlPoints);
    closed = isClosed;
    dirty_ = true;
}

int BezierPath::SegmentCount() const {
    const int count = static_cast<int>(points.size());
    if (count < 4) return 0;
    // A closed curve written with 3n points gets its last segment back to the start.
    if (closed && count % 3 == 0) return count / 3;
    // Neighbouring segments share an anchor: 7 points make 2 segments. Six points make 2 when
    // closed, but 1 when open, with the last two unused.
    return (count - 1) / 3;
}

Vec2 BezierPath::ControlPoint(int index) const {
    const int count = static_cast<int>(points.size());
    // The wrap closes the curve: with 6 points, the last segment asks for index 6 and gets point
    // 0. There must be at least one point, or the modulo divides by zero.
    return points[static_cast<size_t>(index % count)];
}

Vec2 BezierPath::LocalPointOnSegment(int segment, float t) const {
    const int base = segment * 3;
    const Vec2 p0 = ControlPoint(base);
    const Vec2 p1 = ControlPoint(base + 1);
    const Vec2 p2 = ControlPoint(base + 2);
    const Vec2 p3 = ControlPoint(base + 3);
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

void BezierPath::BuildTable() const {
    if (!dirty_) return;
    dirty_ = false;
    lengths_.clear();
    samples_.clear();
    const int segments = SegmentCount();
    if (segments == 0) return;
    const int steps = std::max(1, samplesPerSegment);
    samples_.push_back(LocalPointOnSegment(0, 0.0f));
    lengths_.push_back(0.0f);
    // Steps start at 1 because step 0 is the end of the segment before. Two segments of 24 steps
    // give 49 samples, and the lengths add up the straight chords between them.
    for (int segment = 0; segment < segments; ++segment) {
        for (int step = 1; step <= steps; ++step) {
            Vec2 point = LocalPointOnSegment(segment, static_cast<float>(step) / static_cast<float>(steps));
            lengths_.push_back(lengths_.back() + Vec2::Distance(samples_.back(), point));
            samples_.push_back(point);
        }
    }
}

float BezierPath::Length() const {
    BuildTable();
    return lengths_.empty() ? 0.0f : lengths_.back();
}

Vec2 BezierPath::LocalPointAtDistance(float distance) const {
    BuildTable();
    if (samples_.empty()) return points.empty() ? Vec2{} : points.front();
    const float total = lengths_.back();
    if (total <= 0.0f) return samples_.front();
    float d = std::fmod(distance, total);
    // fmod keeps the sign, so with a total of 10, -3 becomes 7, while 12 becomes 2 and 10 itself
    // returns to the start, even on an open path.
    if (d < 0.0f) d += total;
    // First sample at or beyond d; interpolate from the one before it.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
    if (it == lengths_.begin()) return samples_.front();
    if (it == lengths_.end()) return samples_.back();
    const size_t hi = static_cast<size_t>(it - lengths_.begin());
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    // With lengths 0, 4 and 10, d = 7 falls between the last two and gives t = 0.5.
    const float t = span > 0.0f ? (d - lengths_[lo]) / span : 0.0f;
    return Vec2::Lerp(samples_[lo], samples_[hi], t);
}

Vec2 BezierPath::PointAtDistance(float distance) const {
    Vec2 local = LocalPointAtDistance(distance);
    return Owner() ? Owner()->LocalToWorldMatrix().Apply(local) : local;
}

void BezierPath::DeclareFields(Fields<BezierPath>& fields) {
    fields.Base<Component>()
        .Value("closed", &BezierPath::closed)
        .Value("samplesPerSegment", &BezierPath::samplesPerSegment)

        .Value("points", &BezierPath::points);
}

// Loaded fields go into the members without SetPoints, so the table is marked stale here.
void BezierPath::OnFieldsLoaded(const nlohmann::json&, LoadContext&) { dirty_ = true; }

}  // namespace bellhop
