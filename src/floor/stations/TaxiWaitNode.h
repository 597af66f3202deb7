#pragma once
// The taxi stand: a guest line whose guests ride away. Each arriving guest is
// handed to the current taxi while that taxi is still on its way and has a
// free seat; otherwise a new taxi is made from the template.
//
// Authored fields (component "TaxiWaitNode"), besides the line's (nodeType defaults to TaxiWaitNode):
//   taxiTemplate: resource path of the taxi template (its object carries an ITaxi component)
#include <string>
#include <vector>

#include "floor/stations/CustomerQueueNode.h"
#include "floor/stations/ITaxi.h"

namespace bellhop {

class TaxiWaitNode : public CustomerQueueNode {
public:
    TaxiWaitNode();

    // Fields, in declaration order.
    std::string taxiTemplate;
    std::vector<Handle<GameObject>> taxis;  // made by this stand, still about
    Handle<GameObject> currentTaxi;         // the one loading guests now

    // The taxi of a created object, or nullptr.
    static ITaxi* TaxiOf(GameObject* object);
    ITaxi* CurrentTaxi() const;

    void SetDetails(ITaxi::OnTaxiReached onTaxiReachedAtNode);
    void RemoveAllTaxi();
    void InitNode() override;
    void Reset() override;

    static void DeclareFields(Fields<TaxiWaitNode>& fields);

private:
    ITaxi* CreateTaxi();
};

}  // namespace bellhop
