#pragma once
// A fading ribbon behind a moving object: records where the object was over
// the last `time` seconds and draws the points as joined segments whose width
// runs from startWidth (newest) to endWidth (oldest) and whose colour fades out.
//
// Authored fields (component "TrailLine"): time, startWidth, endWidth, color, minVertexDistance,
//   sortingLayer, sortingOrder
#include <deque>

#include "platform/render/Renderer.h"

namespace bellhop {

class TrailLine : public Renderer {
public:
    float time = 0.3f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color color = Color::White().WithAlpha(0.6f);
    float minVertexDistance = 2.0f;

    struct Point {
        Vec2 position;
        double age = 0.0;
    };
    const std::deque<Point>& Points() const { return points_; }
    void Clear() { points_.clear(); }

    void Draw(const CameraView& view, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<TrailLine>& fields);

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace bellhop
