/*
 * Keeps the table from kind name to factory through which guest node handlers are made, and binds
 * a handler to its guest's config.
 */
#include "characters/CustomerBaseNodeHandler.h"

#include <map>

#include "characters/CustomerCharacterController.h"

namespace bellhop {
namespace {

std::map<std::string, CustomerBaseNodeHandler::Factory, std::less<>>& Kinds() {
    // Built on first use, so registration does not depend on the order of static initialisation.
    // The transparent std::less<> lets Create search by string_view without building a string.
    static std::map<std::string, CustomerBaseNodeHandler::Factory, std::less<>> kinds;
    return kinds;
}

}  // namespace

void CustomerBaseNodeHandler::Init(CustomerCharacterController* guest) {
    BaseNodeHandler<CustomerCharacterController>::Init(guest);
    customerConfig = guest ? &guest->GetCustomerConfig() : nullptr;
}

void CustomerBaseNodeHandler::RegisterKind(const std::string& kind, Factory factory) {
    // Registering a kind again replaces its earlier factory.
    Kinds()[kind] = std::move(factory);
}

std::unique_ptr<CustomerBaseNodeHandler> CustomerBaseNodeHandler::Create(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second();
}

}  // namespace bellhop
