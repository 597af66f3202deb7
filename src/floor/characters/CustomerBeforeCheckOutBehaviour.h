#pragma once
// Stage 3: the stations a guest visits after leaving its room, then the check-out desk.
#include "floor/characters/BaseCustomerBehaviour.h"

namespace bellhop {

class CustomerBeforeCheckOutBehaviour : public BaseCustomerBehaviour {
public:
    bool HasOrder() const override;
    const std::vector<int>& GetOrder() const override;
    void EndBehavior() override;
};

}  // namespace bellhop
