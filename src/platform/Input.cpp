#include "platform/Input.h"

#include <algorithm>

namespace bellhop {

void Input::BeginFrame() {
    events_.clear();
    keys_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
}

void Input::Push(const PointerEvent& event) {
    events_.push_back(event);
    if (event.pointerId != 0) return;
    position_ = event.screenPosition;
    positionKnown_ = true;
    if (event.phase == PointerPhase::Down) {
        downThisFrame_ = true;
        held_ = true;
    } else if (event.phase == PointerPhase::Up) {
        upThisFrame_ = true;
        held_ = false;
    }
}

void Input::PushKey(Key key) { keys_.push_back(key); }

bool Input::KeyPressed(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

void Input::ConsumeKey(Key key) { std::erase(keys_, key); }

}  // namespace bellhop
