#pragma once
// Base of a guest's station handlers: remembers the guest and its level entry.
// Kinds are written on guest templates by name, e.g.
//   "nodeHandlers": { "Reception": { "kind": "CustomerReceptionNodeHandler", ... } }
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "floor/characters/BaseNodeHandler.h"

namespace bellhop {

class CustomerCharacterController;
struct CustomerConfig;

class CustomerBaseNodeHandler : public BaseNodeHandler<CustomerCharacterController> {
public:
    const CustomerConfig* customerConfig = nullptr;

    void Init(CustomerCharacterController* guest) override;
};

}  // namespace bellhop
