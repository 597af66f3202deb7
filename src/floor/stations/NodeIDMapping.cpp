/*
 * Looks up station ids by name in an authored table and lists the names it holds.
 */
#include "floor/stations/NodeIDMapping.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"

namespace bellhop {

std::vector<std::string> NodeIDMapping::GetNodeNames() const {
    std::vector<std::string> names;
    names.reserve(nodeMapping.size());
    // The map is ordered by key, so names come out sorted, not in authored order.
    for (const auto& [name, id] : nodeMapping) names.push_back(name);
    return names;
}

int NodeIDMapping::GetNodeID(const std::string& key) const {
    // A name stored with id 0 looks the same to the caller as an unknown one.
    auto it = nodeMapping.find(key);
    return it != nodeMapping.end() ? it->second : 0;
}

void NodeIDMapping::DeclareFields(Fields<NodeIDMapping>& fields) {
    fields.Value("nodeMapping", &NodeIDMapping::nodeMapping)
        .Describe("station names to station ids")
        .Value("orderIds", &NodeIDMapping::orderIds)
        .Describe("the item ids offered for orders");
}

}  // namespace bellhop
