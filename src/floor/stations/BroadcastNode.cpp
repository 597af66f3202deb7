#include "floor/stations/BroadcastNode.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"

namespace bellhop {

BroadcastNode::BroadcastNode() { nodeType = NodeType::BroadcastNode; }

void BroadcastNode::SendMessage() {
    // A copy: a receiver's tap may not change the list under us.
    const std::vector<Handle<BaseNode>> receivers = receiverNodes;
    for (const Handle<BaseNode>& receiver : receivers) {
        if (BaseNode* station = receiver.Get()) station->OnItemClick();
    }
}

void BroadcastNode::DeclareFields(Fields<BroadcastNode>& fields) {
    fields.Base<BaseNode>().Ref("receiverNodes", &BroadcastNode::receiverNodes);
}

}  // namespace bellhop
