/*
 * Assigns arriving guests to taxis and creates those taxis on demand. SetDetails asks CurrentTaxi
 * for a usable one, falls back to CreateTaxi, and passes the arrival callback on. New taxis are
 * recorded in the taxis list for later removal, and the latest also becomes currentTaxi. InitNode
 * and Reset both destroy the listed taxis and forget the current one around the base class's own
 * work.
 */
#include "floor/stations/TaxiWaitNode.h"

#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/World.h"

namespace bellhop {

TaxiWaitNode::TaxiWaitNode() { nodeType = NodeType::TaxiWaitNode; }

// Searches depth first: an object's own components come before its children, and the first ITaxi
// found wins.
ITaxi* TaxiWaitNode::TaxiOf(GameObject* object) {
    if (object == nullptr) return nullptr;
    for (const auto& component : object->Components()) {
        if (auto* taxi = dynamic_cast<ITaxi*>(component.get())) return taxi;
    }
    for (GameObject* child : object->Children()) {
        if (ITaxi* taxi = TaxiOf(child)) return taxi;
    }
    return nullptr;
}

ITaxi* TaxiWaitNode::CurrentTaxi() const { return TaxiOf(currentTaxi.Get()); }

ITaxi* TaxiWaitNode::CreateTaxi() {
    if (taxiTemplate.empty()) {
        Log::Warning("Taxi stand ", NodeId(), " has no taxi template");
        return nullptr;
    }
    GameObject* created = GetWorld().Instantiate(taxiTemplate);
    ITaxi* taxi = TaxiOf(created);
    if (taxi == nullptr) {
        Log::Warning("Taxi template ", taxiTemplate, " has no taxi");
        // An object without a taxi is destroyed here, before it is listed, because RemoveAllTaxi
        // could not reach it later.
        if (created != nullptr) created->Destroy();
        return nullptr;
    }
    taxis.emplace_back(created);
    currentTaxi.Reset(created);
    return taxi;
}

void TaxiWaitNode::SetDetails(ITaxi::OnTaxiReached onTaxiReachedAtNode) {
    ITaxi* taxi = CurrentTaxi();
    // A taxi that already called its guests, or is full, leaves without this one.
    if (taxi == nullptr || taxi->IsTaxiAtNode() || !taxi->IsTaxiHasSit()) taxi = CreateTaxi();
    if (taxi != nullptr) taxi->SetDetails(this, std::move(onTaxiReachedAtNode));
}

// Leaves currentTaxi untouched, so callers reset it themselves. Handles that no longer yield an
// object are skipped.
void TaxiWaitNode::RemoveAllTaxi() {
    for (const Handle<GameObject>& taxi : taxis) {
        if (GameObject* object = taxi.Get()) object->Destroy();
    }
    taxis.clear();
}

void TaxiWaitNode::InitNode() {
    RemoveAllTaxi();
    CustomerQueueNode::InitNode();
    currentTaxi.Reset();
}

void TaxiWaitNode::Reset() {
    RemoveAllTaxi();
    CustomerQueueNode::Reset();
    currentTaxi.Reset();
}

void TaxiWaitNode::DeclareFields(Fields<TaxiWaitNode>& fields) {
    fields.Base<CustomerQueueNode>().Value("taxiTemplate", &TaxiWaitNode::taxiTemplate);
}

}  // namespace bellhop
