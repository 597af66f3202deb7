#pragma once
// The kind of a station. The number is what scenes store, and it keys the
// registry's per-kind lists and the characters' per-kind station handlers.
#include "content/ContentTypes.h"

namespace bellhop {

enum class NodeType {
    BaseNode = 0,  // plain waypoint
    RoomNode = 1,
    SuppliesNode = 2,
    DispenserNode = 3,
    CookNode = 4,
    Reception = 5,
    BroadcastNode = 6,
    ProcessNode = 7,
    TaxiWaitNode = 8,
    OrderNode = 9,
    OrderDeliveryNode = 10
};

template <>
struct EnumNames<NodeType> {
    static constexpr std::array<std::string_view, 11> names{
        "BaseNode",      "RoomNode",    "SuppliesNode", "DispenserNode", "CookNode",         "Reception",
        "BroadcastNode", "ProcessNode", "TaxiWaitNode", "OrderNode",     "OrderDeliveryNode"};
};

}  // namespace bellhop
