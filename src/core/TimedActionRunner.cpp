/*
 * Keeps one runner registered per world and turns each delayed or repeated action into a routine
 * on it. In returns the runner held in a world-local slot or makes a new one; Awake fills that
 * slot and OnDestroy empties it. The start calls wrap the action they are given and, apart from
 * WaitForInitDone, return a handle for Stop.
 */
#include "core/TimedActionRunner.h"

#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace bellhop {
namespace {
// The world's registered runner.
struct RunnerSlot {
    Handle<TimedActionRunner> runner;
};

bool Usable(const TimedActionRunner* runner) {
    // A runner whose object is on its way out would swallow new actions.
    return runner && runner->Owner() && !runner->Owner()->IsDestroyQueued();
}
}  // namespace

TimedActionRunner* TimedActionRunner::In(World& world) {
    TimedActionRunner* runner = world.WorldLocal<RunnerSlot>().runner.Get();
    if (Usable(runner)) return runner;
    // Awake runs inside AddComponent and registers the new runner.
    return world.CreateObject("TimedActionRunner")->AddComponent<TimedActionRunner>();
}

void TimedActionRunner::Awake() { GetWorld().WorldLocal<RunnerSlot>().runner.Reset(this); }

void TimedActionRunner::OnDestroy() {
    Handle<TimedActionRunner>& registered = GetWorld().WorldLocal<RunnerSlot>().runner;
    // In may already have replaced this runner while it was queued for destruction, and the new
    // one took the slot in its Awake; an unconditional reset would drop that replacement.
    if (registered.Get() == this) registered.Reset();
}

RoutineHandle TimedActionRunner::Wait(double seconds, std::function<void()> action) {
    return After(seconds, RoutineClock::Game, std::move(action));
}

RoutineHandle TimedActionRunner::UnscaleWait(double seconds, std::function<void()> action) {
    return After(seconds, RoutineClock::Real, std::move(action));
}

RoutineHandle TimedActionRunner::WaitForFrame(std::function<void()> action) {
    return StartRoutine(EndOfFrameRoutine(std::move(action)));
}

RoutineHandle TimedActionRunner::InvokeRepeat(double wait, std::function<void()> action) {
    return StartRoutine(RepeatRoutine(wait, std::move(action)));
}

void TimedActionRunner::Stop(RoutineHandle handle) { StopRoutine(handle); }

void TimedActionRunner::WaitForInitDone(std::function<bool()> isReady, std::function<void()> onInitDone) {
    // Calling an empty std::function throws, so an empty isReady ends here and onInitDone is never
    // called.
    if (!isReady) {
        Log::Warning("WaitForInitDone without a way to look the object up; nothing to wait for");
        return;
    }
    // The routine runs up to its first wait inside StartRoutine, so a ready
    // object is answered within this call.
    StartRoutine(InitDoneRoutine(std::move(isReady), std::move(onInitDone)));
}

// Taken by value so the action lives in the coroutine frame across the wait; a reference could
// dangle by the time it is called.
Routine TimedActionRunner::EndOfFrameRoutine(std::function<void()> action) {
    co_await EndOfFrame();
    if (action) action();
}

Routine TimedActionRunner::RepeatRoutine(double wait, std::function<void()> action) {
    // The loop has no exit of its own: with a wait of 2 the action runs at about 2, 4 and 6
    // seconds until the routine is stopped.
    for (;;) {
        co_await Seconds(wait);
        if (action) action();
    }
}

Routine TimedActionRunner::InitDoneRoutine(std::function<bool()> isReady, std::function<void()> onInitDone) {
    while (!isReady()) co_await NextFrame();
    if (onInitDone) onInitDone();
}

}  // namespace bellhop
