#include "floor/stations/ProcessNode.h"

#include <nlohmann/json.hpp>

#include "floor/characters/CharacterManager.h"
#include "floor/stations/IntVector3Field.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

ProcessNode::ProcessNode() { nodeType = NodeType::ProcessNode; }
ProcessNode::~ProcessNode() = default;

void ProcessNode::OnItemClick() {
    if (CharacterManager* characters = Require<CharacterManager>()) characters->SetReceptionistNode(this);
}

void ProcessNode::Load(const nlohmann::json& json, LoadContext& context) {
    CustomerQueueNode::Load(json, context);
    fields::Read(json, "productionTime", productionTime, *this);
    floorfields::ReadIntVector3(json, "patienceTime", patienceTime, *this);
    if (auto it = json.find("processComplete"); it != json.end()) {
        processComplete.reset();
        if (it->is_object()) {
            const std::string kind = it->value("kind", std::string());
            processComplete = IProcessComplete::Create(kind);
            if (processComplete) {
                processComplete->Load(*it, context, *this);
            } else {
                Log::Warning("Unknown counter completion \"", kind, "\" on ", Owner()->Name(), " in ",
                             context.Source());
            }
        } else if (!it->is_null()) {
            fields::ReportBadField(*this, "processComplete", "{\"kind\": <completion>, ...}");
        }
    }
}

}  // namespace bellhop
