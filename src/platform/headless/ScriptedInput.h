#pragma once
// Input played back by frame number, for runs without a window: each entry
// reaches Input on the frame it names, in the order it was added.
#include <cstdint>
#include <variant>
#include <vector>

#include "platform/Input.h"

namespace bellhop {

class ScriptedInput {
public:
    using Action = std::variant<PointerEvent, ZoomEvent, Key>;
    struct Entry {
        uint64_t frame = 0;
        Action action;
    };

    void Add(uint64_t frame, const PointerEvent& event);
    void Add(uint64_t frame, const ZoomEvent& event);
    void Add(uint64_t frame, Key key);
    // Pointer down at `frame` and up on the next frame, like a quick tap.
    void Click(uint64_t frame, Vec2 position);

    // Pushes every entry due by `frame` (World::Time().frameCount of the frame
    // about to run); entries for frames already gone come late rather than never.
    void PushDue(uint64_t frame, Input& input);

    bool Finished() const { return next_ >= entries_.size(); }
    size_t Pending() const { return entries_.size() - next_; }

private:
    void Insert(Entry entry);

    std::vector<Entry> entries_;  // sorted by frame, stable for equal frames
    size_t next_ = 0;
};

}  // namespace bellhop
