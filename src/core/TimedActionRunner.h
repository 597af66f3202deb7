#pragma once
// Runs delayed and repeated actions for code that has no component of its
// own to start routines on. Every pending action is a routine owned by the
// runner, so it dies with the runner: a runner made on demand belongs to the
// current scene and takes its pending actions with it when the scene goes.
#include <functional>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace bellhop {

class World;

class TimedActionRunner : public Component {
public:
    // The world's live runner; made on a new "TimedActionRunner" object in
    // that world when there is none. Never absent.
    static TimedActionRunner* In(World& world);

    // After `seconds` of scaled time (stops while the game is paused).
    RoutineHandle Wait(double seconds, std::function<void()> action);
    // After `seconds` of real time, paused or not.
    RoutineHandle UnscaleWait(double seconds, std::function<void()> action);
    // At the end of the current frame.
    RoutineHandle WaitForFrame(std::function<void()> action);
    // Every `wait` seconds of scaled time, first after one wait, until stopped.
    RoutineHandle InvokeRepeat(double wait, std::function<void()> action);
    // A stopped action is never called.
    void Stop(RoutineHandle handle);

    // Calls onInitDone once isReady() answers true: at once inside this call
    // if it already does, otherwise from the first frame it does. The getter
    // is asked anew each frame, so an object made later is seen.
    void WaitForInitDone(std::function<bool()> isReady, std::function<void()> onInitDone);
    template <typename T>
    void WaitForInitDone(std::function<T*()> getter, std::function<void()> onInitDone) {
        std::function<bool()> isReady;
        if (getter) isReady = [getter = std::move(getter)] { return getter() != nullptr; };
        WaitForInitDone(std::move(isReady), std::move(onInitDone));
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine EndOfFrameRoutine(std::function<void()> action);
    Routine RepeatRoutine(double wait, std::function<void()> action);
    Routine InitDoneRoutine(std::function<bool()> isReady, std::function<void()> onInitDone);
};

}  // namespace bellhop
