#pragma once
// Authoring table for the tools that write floors and guest orders: station
// names to station ids, and the item ids offered for orders. The running
// game never reads it.
//   { "nodeMapping": {"Reception": 5, ...}, "orderIds": ["Coffee", ...] }
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace bellhop {

template <typename T>
class Fields;

class NodeIDMapping {
public:
    std::map<std::string, int> nodeMapping;
    std::vector<std::string> orderIds;

    // A new list of the station names.
    std::vector<std::string> GetNodeNames() const;
    // 0 for a name the table does not know.
    int GetNodeID(const std::string& key) const;

    static void DeclareFields(Fields<NodeIDMapping>& fields);
};

}  // namespace bellhop
