#pragma once
// Raw input of one frame: pointers (mouse or touches), zoom requests (wheel,
// trackpad pinch) and keys. Screen coordinates are pixels with the origin at
// the top left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace bellhop {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 screenPosition;
    int pointerId = 0;  // 0 is the primary pointer (mouse or first finger); further fingers count up from 1
};

// A request to zoom at a point of the screen, in wheel notches: positive zooms in
// (wheel turned away from the player, fingers spread on a trackpad). Fractions come
// from smooth wheels and trackpads.
struct ZoomEvent {
    float amount = 0.0f;
    Vec2 screenPosition;
};

// A pointer while it is pressed, and once more in the frame it is let go. The mouse
// counts only while its button is down, so a hovering mouse is no touch.
struct PressedPointer {
    int pointerId = 0;
    Vec2 screenPosition;
    Vec2 delta;  // moved since the previous frame (zero in the frame it went down)
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// Debug: the debug aids' key (F3); Erase: the last typed character (Backspace).
enum class Key { Back, FullScreen, Confirm, Debug, Erase };

class Input {
public:
    // Called by the backend before it pushes the events of a new frame.
    void BeginFrame();
    void Push(const PointerEvent& event);
    void PushZoom(const ZoomEvent& event);
    void PushKey(Key key);
    // Text typed this frame (UTF-8), for the focused text field.
    void PushText(std::string_view text);

    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    const std::vector<ZoomEvent>& ZoomEvents() const { return zooms_; }
    // Sorted by pointer id.
    const std::vector<PressedPointer>& PressedPointers() const { return pressed_; }
    bool PointerDownThisFrame() const { return downThisFrame_; }
    bool PointerUpThisFrame() const { return upThisFrame_; }
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    bool PointerKnown() const { return positionKnown_; }
    bool KeyPressed(Key key) const;
    bool BackPressed() const { return KeyPressed(Key::Back); }
    const std::string& TypedText() const { return typed_; }

    // Lets one consumer (the back-key handler, the interface) take a key so others ignore it.
    void ConsumeKey(Key key);

private:
    void TrackPressed(const PointerEvent& event);

    std::vector<PointerEvent> events_;
    std::vector<ZoomEvent> zooms_;
    std::vector<PressedPointer> pressed_;
    std::vector<Key> keys_;
    std::string typed_;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    bool held_ = false;
    bool positionKnown_ = false;
    Vec2 position_;
};

}  // namespace bellhop
