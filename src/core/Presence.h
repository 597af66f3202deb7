#pragma once
// Managers that other parts of the game call but that may be missing from a
// scene (the map in a test scene, the sound in a tool) register themselves
// here under the interface their callers use. Callers test for presence and
// skip the call when there is none.
namespace bellhop {

template <typename Interface>
class Presence {
public:
    static Interface* Get() { return current_; }
    static void Set(Interface* instance) { current_ = instance; }
    // Only the registered instance may clear itself (a rejected duplicate must not).
    static void Clear(Interface* instance) {
        if (current_ == instance) current_ = nullptr;
    }

private:
    static inline Interface* current_ = nullptr;
};

}  // namespace bellhop
