/*
 * Checks the shortest-path search between linked stations in three ways: hand-made maps with known
 * answers, several searches in a row on the same stations, and a random grid compared with a
 * second, simpler solver. A search leaves its cost and predecessors on the stations, so a cost
 * must be read before the next search. Cost grows leg by leg: the cost so far is multiplied by the
 * factor of the station being left, then the length of the leg is added. Where no walk exists, the
 * answer is the target alone, not an empty list.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "FloorFixture.h"
#include "platform/Random.h"

namespace bellhop::test {
namespace {

constexpr CharacterType kWaiter = CharacterType::Waiter;
constexpr CharacterType kGuest = CharacterType::Customer;

struct NodeSpec {
    const char* name;
    Vec2 position;
    std::vector<CharacterType> walkers{};  // empty: everyone
    // Multiplies the cost built up on reaching this station before the next leg is added. Two legs
    // of 100 with factor 3 in the middle cost 100 * 3 + 100 = 400. On the start station it has no
    // effect, because the cost there is 0.
    float weightFactor = 1.0f;
};

struct PathCase {
    const char* what;
    std::vector<NodeSpec> nodes;     // in registry order
    std::vector<std::string> edges;  // "A>B" one way, "A-B" both ways
    const char* start;
    const char* end;
    CharacterType walker;
    std::vector<std::string> expected;
};

class PathSearchTest : public FloorFixture {
protected:
    // Builds the stations and edges of the case and runs one search. Stations are created and
    // registered in the order of the case, which the equal-cost cases depend on. Nothing is
    // destroyed here, so edges are resolved through this call's own map and cannot reach a station
    // of the same name from an earlier case.
    std::vector<std::string> Search(const PathCase& c) {
        std::map<std::string, BaseNode*> byName;
        std::vector<BaseNode*> order;
        for (const NodeSpec& entry : c.nodes) {
            BaseNode* node = MakeNode(entry.name, entry.position);
            if (!entry.walkers.empty()) node->walkerType = entry.walkers;
            node->weightFactor = entry.weightFactor;
            byName[entry.name] = node;
            order.push_back(node);
        }
        for (const std::string& edge : c.edges) {
            // The first name ends at the first > or -, so station names must contain neither.
            // "A>B" is cut at 1 into "A" and "B"; a name the case does not list makes at() throw.
            const size_t cut = edge.find_first_of(">-");
            BaseNode* from = byName.at(edge.substr(0, cut));
            BaseNode* to = byName.at(edge.substr(cut + 1));
            if (edge[cut] == '>') {
                Link(from, to);
            } else {
                LinkBoth(from, to);
            }
        }
        PathManager* registry = MakeRegistry(order);
        return Names(registry->FindShortestPath(byName.at(c.start), byName.at(c.end), c.walker));
    }
};

TEST_F(PathSearchTest, FindsTheCheapestWalkForEachKindOfCharacter) {
    using V = std::vector<std::string>;
    const std::vector<CharacterType> guestOnly{kGuest};
    // Each side is about 141.4 long, so both ways from A to D cost about 282.8 and only the
    // listing order can decide.
    const std::vector<NodeSpec> diamond{{"A", {0, 0}}, {"B", {100, 100}}, {"C", {100, -100}}, {"D", {200, 0}}};
    const std::vector<NodeSpec> diamondOtherOrder{
        {"A", {0, 0}}, {"C", {100, -100}}, {"B", {100, 100}}, {"D", {200, 0}}};
    const std::vector<std::string> diamondEdges{"A-B", "A-C", "B-D", "C-D"};
    const std::vector<NodeSpec> ring{{"A", {0, 0}}, {"B", {100, 0}}, {"C", {50, 100}}};
    // Through G the walk costs 200, through D about 447.2, so a walker who takes D was kept off G.
    const std::vector<NodeSpec> gate{{"A", {0, 0}}, {"G", {100, 0}, guestOnly}, {"B", {200, 0}}, {"D", {100, 200}}};
    const std::vector<std::string> gateEdges{"A-G", "G-B", "A-D", "D-B"};
    // The hall A-H-B has two legs of about 100.5. At factor 1 it costs 201 and beats the detour at
    // y 60, 2 * 116.6 = 233.2. At factor 3 it costs 100.5 * 3 + 100.5 = 402 and loses to that
    // detour, but still beats the one at y 400, about 824.6.
    auto bend = [](float hallFactor, float detourY) {
        return std::vector<NodeSpec>{
            {"A", {0, 0}}, {"H", {100, 10}, {}, hallFactor}, {"B", {200, 0}}, {"D", {100, detourY}}};
    };
    const std::vector<std::string> bendEdges{"A-H", "H-B", "A-D", "D-B"};

    const PathCase cases[] = {
        {"start equals end", {{"A", {0, 0}}, {"B", {50, 0}}}, {"A-B"}, "A", "A", kWaiter, V{"A"}},
        {"equal costs: the station listed first wins", diamond, diamondEdges, "A", "D", kWaiter, V{"A", "B", "D"}},
        {"equal costs, other listing order", diamondOtherOrder, diamondEdges, "A", "D", kWaiter, V{"A", "C", "D"}},
        {"one-way edge walked with its direction", ring, {"A>B", "B>C", "C>A"}, "A", "B", kWaiter, V{"A", "B"}},
        {"one-way edge: the way back goes around", ring, {"A>B", "B>C", "C>A"}, "B", "A", kWaiter, V{"B", "C", "A"}},
        {"one-way edge with no way back", ring, {"A>B"}, "B", "A", kWaiter, V{"A"}},
        {"a guest may use the guest-only gate", gate, gateEdges, "A", "B", kGuest, V{"A", "G", "B"}},
        {"a worker walks around the guest-only gate", gate, gateEdges, "A", "B", kWaiter, V{"A", "D", "B"}},
        {"a start the walker may not use gives the target alone", gate, gateEdges, "G", "B", kWaiter, V{"B"}},
        {"plain factor: the short hall", bend(1.0f, 60.0f), bendEdges, "A", "B", kWaiter, V{"A", "H", "B"}},
        {"factor 3 on the hall: the detour", bend(3.0f, 60.0f), bendEdges, "A", "B", kWaiter, V{"A", "D", "B"}},
        {"factor 3 but a far detour: the hall after all", bend(3.0f, 400.0f), bendEdges, "A", "B", kWaiter,
         V{"A", "H", "B"}},
        {"unreachable target", {{"A", {0, 0}}, {"B", {100, 0}}, {"C", {0, 100}}}, {"A-C"}, "A", "B", kWaiter, V{"B"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Search(c), c.expected);
    }
}

// All searches here share one registry and the same stations, so whatever one leaves behind is
// there for the next. The guest's search has to come first, since it is the one that passes
// through the gate.
TEST_F(PathSearchTest, EachSearchStartsFromCleanPredecessorsWhateverTheLastOneLeft) {
    // A guest-only gate G between A and B, and a worker detour through D.
    BaseNode* a = MakeNode("A", {0, 0});
    BaseNode* gate = MakeNode("G", {100, 0});
    gate->walkerType = {kGuest};
    BaseNode* b = MakeNode("B", {200, 0});
    BaseNode* d = MakeNode("D", {100, 200});
    BaseNode* island = MakeNode("Island", {400, 400});
    for (auto [from, to] : {std::pair{a, gate}, std::pair{gate, b}, std::pair{a, d}, std::pair{d, b}}) {
        LinkBoth(from, to);
    }
    PathManager* registry = MakeRegistry({a, gate, b, d, island});
    ASSERT_EQ(Names(registry->FindShortestPath(a, b, kGuest)), (std::vector<std::string>{"A", "G", "B"}));

    // The guest's walk left predecessors on the gate and on B; the waiter's searches must not follow them.
    EXPECT_EQ(Names(registry->FindShortestPath(b, gate, kWaiter)), std::vector<std::string>{"G"})
        << "a target closed to the walker is reported alone";
    EXPECT_EQ(Names(registry->FindShortestPath(d, b, kWaiter)), (std::vector<std::string>{"D", "B"}));
    EXPECT_EQ(Names(registry->FindShortestPath(d, island, kWaiter)), std::vector<std::string>{"Island"});
}

// Cost of the cheapest walk under the station factors, by relaxing every
// edge until nothing changes: the independent answer the search must match.
std::map<BaseNode*, double> ReferenceCosts(const std::vector<BaseNode*>& nodes, BaseNode* start, CharacterType walker) {
    std::map<BaseNode*, double> cost;
    for (BaseNode* node : nodes) cost[node] = std::numeric_limits<double>::infinity();
    // A closed start leaves every cost infinite, which matches the search's answer of the target
    // alone.
    if (!start->Admits(walker)) return cost;
    cost[start] = 0.0;
    // The loop ends because, with factors of 1 or more, going round a cycle cannot lower a cost.
    for (bool changed = true; changed;) {
        changed = false;
        for (BaseNode* from : nodes) {
            if (!from->Admits(walker) || std::isinf(cost[from])) continue;
            for (const Handle<BaseNode>& edge : from->GetNeighbourNode()) {
                BaseNode* to = edge.Get();
                if (!to->Admits(walker)) continue;
                const double d = Vec2::Distance(to->Owner()->WorldPosition(), from->Owner()->WorldPosition()) +
                                 cost[from] * from->WeightFactor();
                // The small margin keeps rounding differences from counting as an improvement and
                // causing another pass.
                if (d < cost[to] - 1e-6) {
                    cost[to] = d;
                    changed = true;
                }
            }
        }
    }
    return cost;
}

TEST_F(PathSearchTest, MatchesTheReferenceCostAndKeepsWorkersOffGuestOnlyWaypoints) {
    // A 7x7 grid with some one-way streets, slow stations and guest-only waypoints.
    Random random(20240601);
    constexpr int kSide = 7;
    std::vector<BaseNode*> nodes;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            BaseNode* node = MakeNode("N" + std::to_string(y * kSide + x), {x * 100.0f + random.Range(-20.0f, 20.0f),
                                                                            y * 100.0f + random.Range(-20.0f, 20.0f)});
            if (random.Chance(0.2f)) node->walkerType = {kGuest};
            // The second draw happens only when the first succeeds, so about a tenth of the
            // stations get 2 and a tenth get 3. Adding or moving a draw shifts the later ones and
            // gives another grid and other trials.
            if (random.Chance(0.2f)) node->weightFactor = random.Chance(0.5f) ? 2.0f : 3.0f;
            nodes.push_back(node);
        }
    }
    auto at = [&](int x, int y) { return nodes[static_cast<size_t>(y * kSide + x)]; };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Looking only right and down visits each neighbouring pair once: 2 * 7 * 6 = 84
            // pairs.
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= kSide || y + dy >= kSide) continue;
                BaseNode* a = at(x, y);
                BaseNode* b = at(x + dx, y + dy);
                const float roll = random.Value();
                if (roll < 0.15f) {
                    Link(a, b);
                } else if (roll < 0.3f) {
                    Link(b, a);
                } else {
                    LinkBoth(a, b);
                }
            }
        }
    }
    PathManager* registry = MakeRegistry(nodes);

    int reached = 0;
    for (int trial = 0; trial < 60; ++trial) {
        BaseNode* start = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        BaseNode* end = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
        const CharacterType walker = trial % 3 == 0 ? kGuest : (trial % 3 == 1 ? kWaiter : CharacterType::Receptionist);
        if (!end->Admits(walker)) continue;  // the walkers only ever head for stations open to them
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::vector<BaseNode*> path = registry->FindShortestPath(start, end, walker);
        const double expected = ReferenceCosts(nodes, start, walker)[end];
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), end);
        // Infinity covers both a closed start and a target cut off by closed stations or one-way
        // edges.
        if (std::isinf(expected)) {
            EXPECT_EQ(path.size(), 1u);
            continue;
        }
        ++reached;
        EXPECT_EQ(path.front(), start);
        // The tolerance grows with the cost: an expected 500 allows a difference of about 0.5.
        EXPECT_NEAR(end->GetWeight(), expected, 1e-3 * (1.0 + expected));
        for (size_t i = 0; i < path.size(); ++i) {
            EXPECT_TRUE(path[i]->Admits(walker)) << path[i]->Owner()->Name();
            if (i == 0) continue;
            // A correct total does not prove the hops, so each must follow an edge leaving the
            // previous station. This catches a one-way street walked backwards.
            const auto& edges = path[i - 1]->GetNeighbourNode();
            EXPECT_TRUE(std::find(edges.begin(), edges.end(), Handle<BaseNode>(path[i])) != edges.end())
                << "no edge " << path[i - 1]->Owner()->Name() << " > " << path[i]->Owner()->Name();
        }
    }
    EXPECT_GT(reached, 20);  // the grid must exercise real walks, not just dead ends
}

}  // namespace
}  // namespace bellhop::test
