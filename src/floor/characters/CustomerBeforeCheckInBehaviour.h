#pragma once
// Stage 1: the stations a guest visits on arrival, then the check-in desk.
#include "floor/characters/BaseCustomerBehaviour.h"

namespace bellhop {

class CustomerBeforeCheckInBehaviour : public BaseCustomerBehaviour {
public:
    bool HasOrder() const override;
    const std::vector<int>& GetOrder() const override;
    void EndBehavior() override;
};

}  // namespace bellhop
