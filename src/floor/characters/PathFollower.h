#pragma once
// Moves a piece of scenery (a passing car, a cleaning cart) along a drawn
// curve at a steady speed, turning its picture to the heading and holding
// at stop points. Independent of the station graph.
//
// Authored fields (component "PathFollower"):
//   spriteRotation: path to the object whose component picks the picture for a heading
//   pathCreator: path to an object with a BezierPath
//   angleOffset, speed: floats
//   holdPoints: [{ "point": [x, y], "wait": seconds }, ...]
#include <optional>
#include <vector>

#include "floor/stations/WaitPointConfig.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class BezierPath;

// What turns a picture to a heading in degrees; the heading-sprite picker implements it.
class ISpriteRotation {
public:
    virtual ~ISpriteRotation() = default;
    virtual void SetRotation(float angle) = 0;
};

class PathFollower : public Component {
public:
    static constexpr float LookAhead = 0.1f;
    static constexpr float StopRadius = 0.1f;

    // Fields, in declaration order.
    Handle<Component> spriteRotation;  // an ISpriteRotation
    Handle<BezierPath> pathCreator;
    float angleOffset = 0.0f;
    float speed = 0.0f;
    std::vector<WaitPointConfig> holdPoints;
    float distanceTravelled = 0.0f;
    Vec2 pos;
    Vec2 aheadPos;
    Vec2 rotation;
    float angle = 0.0f;
    float waitTime = 0.0f;
    bool canMove = true;
    std::optional<size_t> waitPointConfig;  // index into holdPoints
    bool canCheckForWaitPoint = true;

    // Remembers the first stop point within reach (also while checks are off)
    // and tells whether there was one.
    bool CheckForWaitPoint();
    WaitPointConfig* CurrentWaitPoint();

    static void DeclareFields(Fields<PathFollower>& fields);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace bellhop
