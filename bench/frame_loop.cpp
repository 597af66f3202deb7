// One frame of the loop over many objects, and many pending routines advancing one frame.
#include <benchmark/benchmark.h>

#include "platform/World.h"

using namespace bellhop;

namespace {

class Spinner : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override {
        // Ninety units a second, so a step of 1/60 s adds 1.5. The angle is not wrapped and keeps
        // growing.
        angle += static_cast<float>(Time::DeltaTime()) * 90.0f;
        Owner()->transform.localRotation = angle;
    }
};

class Waiter : public Component {
public:
    Routine Loop() {
        // One wait covers 216000 frames of 1/60 s, so the routines stay pending unless a run gets
        // that long.
        for (;;) co_await Seconds(3600.0);
    }
};

void FrameWithUpdates(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    GameObject* root = world.CreateObject("Root");
    // One object in ten is a root of its own and the rest hang under Root: 1000 objects give 100
    // extra roots and 900 children.
    for (int i = 0; i < count; ++i) world.CreateObject("Obj", i % 10 == 0 ? nullptr : root)->AddComponent<Spinner>();
    // A step outside the timed loop keeps the new objects' first frame out of the result.
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void FrameWithPendingRoutines(benchmark::State& state) {
    World world;
    const int count = static_cast<int>(state.range(0));
    Waiter* waiter = world.CreateObject("Waiter")->AddComponent<Waiter>();
    for (int i = 0; i < count; ++i) waiter->StartRoutine(waiter->Loop());
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameWithPendingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
