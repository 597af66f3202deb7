#pragma once
// Stage 4: the stations a guest visits after checking out (a taxi stand...), then the exit; the guest is then done with
// the level.
#include "floor/characters/BaseCustomerBehaviour.h"

namespace bellhop {

class CustomerAfterCheckOutBehaviour : public BaseCustomerBehaviour {
public:
    bool HasOrder() const override;
    const std::vector<int>& GetOrder() const override;
    void EndBehavior() override;
};

}  // namespace bellhop
