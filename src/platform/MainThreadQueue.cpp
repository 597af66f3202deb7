/*
 * Collects actions from any thread under a mutex and runs the due ones on the thread that calls
 * RunDue.
 */
#include "platform/MainThreadQueue.h"

#include <algorithm>
#include <utility>

namespace bellhop {

void MainThreadQueue::Post(std::function<void()> action, double delaySeconds) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    // Due no earlier than just after the frame that already ran, so never in it.
    entries_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(action)});
}

void MainThreadQueue::RunDue(double now) {
    std::vector<Entry> ready;
    {
        std::lock_guard lock(mutex_);
        now_ = now;
        auto notDue = std::stable_partition(entries_.begin(), entries_.end(),
                                            [now](const Entry& entry) { return entry.due <= now; });
        ready.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(notDue));
        entries_.erase(entries_.begin(), notDue);
    }
    // Entries lie in posting order, which differs from due order once delays vary.
    std::sort(ready.begin(), ready.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Run with the lock released, so an action may post again; its new entry waits for the next
    // RunDue.
    for (Entry& entry : ready) entry.action();
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so the dropped actions are destroyed after it is released and
    // their destructors may use the queue.
    std::vector<Entry> gone;
    std::lock_guard lock(mutex_);
    gone.swap(entries_);
}

}  // namespace bellhop
