#pragma once
// Helpers for hotel floors built in code: stations joined both ways, the path
// registry over them, a station's task badge, and fixed frame steps.
#include <functional>
#include <vector>

#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "floor/stations/TickMark.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Animator.h"

namespace bellhop::test {

inline void Join(BaseNode* a, BaseNode* b) {
    a->neighbourNodeBaseNodes.emplace_back(b);
    b->neighbourNodeBaseNodes.emplace_back(a);
}

// The registry over `stations`, created the way a scene creates it: fields first, then Awake.
inline PathManager* AddPathManager(World& world, const std::vector<BaseNode*>& stations) {
    GameObject* object = world.CreateObject("PathManager");
    object->SetActive(false);
    auto* registry = object->AddComponent<PathManager>();
    for (BaseNode* station : stations) registry->nodes.emplace_back(station);
    object->SetActive(true);
    return registry;
}

// A task badge under the station; the caller makes it the waiter's or the receptionist's.
inline TickMark* AddBadge(World& world, BaseNode* station) {
    GameObject* badge = world.CreateObject("Badge", station->Owner());
    auto* animator = badge->AddComponent<Animator>();
    auto* tick = badge->AddComponent<TickMark>();
    tick->tickAnimator.Reset(animator);
    return tick;
}

inline void RunFrames(World& world, double frame, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(frame);
}

// Steps until `done`, at most `budget` frames, so a broken flow fails instead of hanging.
inline bool RunFramesUntil(World& world, double frame, const std::function<bool()>& done, int budget) {
    for (int i = 0; i < budget && !done(); ++i) world.Step(frame);
    return done();
}

}  // namespace bellhop::test
