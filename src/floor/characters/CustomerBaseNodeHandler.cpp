#include "floor/characters/CustomerBaseNodeHandler.h"

#include "floor/characters/CustomerCharacterController.h"
#include "floor/characters/KindRegistry.h"

namespace bellhop {

void CustomerBaseNodeHandler::Init(CustomerCharacterController* guest) {
    BaseNodeHandler<CustomerCharacterController>::Init(guest);
    customerConfig = guest ? &guest->GetCustomerConfig() : nullptr;
}

void CustomerBaseNodeHandler::RegisterKind(const std::string& kind, Factory factory) {
    KindRegistry<CustomerBaseNodeHandler>::Register(kind, std::move(factory));
}

std::unique_ptr<CustomerBaseNodeHandler> CustomerBaseNodeHandler::Create(std::string_view kind) {
    return KindRegistry<CustomerBaseNodeHandler>::Create(kind);
}

}  // namespace bellhop
