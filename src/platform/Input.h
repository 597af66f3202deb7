#pragma once
// Raw input of one frame: pointer (mouse or touch) and keys. Screen
// coordinates are pixels with the origin at the top left.
#include <vector>

#include "platform/Math.h"

namespace bellhop {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 screenPosition;
    int pointerId = 0;  // 0 is the primary pointer (mouse or first finger)
};

enum class Key { Back, FullScreen, Confirm, Debug };

class Input {
public:
    // Called by the backend before it pushes the events of a new frame.
    void BeginFrame();
    void Push(const PointerEvent& event);
    void PushKey(Key key);

    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    bool PointerDownThisFrame() const { return downThisFrame_; }
    bool PointerUpThisFrame() const { return upThisFrame_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    bool PointerKnown() const { return positionKnown_; }
    bool KeyPressed(Key key) const;
    bool BackPressed() const { return KeyPressed(Key::Back); }

    // Lets one consumer (the back-key handler, the interface) take a key so others ignore it.
    void ConsumeKey(Key key);

private:
    std::vector<PointerEvent> events_;
    std::vector<Key> keys_;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool held_ = false;
    bool positionKnown_ = false;
    Vec2 position_;
};

}  // namespace bellhop
