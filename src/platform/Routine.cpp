/*
 * Runs coroutines as cooperative routines that the scheduler resumes when their wait is over.
 * Start runs a routine up to its first wait; WaitAwaiter records in the shared RoutineState what
 * it waits for and which coroutine to resume, and AdvanceTimed or AdvanceEndOfFrame later calls
 * Resume. Nested routines share the state of their parent, so one state stands for the whole
 * chain. Finished states stay in routines_ until Compact, which holds off while depth_ shows that
 * a pass or a routine step is under way.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/Handle.h"
#include "platform/Log.h"

namespace bellhop {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    // A failed routine stops as a whole: the outer steps do not go on.
    if (promise.continuation && !(promise.state && promise.state->finished)) return promise.continuation;
    // With no parent to go back to, the chain is over; the no-op handle returns control to whoever
    // called resume.
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

// Rethrowing is how the handlers get at the exception's type. Marking the state finished then
// makes FinalAwaiter skip the parent: if A awaits B and B throws, A does not continue, and Resume
// destroys the chain from its root.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error("Routine stopped by an exception: ", error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    if (state) state->finished = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child needs the state so that waits inside it can find the scheduler. Returning its
    // handle starts the child at once, with no frame lost, and the continuation brings control
    // back to the parent.
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* state = h.promise().state;
    if (!state) return;  // not started through a scheduler: stays suspended until destroyed
    RoutineScheduler* scheduler = state->scheduler;
    // This is the innermost waiting coroutine, not the root, so waking continues exactly where the
    // chain stopped.
    state->resumePoint = h;
    state->wait = kind;
    state->duration = seconds;
    state->elapsed = 0.0;
    state->predicate = std::move(predicate);
    state->waitFrame = scheduler->frame_;
    // Time left over from a wait that ended this frame counts towards the next one of the same
    // kind. With waits of 0.25 s and steps of 0.2 s, the first ends at 0.4 and carries 0.15, so
    // the second ends one step later at 0.35 instead of needing two steps.
    if (state->carryFrame == scheduler->frame_) {
        if (kind == WaitKind::ScaledSeconds) state->elapsed = state->carryScaled;
        if (kind == WaitKind::RealSeconds) state->elapsed = state->carryReal;
    }
    // The carry is good for one wait; whatever kind this wait is, a later one cannot use it again.
    state->carryFrame = UINT64_MAX;
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const Trackable* owner) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = owner;
    state->hasOwner = owner != nullptr;
    if (owner) state->ownerToken = owner->LifeToken();
    state->scheduler = this;
    state->root = std::move(routine);
    state->root.handle_.promise().state = state.get();
    state->resumePoint = state->root.handle_;
    // The state lives behind a unique_ptr, so this pointer survives routines_ growing when the
    // first step starts other routines.
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    Resume(*raw);
    RoutineHandle handle(raw->id);
    // A routine that ended in its first step gives an empty handle. The state is read before
    // Compact, which may free it.
    if (raw->finished) handle = {};
    Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.finished || state.running) return;
    state.running = true;
    // Cleared before resuming, so that the wait just served cannot count again; the next
    // WaitAwaiter sets a new one.
    state.wait = WaitKind::None;
    ++depth_;
    state.resumePoint.resume();
    --depth_;
    state.running = false;
    if (state.cancelled) state.finished = true;
    if (state.finished) {
        // The coroutine and its predicate are released now, while the state itself stays in the
        // list until Compact.
        state.predicate = nullptr;
        state.root.Destroy();
    }
}

void RoutineScheduler::Cancel(RoutineState& state) {
    if (state.finished) return;
    // A routine stopping itself finishes once its current step returns.
    if (state.running) {
        state.cancelled = true;
        return;
    }
    state.finished = true;
    state.predicate = nullptr;
    state.root.Destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& state : routines_) {
        if (state->id == handle.Id()) Cancel(*state);
    }
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Trackable* owner) {
    if (!owner) return;
    for (auto& state : routines_) {
        if (state->owner == owner) Cancel(*state);
    }
    Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& state : routines_) Cancel(*state);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& state : routines_) {
        if (state->id == handle.Id()) return !state->finished;
    }
    return false;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& state) { return !state->finished; }));
}

void RoutineScheduler::AdvanceTimed(double scaledDelta, double realDelta) {
    scaledDelta_ = scaledDelta;
    realDelta_ = realDelta;
    ++depth_;
    // Routines started during the pass lie beyond count and are left for a later one. Indices are
    // used because such a start may reallocate the vector, and depth_ keeps Compact from shifting
    // them.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.finished || state.running) continue;
        // A routine without an owner has no token set, so hasOwner keeps it from being taken for
        // one whose owner is gone.
        if (state.hasOwner && state.ownerToken.expired()) {
            Cancel(state);
            continue;
        }
        // A wait begun in the current frame is not advanced until a later one.
        if (state.waitFrame >= frame_) continue;
        bool due = false;
        switch (state.wait) {
            case WaitKind::ScaledSeconds:
                state.elapsed += scaledDelta;
                if (state.elapsed >= state.duration) {
                    state.carryScaled = state.elapsed - state.duration;
                    state.carryReal = 0.0;
                    state.carryFrame = frame_;
                    due = true;
                }
                break;
            case WaitKind::RealSeconds:
                state.elapsed += realDelta;
                if (state.elapsed >= state.duration) {
                    state.carryReal = state.elapsed - state.duration;
                    state.carryScaled = 0.0;
                    state.carryFrame = frame_;
                    due = true;
                }
                break;
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Until:
                // An empty predicate counts as met, so the routine does not hang.
                due = !state.predicate || state.predicate();
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        if (due) Resume(state);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::AdvanceEndOfFrame() {
    ++depth_;
    const size_t count = routines_.size();
    std::vector<size_t> due;
    for (size_t i = 0; i < count; ++i) {
        const RoutineState& state = *routines_[i];
        if (!state.finished && !state.running && state.wait == WaitKind::EndOfFrame) due.push_back(i);
    }
    for (size_t i : due) {
        RoutineState& state = *routines_[i];
        // Checked again because a routine resumed earlier in this loop may have stopped this one.
        if (state.finished || state.wait != WaitKind::EndOfFrame) continue;
        Resume(state);
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Compact() {
    // The passes above hold indices and references into routines_, so erasing waits until the
    // outermost of them has ended.
    if (depth_ > 0) return;
    std::erase_if(routines_, [](const auto& state) { return state->finished && !state->running; });
}

}  // namespace bellhop
