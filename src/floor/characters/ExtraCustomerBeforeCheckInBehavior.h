#pragma once
// The only stage of a passer-by: its stations, then back to the arrival station.
#include "floor/characters/BaseCustomerBehaviour.h"

namespace bellhop {

class ExtraCustomerBeforeCheckInBehavior : public BaseCustomerBehaviour {
public:
    bool HasOrder() const override;
    const std::vector<int>& GetOrder() const override;
    void EndBehavior() override;
};

}  // namespace bellhop
