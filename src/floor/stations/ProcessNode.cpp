/*
 * A tap on the counter does no serving itself: it hands this station to the floor's
 * CharacterManager as a stop for the receptionist, while the timings and completion rule are plain
 * authored data added to the inherited queue fields.
 */
#include "floor/stations/ProcessNode.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CharacterManager.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {

ProcessNode::ProcessNode() { nodeType = NodeType::ProcessNode; }
ProcessNode::~ProcessNode() = default;

void ProcessNode::OnItemClick() {
    if (CharacterManager* characters = Require<CharacterManager>()) characters->SetReceptionistNode(this);
}

void ProcessNode::DeclareFields(Fields<ProcessNode>& fields) {
    fields.Base<CustomerQueueNode>()
        .Value("productionTime", &ProcessNode::productionTime)
        .Value("patienceTime", &ProcessNode::patienceTime)
        .Value("processComplete", &ProcessNode::processComplete);
}

}  // namespace bellhop
