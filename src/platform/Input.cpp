/*
 * Collects the input events of one frame and derives pointer state from them. BeginFrame must run
 * before a frame's events are pushed, as it drops what belonged to the previous one. The primary
 * pointer's held state and position, and presses not yet released, carry over between frames.
 */
#include "platform/Input.h"

#include <algorithm>

namespace bellhop {

void Input::BeginFrame() {
    events_.clear();
    zooms_.clear();
    keys_.clear();
    typed_.clear();
    downThisFrame_ = false;
    upThisFrame_ = false;
    // Released presses stay readable for the rest of their frame and leave only here.
    std::erase_if(pressed_, [](const PressedPointer& p) { return p.releasedThisFrame; });
    for (PressedPointer& pointer : pressed_) {
        pointer.delta = {};
        pointer.pressedThisFrame = false;
    }
}

void Input::Push(const PointerEvent& event) {
    events_.push_back(event);
    TrackPressed(event);
    // Other fingers show up only in the event list and the pressed list.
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

void Input::TrackPressed(const PointerEvent& event) {
    // The list stays sorted by id, so this finds either the entry or the place to insert it.
    auto it = std::lower_bound(pressed_.begin(), pressed_.end(), event.pointerId,
                               [](const PressedPointer& p, int id) { return p.pointerId < id; });
    const bool known = it != pressed_.end() && it->pointerId == event.pointerId;
    if (event.phase == PointerPhase::Down) {
        // A second down without an up in between starts the press afresh.
        PressedPointer pointer{event.pointerId, event.screenPosition, {}, true, false};
        if (known) {
            *it = pointer;
        } else {
            pressed_.insert(it, pointer);
        }
        return;
    }
    if (!known || it->releasedThisFrame) return;  // a hovering mouse, or the rest of a gone press
    // Several moves in a frame add up: from 10 to 14 to 19 gives a delta of 9.
    it->delta += event.screenPosition - it->screenPosition;
    it->screenPosition = event.screenPosition;
    if (event.phase == PointerPhase::Up) it->releasedThisFrame = true;
}

void Input::PushZoom(const ZoomEvent& event) { zooms_.push_back(event); }

void Input::PushKey(Key key) { keys_.push_back(key); }

void Input::PushText(std::string_view text) { typed_ += text; }

bool Input::KeyPressed(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

// Removes every copy, since a key pushed twice in a frame is stored twice.
void Input::ConsumeKey(Key key) { std::erase(keys_, key); }

}  // namespace bellhop
