// One frame of a hotel floor with 40 characters walking between stations:
// path following, the layered walk animation, re-routing whoever arrived,
// and (second case) gathering the frame's draw list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "floor/characters/CharacterController.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/PathManager.h"
#include "platform/DrawList.h"
#include "platform/World.h"
#include "platform/render/SceneRenderer.h"

using namespace bellhop;

namespace {

constexpr int kColumns = 8;
constexpr int kRows = 4;
constexpr int kCharacters = 40;

struct Floor {
    World world{BELLHOP_SOURCE_DATA_DIR};
    // The objects live in the world, so these raw pointers are good for as long as the world
    // member is.
    std::vector<BaseNode*> stations;
    std::vector<CharacterController*> walkers;
    uint64_t seed = 12345;

    Floor() {
        RegisterAllComponents();
        // A grid of stations joined to their neighbours, like corridors between rooms.
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                GameObject* object = world.CreateObject("Station");
                // Spacing is 160 units and the grid is centred on the origin: columns run from
                // -560 to 560, rows from -240 to 240.
                object->transform.localPosition = {-560.0f + 160.0f * column, -240.0f + 160.0f * row};
                auto* node = object->AddComponent<BaseNode>();
                node->nodeId = row * kColumns + column + 1;
                stations.push_back(node);
            }
        }
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                BaseNode* node = stations[row * kColumns + column];
                // Joining just to the next column and the next row meets each neighbouring pair
                // once: 28 joins along the rows and 24 along the columns.
                if (column + 1 < kColumns) Join(node, stations[row * kColumns + column + 1]);
                if (row + 1 < kRows) Join(node, stations[(row + 1) * kColumns + column]);
            }
        }
        GameObject* registry = world.CreateObject("PathManager");
        // The object stays inactive while its node list is filled, so PathManager first becomes
        // active with the 32 stations in place.
        registry->SetActive(false);
        auto* paths = registry->AddComponent<PathManager>();
        for (BaseNode* node : stations) paths->nodes.emplace_back(node);
        registry->SetActive(true);

        for (int i = 0; i < kCharacters; ++i) {
            const std::string path = i == 0 ? "Characters/Waiter" : "Characters/Guest-" + std::to_string(1 + i % 6);
            GameObject* object = world.Instantiate(path);
            auto* walker = object->GetComponent<CharacterController>();
            // Forty walkers share 32 stations, so the index wraps: walker 32 starts on station 0,
            // where the waiter stands.
            walker->SetInitialNode(stations[static_cast<size_t>(i) % stations.size()]);
            walkers.push_back(walker);
        }
        world.Step(1.0 / 60);
        Reroute();
    }

    static void Join(BaseNode* a, BaseNode* b) {
        a->neighbourNodeBaseNodes.emplace_back(b);
        b->neighbourNodeBaseNodes.emplace_back(a);
    }

    // Whoever stands still gets a new destination.
    void Reroute() {
        for (CharacterController* walker : walkers) {
            if (walker->isOnPath || walker->HasPendingPath()) continue;
            // Unsigned overflow wraps, which this generator relies on, and the fixed seed gives
            // the same draws on each run. The upper bits pick the station because the low bits
            // repeat quickly: the lowest five would cycle every 32 draws.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            walker->SetNode(stations[(seed >> 33) % stations.size()]);
        }
    }
};

void FloorFrame(benchmark::State& state) {
    Floor floor;
    for (auto _ : state) {
        floor.world.Step(1.0 / 60);
        floor.Reroute();
    }
    // Counts characters, not frames, so the rate stays comparable if kCharacters changes.
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(FloorFrame)->Unit(benchmark::kMicrosecond);

void FloorFrameWithDrawList(benchmark::State& state) {
    Floor floor;
    DrawList list;
    for (auto _ : state) {
        floor.world.Step(1.0 / 60);
        floor.Reroute();
        // One list serves the frames in turn, so it is emptied before the next gathering.
        list.Clear();
        CollectDrawList(floor.world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(FloorFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
