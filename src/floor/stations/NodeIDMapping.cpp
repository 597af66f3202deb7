#include "floor/stations/NodeIDMapping.h"

#include <nlohmann/json.hpp>

#include "content/FieldReader.h"

namespace bellhop {

std::vector<std::string> NodeIDMapping::GetNodeNames() const {
    std::vector<std::string> names;
    names.reserve(nodeMapping.size());
    for (const auto& [name, id] : nodeMapping) names.push_back(name);
    return names;
}

int NodeIDMapping::GetNodeID(const std::string& key) const {
    auto it = nodeMapping.find(key);
    return it != nodeMapping.end() ? it->second : 0;
}

void NodeIDMapping::FromJson(const nlohmann::json& json, FieldReader& reader, NodeIDMapping& out) {
    if (const nlohmann::json* mapping = reader.Object(json, "nodeMapping")) {
        for (const auto& [name, id] : mapping->items()) {
            int value = 0;
            if (reader.Int(*mapping, name, value)) out.nodeMapping[name] = value;
        }
    }
    reader.StringList(json, "orderIds", out.orderIds);
}

}  // namespace bellhop
