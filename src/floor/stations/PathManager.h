#pragma once
// The floor's registry of stations: every station in authored order, the
// stations grouped by kind, look-up by id and kind, the walking path for a
// kind of character, the level lifecycle passed on to every station, the
// green pulse on the stations that supply an item, and the flag that lets
// taps on stations through (the tutorial switches it).
//
// Authored fields (component "PathManager"):
//   nodes: list of paths to the station objects, in lifecycle order;
//   indicatorNodes: {"<itemId>": [paths to the stations supplying it], ...}.
#include <map>
#include <string>
#include <vector>

#include "core/CharacterType.h"
#include "core/Manager.h"
#include "floor/stations/BaseNode.h"
#include "floor/stations/NodeType.h"
#include "interfaces/Floor.h"
#include "platform/Handle.h"
#include "platform/Log.h"

namespace bellhop {

class PathManager : public Manager<PathManager, IStationEffects> {
public:
    std::vector<Handle<BaseNode>> nodes;
    std::map<std::string, std::vector<Handle<BaseNode>>> indicatorNodes;
    // Built on creation from `nodes`; later additions to `nodes` are not grouped.
    std::map<NodeType, std::vector<Handle<BaseNode>>> mapNodes;

    bool CanTouchNode() const { return canTouchNode_; }
    void SetCanTouchNode(bool canTouch) { canTouchNode_ = canTouch; }

    // The first station in `nodes` with that id, or nullptr.
    BaseNode* FindNode(int nodeId) const;
    // Every station of the kind as T; a station of another class there is a
    // configuration error: logged and left out.
    template <typename T>
    std::vector<T*> FindNodes(NodeType nodeType) const;
    // The first station of the kind as T, or nullptr.
    template <typename T>
    T* GetNode(NodeType nodeType) const;

    // Stations from start to end, both included; just {end} when end cannot be
    // reached by that kind of character (or start does not admit it).
    std::vector<BaseNode*> FindShortestPath(BaseNode* start, BaseNode* end, CharacterType characterType);
    // Runs the search, leaving each reached station's predecessor on it; returns end.
    BaseNode* DijkstrasAlgo(BaseNode* start, BaseNode* end, CharacterType characterType);

    void InitAllNodes();
    void ResetAllNodes();
    void OnGameWin();
    // Pulses every station listed for the item, in list order.
    void ShowGreenIndicator(const std::string& itemId);

    bool IsUpgradeEffectPlaying() const override;

    static void DeclareFields(Fields<PathManager>& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void BuildMapNodes();
    bool canTouchNode_ = true;
};

template <typename T>
std::vector<T*> PathManager::FindNodes(NodeType nodeType) const {
    std::vector<T*> found;
    auto it = mapNodes.find(nodeType);
    if (it == mapNodes.end()) return found;
    for (const Handle<BaseNode>& handle : it->second) {
        BaseNode* node = handle.Get();
        if (node == nullptr) continue;
        if (T* typed = dynamic_cast<T*>(node)) {
            found.push_back(typed);
        } else {
            Log::Error("Station ", node->NodeId(), " of kind ", EnumName(nodeType), " is not a ", typeid(T).name());
        }
    }
    return found;
}

template <typename T>
T* PathManager::GetNode(NodeType nodeType) const {
    auto it = mapNodes.find(nodeType);
    if (it == mapNodes.end()) return nullptr;
    for (const Handle<BaseNode>& handle : it->second) {
        if (BaseNode* node = handle.Get()) return dynamic_cast<T*>(node);
    }
    return nullptr;
}

}  // namespace bellhop
