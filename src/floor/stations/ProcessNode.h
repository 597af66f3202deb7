#pragma once
// A service counter: guests line up, the player taps the counter, the
// receptionist walks over and serves the front guest for productionTime
// seconds, then the counter's completion rule says what the guest gets and
// where it goes.
//
// Authored fields (component "ProcessNode"), besides the line's (nodeType defaults to ProcessNode):
//   productionTime: seconds of work per guest (usually set by the counter's upgrade)
//   patienceTime: [green, yellow, red] of a guest at the counter (likewise)
//   processComplete: {"kind": "TextProcess", "texiNodeId": n} or {"kind": "NackItemProcess"}
#include <memory>

#include "core/IntVector3.h"
#include "floor/stations/CustomerQueueNode.h"
#include "floor/stations/IProcessComplete.h"

namespace bellhop {

class ProcessNode : public CustomerQueueNode {
public:
    ProcessNode();
    ~ProcessNode() override;

    // Fields, in declaration order.
    float productionTime = 2.0f;
    IntVector3 patienceTime{20, 10, 10};
    std::unique_ptr<IProcessComplete> processComplete;

    float ProductionTime() const { return productionTime; }
    const IntVector3& PatienceTime() const { return patienceTime; }
    IProcessComplete* ProcessComplete() const { return processComplete.get(); }
    void SetProductionTime(float seconds) { productionTime = seconds; }
    void SetPatienceTime(const IntVector3& patience) { patienceTime = patience; }

    // The counter goes on the receptionist's task list.
    void OnItemClick() override;

    static void DeclareFields(Fields<ProcessNode>& fields);
};

}  // namespace bellhop
