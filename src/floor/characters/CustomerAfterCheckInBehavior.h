#pragma once
// Stage 2: the stations a guest visits after checking in, then its room.
#include "floor/characters/BaseCustomerBehaviour.h"

namespace bellhop {

class CustomerAfterCheckInBehavior : public BaseCustomerBehaviour {
public:
    bool HasOrder() const override;
    const std::vector<int>& GetOrder() const override;
    void EndBehavior() override;
};

}  // namespace bellhop
