#include "floor/stations/PathManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace bellhop {

void PathManager::Awake() {
    Manager::Awake();
    if (!IsRegistered()) return;
    BuildMapNodes();
    canTouchNode_ = true;
    // A new floor has no station effect running, whatever the last scene left behind.
    GetWorld().SceneLocal<StationEffectState>().isParticlePlaying = false;
}

void PathManager::OnDestroy() { Manager::OnDestroy(); }

void PathManager::BuildMapNodes() {
    mapNodes.clear();
    for (const Handle<BaseNode>& handle : nodes) {
        if (BaseNode* node = handle.Get()) mapNodes[node->GetNodeType()].push_back(handle);
    }
}

BaseNode* PathManager::FindNode(int nodeId) const {
    for (const Handle<BaseNode>& handle : nodes) {
        BaseNode* node = handle.Get();
        if (node != nullptr && node->NodeId() == nodeId) return node;
    }
    return nullptr;
}

BaseNode* PathManager::DijkstrasAlgo(BaseNode* start, BaseNode* end, CharacterType characterType) {
    struct Candidate {
        BaseNode* node;
        Vec2 position;
        size_t order;  // index in `nodes`: ties go to the earlier station
    };
    std::vector<Candidate> candidates;
    candidates.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        BaseNode* node = nodes[i].Get();
        if (node == nullptr) continue;
        // Every station starts clean, closed ones too: a target closed to this
        // walker must not hand back a chain an earlier search left on it.
        node->ResetWeightAndParent();
        if (node->Admits(characterType)) candidates.push_back({node, node->Owner()->WorldPosition(), i});
    }
    // The ends may lie outside the registry; they start clean as well.
    if (end != nullptr) end->ResetWeightAndParent();
    if (start != nullptr) {
        start->ResetWeightAndParent();
        start->SetWeight(0.0f);
    }

    while (!candidates.empty()) {
        // Sorting by cost and taking the first is taking the cheapest; with the
        // order as tie-break this is a stable sort over `nodes` order.
        auto cheapest =
            std::min_element(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
                const float wa = a.node->GetWeight(), wb = b.node->GetWeight();
                return wa < wb || (wa == wb && a.order < b.order);
            });
        const Candidate current = *cheapest;
        candidates.erase(cheapest);
        // Cost so far, scaled by this station's factor, before the next leg is added.
        const float carried = current.node->GetWeight() * current.node->WeightFactor();
        for (const Handle<BaseNode>& edge : current.node->GetNeighbourNode()) {
            BaseNode* neighbour = edge.Get();
            if (neighbour == nullptr || !neighbour->Admits(characterType)) continue;
            auto open = std::find_if(candidates.begin(), candidates.end(),
                                     [neighbour](const Candidate& c) { return c.node == neighbour; });
            if (open == candidates.end()) continue;
            const float cost = Vec2::Distance(open->position, current.position) + carried;
            if (cost < neighbour->GetWeight()) {
                neighbour->SetWeight(cost);
                neighbour->SetParentNode(current.node);
            }
        }
    }
    return end;
}

std::vector<BaseNode*> PathManager::FindShortestPath(BaseNode* start, BaseNode* end, CharacterType characterType) {
    std::vector<BaseNode*> path;
    BaseNode* at = DijkstrasAlgo(start, end, characterType);
    // Predecessors are set by this search only, so the chain ends at the start
    // (or at once, for an unreachable target); the bound only guards the loop.
    size_t budget = nodes.size() + 1;
    while (at != nullptr && budget-- > 0) {
        path.push_back(at);
        at = at->GetParentNode();
    }
    std::reverse(path.begin(), path.end());
    return path;
}

void PathManager::InitAllNodes() {
    for (const Handle<BaseNode>& handle : nodes) {
        if (BaseNode* node = handle.Get()) node->InitNode();
    }
}

void PathManager::ResetAllNodes() {
    for (const Handle<BaseNode>& handle : nodes) {
        if (BaseNode* node = handle.Get()) node->Reset();
    }
}

void PathManager::OnGameWin() {
    for (const Handle<BaseNode>& handle : nodes) {
        if (BaseNode* node = handle.Get()) node->OnGameWin();
    }
}

void PathManager::ShowGreenIndicator(const std::string& itemId) {
    auto it = indicatorNodes.find(itemId);
    if (it == indicatorNodes.end()) return;
    for (const Handle<BaseNode>& handle : it->second) {
        if (BaseNode* node = handle.Get()) node->ShowGreenIndicator();
    }
}

bool PathManager::IsUpgradeEffectPlaying() const {
    return GetWorld().SceneLocal<StationEffectState>().isParticlePlaying;
}

void PathManager::DeclareFields(Fields<PathManager>& fields) {
    fields.Base<Component>()
        .Ref("nodes", &PathManager::nodes)
        .Ref("indicatorNodes", &PathManager::indicatorNodes)

        .Describe("per item id, the stations that hand it out");
}

}  // namespace bellhop
