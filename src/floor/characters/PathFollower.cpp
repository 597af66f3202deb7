/*
 * Drives an object along a curve by distance travelled and pauses it at stop points. Each Update
 * runs in a fixed order: move, look for a stop point, count down a hold, then forget a point left
 * behind. canMove tells moving from holding, canCheckForWaitPoint blocks a new hold until the last
 * point is cleared, and waitPointConfig holds the index of the point concerned.
 */
#include "floor/characters/PathFollower.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/render/BezierPath.h"

namespace bellhop {

void PathFollower::Start() {
    canMove = true;
    canCheckForWaitPoint = true;
}

// An index that no longer fits holdPoints gives nullptr, as does having none. The pointer refers
// into the vector, so it must not be kept across changes to holdPoints.
WaitPointConfig* PathFollower::CurrentWaitPoint() {
    if (!waitPointConfig || *waitPointConfig >= holdPoints.size()) return nullptr;
    return &holdPoints[*waitPointConfig];
}

bool PathFollower::CheckForWaitPoint() {
    const Vec2 here = Owner()->WorldPosition();
    for (size_t i = 0; i < holdPoints.size(); ++i) {
        if (Vec2::Distance(holdPoints[i].point, here) <= StopRadius) {
            waitPointConfig = i;
            return true;
        }
    }
    return false;
}

void PathFollower::Update() {
    const float dt = static_cast<float>(Time::DeltaTime());
    BezierPath* curve = pathCreator.Get();
    if (curve && canMove) {
        distanceTravelled += speed * dt;
        pos = curve->PointAtDistance(distanceTravelled);
        aheadPos = curve->PointAtDistance(distanceTravelled + LookAhead);
        // The heading is the direction to a point slightly further along the curve. A step
        // straight up gives 90 degrees, plus angleOffset.
        rotation = aheadPos - pos;
        Owner()->SetWorldPosition(pos);
        angle = std::atan2(rotation.y, rotation.x) * 57.29578f + angleOffset;
        if (auto* view = dynamic_cast<ISpriteRotation*>(spriteRotation.Get())) view->SetRotation(angle);
    }

    // The hook runs when the hold begins, not on every frame of it.
    if (CheckForWaitPoint() && canCheckForWaitPoint && canMove) {
        canMove = false;
        if (WaitPointConfig* stop = CurrentWaitPoint()) stop->onReach.Invoke();
    }

    if (!canMove) {
        // The arrival frame counts towards the wait, so a wait of 0 runs onReach and onLeave in
        // the same frame. Without a current point the hold ends at once.
        waitTime += dt;
        WaitPointConfig* stop = CurrentWaitPoint();
        if (!stop || waitTime >= stop->wait) {
            waitTime = 0.0f;
            canMove = true;
            // The object still stands within the stop radius here, and would be held again next
            // frame if checks stayed on.
            canCheckForWaitPoint = false;
            if (stop) stop->onLeave.Invoke();
        }
    }

    // Forget the point once clear of it, so it is not taken twice in a row.
    if (const WaitPointConfig* stop = CurrentWaitPoint();
        stop && Vec2::Distance(stop->point, Owner()->WorldPosition()) > StopRadius) {
        canCheckForWaitPoint = true;
        waitPointConfig.reset();
    }
}

void PathFollower::DeclareFields(Fields<PathFollower>& fields) {
    fields.Base<Component>()
        .Implementing<ISpriteRotation>("spriteRotation", &PathFollower::spriteRotation, "sprite rotation")

        .Ref("pathCreator", &PathFollower::pathCreator)
        .Value("angleOffset", &PathFollower::angleOffset)
        .Value("speed", &PathFollower::speed)
        .Value("holdPoints", &PathFollower::holdPoints);
}

}  // namespace bellhop
