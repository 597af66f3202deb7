/*
 * Replays scripted input by frame number: entries stay sorted by frame, and next_ moves forward
 * past those already pushed.
 */
#include "platform/headless/ScriptedInput.h"

#include <algorithm>

namespace bellhop {

void ScriptedInput::Insert(Entry entry) {
    // The search starts at next_, so an entry for a past frame still plays at the next PushDue.
    // upper_bound places it after others of the same frame, keeping the order of the calls.
    auto at = std::upper_bound(entries_.begin() + static_cast<std::ptrdiff_t>(next_), entries_.end(), entry.frame,
                               [](uint64_t frame, const Entry& e) { return frame < e.frame; });
    entries_.insert(at, std::move(entry));
}

void ScriptedInput::Add(uint64_t frame, const PointerEvent& event) { Insert({frame, event}); }

void ScriptedInput::Add(uint64_t frame, const ZoomEvent& event) { Insert({frame, event}); }

void ScriptedInput::Add(uint64_t frame, Key key) { Insert({frame, key}); }

// Click(10, p) presses on frame 10 and releases on frame 11.
void ScriptedInput::Click(uint64_t frame, Vec2 position) {
    Add(frame, PointerEvent{PointerPhase::Down, position, 0});
    Add(frame + 1, PointerEvent{PointerPhase::Up, position, 0});
}

void ScriptedInput::PushDue(uint64_t frame, Input& input) {
    // Using <= also delivers entries of frames that were skipped.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const Action& action = entries_[next_].action;
        if (const auto* event = std::get_if<PointerEvent>(&action)) {
            input.Push(*event);
        } else if (const auto* zoom = std::get_if<ZoomEvent>(&action)) {
            input.PushZoom(*zoom);
        } else {
            input.PushKey(std::get<Key>(action));
        }
        ++next_;
    }
}

}  // namespace bellhop
