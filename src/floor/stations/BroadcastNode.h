#pragma once
// A relay: when the receptionist arrives here it taps each receiver station
// in turn, so one walk can set several stations going.
//
// Authored fields (component "BroadcastNode"), besides the station ones
// (nodeType defaults to BroadcastNode):
//   receiverNodes: list of paths to the stations to tap
#include <vector>

#include "floor/stations/BaseNode.h"

namespace bellhop {

class BroadcastNode : public BaseNode {
public:
    BroadcastNode();

    std::vector<Handle<BaseNode>> receiverNodes;

    // Next slot after the station's: taps every receiver, in list order.
    virtual void SendMessage();

    static void DeclareFields(Fields<BroadcastNode>& fields);
};

}  // namespace bellhop
