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

    using Factory = std::function<std::unique_ptr<CustomerBaseNodeHandler>()>;
    static void RegisterKind(const std::string& kind, Factory factory);
    // Absent for a kind nobody registered.
    static std::unique_ptr<CustomerBaseNodeHandler> Create(std::string_view kind);
};

}  // namespace bellhop
