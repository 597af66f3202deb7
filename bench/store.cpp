// Store writes and reads: the committed SQLite store, the in-memory one, and the cached helper over SQLite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "economy/PlayerPrefsHelper.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"

using namespace bellhop;

namespace {

// The process id keeps two concurrent runs apart. Within one process the path is the same for each
// benchmark, so each removes the folder before the next opens it.
std::filesystem::path BenchFolder() {
    return std::filesystem::temp_directory_path() / ("bellhop-bench-" + std::to_string(::getpid()));
}

void SqliteSetInt(benchmark::State& state) {
    auto folder = BenchFolder();
    {
        // The inner block destroys the store before remove_all deletes the folder beneath it.
        auto store = SqliteStore::Open(folder);
        int i = 0;
        // The value changes on each pass, so no write repeats the one before.
        for (auto _ : state) store->SetInt("Coins", i++);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SqliteSetInt)->Unit(benchmark::kMicrosecond);

void SqliteGetInt(benchmark::State& state) {
    auto folder = BenchFolder();
    {
        auto store = SqliteStore::Open(folder);
        // Written first, so the timed reads find a stored value and do not fall back on the
        // default.
        store->SetInt("Coins", 42);
        for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Coins", 0));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SqliteGetInt)->Unit(benchmark::kMicrosecond);

void SqliteSetString(benchmark::State& state) {
    auto folder = BenchFolder();
    {
        auto store = SqliteStore::Open(folder);
        std::string record(2000, 'x');  // about the size of a hotel progress record
        for (auto _ : state) store->SetString("Hotel-1", record);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(SqliteSetString)->Unit(benchmark::kMicrosecond);

void MemorySetGet(benchmark::State& state) {
    MemoryStore store;
    int i = 0;
    for (auto _ : state) {
        store.SetInt("Coins", i++);
        benchmark::DoNotOptimize(store.GetInt("Coins", 0));
    }
}
BENCHMARK(MemorySetGet);

void CachedHelperGet(benchmark::State& state) {
    auto folder = BenchFolder();
    {
        auto store = SqliteStore::Open(folder);
        // The helper is given a raw pointer to a store owned by this block. It is set back to
        // nullptr before the block ends, or the helper would be left pointing at a destroyed
        // store.
        PlayerPrefsHelper::SetStore(store.get());
        PlayerPrefsHelper::SetInt("Coins", 7);
        for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefsHelper::GetInt("Coins", 0));
        PlayerPrefsHelper::SetStore(nullptr);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(CachedHelperGet);

}  // namespace

BENCHMARK_MAIN();
