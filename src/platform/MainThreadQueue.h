#pragma once
// Work handed to the main thread, run by the world once a frame before any
// component's Start or Update. The outside services answer through it, so an
// answer never arrives inside the call that asked, and a worker thread (the
// connectivity probe) may post here too.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace bellhop {

class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Runs `action` in the first frame at least `delaySeconds` of real time
    // after the frame it was posted in (delay 0: the next frame). Safe from any thread.
    void Post(std::function<void()> action, double delaySeconds = 0.0);

    // The world's call at the start of a frame at real time `now`: runs what is
    // due, earliest first, equal times in the order posted. What those actions
    // post waits for a later frame.
    void RunDue(double now);

    size_t Pending() const;
    // Drops everything pending without running it (the world going).
    void Clear();

private:
    struct Entry {
        double due = 0.0;
        uint64_t order = 0;
        std::function<void()> action;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    double now_ = 0.0;  // real time of the last frame that ran
    uint64_t nextOrder_ = 0;
};

}  // namespace bellhop
