#pragma once
// A counter that books the guest a taxi: the served guest pays, gives a like
// when still green, and walks to the taxi stand (or the exit when the floor
// has no stand with that id).
//
// Authored inline: {"kind": "TextProcess", "texiNodeId": <taxi stand's nodeId>}
#include "floor/stations/IProcessComplete.h"

namespace bellhop {

class TextProcess : public IProcessComplete {
public:
    int taxiNodeId = 0;

    void OnProcessComplete(CustomerCharacterController* guest, ProcessNode* processNode) override;
    static void DeclareFields(Fields<TextProcess>& fields);
};

// Shared by the completions: the guest pays the counter's price and leaves the line.
void PayAndLeaveCounter(CustomerCharacterController* guest, ProcessNode* processNode);

}  // namespace bellhop
