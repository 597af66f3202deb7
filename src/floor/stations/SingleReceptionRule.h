#pragma once
// One desk for check-in and check-out: arrivals may fill the line only up to
// queueSize - roomSize, so roomSize places stay free for guests leaving their
// rooms, who may join until the line is full.
//
// Authored inline: {"kind": "SingleReceptionRule", "roomSize": 2}
#include "floor/stations/BaseQueueRule.h"

namespace bellhop {

class SingleReceptionRule : public BaseQueueRule {
public:
    int roomSize = 0;

    bool EntryRule(const CustomerCharacterController* guest) const override;
    bool ExitRule(const CustomerCharacterController* guest) const override;

    static void DeclareFields(Fields<SingleReceptionRule>& fields);
};

}  // namespace bellhop
