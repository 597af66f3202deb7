#pragma once
// A real press on the screen, as a finger makes it: down, a frame, up, a frame.
#include <functional>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace bellhop::test {

// The middle of the object's rectangle on the screen.
inline Vec2 ScreenCentre(const GameObject& object) {
    return object.GetComponent<RectTransform>()->ScreenRect().Center();
}

// Down and up at `at`, each followed by `frame` (the test's own frame step, its clock included),
// then a fresh input frame so the release is not read again.
inline void Press(World& world, Vec2 at, const std::function<void()>& frame) {
    world.GetInput().BeginFrame();
    world.GetInput().Push({PointerPhase::Down, at, 0});
    frame();
    world.GetInput().BeginFrame();
    world.GetInput().Push({PointerPhase::Up, at, 0});
    frame();
    world.GetInput().BeginFrame();
}

}  // namespace bellhop::test
