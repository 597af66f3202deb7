// Walking-path searches on generated floors: a large one (200 stations) and
// one of the size hotels really have (30). Each search runs once per tap or
// guest step, so a search must stay far below a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "platform/Random.h"
#include "platform/World.h"

using namespace bellhop;

namespace {

struct Floor {
    World world;
    PathManager* registry = nullptr;
    std::vector<BaseNode*> nodes;
};

// A width x height grid of stations; about one street in seven is one way,
// one station in six is slow (weightFactor 2..3), one in ten guests only.
void BuildFloor(Floor& floor, int width, int height) {
    // The fixed seed makes the floor the same on each run. Adding, removing or reordering a draw
    // below changes the whole floor, and timings can then no longer be compared with earlier ones.
    Random random(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            GameObject* object = floor.world.CreateObject("Station");
            // Columns stand 90 apart with up to 15 of jitter either way, so neighbours in a row
            // keep at least 60 between them.
            object->transform.localPosition = {x * 90.0f + random.Range(-15.0f, 15.0f), y * 90.0f};
            BaseNode* node = object->AddComponent<BaseNode>();
            // The id equals the station's index in floor.nodes, starting at 0.
            node->nodeId = y * width + x;
            if (random.Chance(1.0f / 6.0f)) node->weightFactor = random.Range(2.0f, 3.0f);
            // The chance is drawn before the column test, so edge columns use up a draw too. They
            // never become guests only, which keeps both corners used by CornerToCorner open to
            // the waiter.
            if (random.Chance(0.1f) && x > 0 && x < width - 1) node->walkerType = {CharacterType::Customer};
            floor.nodes.push_back(node);
        }
    }
    auto at = [&](int x, int y) { return floor.nodes[static_cast<size_t>(y * width + x)]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= width || y + dy >= height) continue;
                BaseNode* a = at(x, y);
                BaseNode* b = at(x + dx, y + dy);
                a->neighbourNodeBaseNodes.emplace_back(b);
                // The link from a to b is there in any case and just the way back may be missing.
                // One-way streets alone therefore cannot cut the first station off from the last.
                if (!random.Chance(1.0f / 7.0f)) b->neighbourNodeBaseNodes.emplace_back(a);
            }
        }
    }
    GameObject* holder = floor.world.CreateObject("PathManager");
    // Inactive until the list is filled, so the registry does not become active with an empty
    // floor.
    holder->SetActive(false);
    floor.registry = holder->AddComponent<PathManager>();
    for (BaseNode* node : floor.nodes) floor.registry->nodes.emplace_back(node);
    holder->SetActive(true);
}

void CornerToCorner(benchmark::State& state) {
    Floor floor;
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BuildFloor(floor, width, height);
    BaseNode* start = floor.nodes.front();
    BaseNode* end = floor.nodes.back();
    for (auto _ : state) {
        auto path = floor.registry->FindShortestPath(start, end, CharacterType::Waiter);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["stations"] = static_cast<double>(floor.nodes.size());
}
BENCHMARK(CornerToCorner)->Args({20, 10})->Args({6, 5})->Unit(benchmark::kMicrosecond);

void RandomWalks(benchmark::State& state) {
    Floor floor;
    BuildFloor(floor, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // A generator apart from the floor's, so the sequence of walks does not depend on how many
    // draws built the floor.
    Random random(11);
    const int count = static_cast<int>(floor.nodes.size());
    for (auto _ : state) {
        // The result is used directly as an index, so Range must leave out its upper bound: 200
        // stations need 0 to 199. Start and end may be the same station.
        BaseNode* start = floor.nodes[static_cast<size_t>(random.Range(0, count))];
        BaseNode* end = floor.nodes[static_cast<size_t>(random.Range(0, count))];
        const CharacterType walker = random.Chance(0.5f) ? CharacterType::Customer : CharacterType::Waiter;
        auto path = floor.registry->FindShortestPath(start, end, walker);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["stations"] = static_cast<double>(floor.nodes.size());
}
BENCHMARK(RandomWalks)->Args({20, 10})->Args({6, 5})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
