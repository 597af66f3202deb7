// The busiest shipped level played by the autoplayer: game seconds simulated
// per wall second, and the slowest frame while the level ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "app/Autoplayer.h"
#include "app/GameComponents.h"
#include "platform/Log.h"

using namespace bellhop;

namespace {

// The last level of the second hotel: the most guests, every station unlocked.
void BusiestLevel(benchmark::State& state) {
    RegisterAllComponents();
    Log::SetFilter(LogLevel::Error);
    AutoplayOptions options;
    options.dataFolder = BELLHOP_SOURCE_DATA_DIR;
    Autoplayer player(options);
    const std::string hotel = "Hotel-2";
    const int level = player.LevelCount(hotel);
    double gameSeconds = 0.0, wallMilliseconds = 0.0, peak = 0.0;
    for (auto _ : state) {
        auto results = player.PlayHotel(hotel, level, level);
        if (results.empty()) {
            state.SkipWithError("level did not run");
            return;
        }
        gameSeconds += results.back().gameSeconds;
        wallMilliseconds += results.back().wallMilliseconds;
        peak = std::max(peak, results.back().peakFrameMicroseconds);
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / (wallMilliseconds / 1000.0);
    state.counters["peak_frame_us"] = peak;
}
BENCHMARK(BusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
