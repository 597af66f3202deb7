#include "floor/stations/BaseQueueRule.h"

#include <map>

namespace bellhop {
namespace {

std::map<std::string, BaseQueueRule::Factory, std::less<>>& Kinds() {
    static std::map<std::string, BaseQueueRule::Factory, std::less<>> kinds;
    return kinds;
}

}  // namespace

void BaseQueueRule::Load(const nlohmann::json& fields, LoadContext& context, const Component& owner) {
    (void)fields;
    (void)context;
    (void)owner;
}

void BaseQueueRule::RegisterKind(const std::string& kind, Factory factory) { Kinds()[kind] = std::move(factory); }

std::unique_ptr<BaseQueueRule> BaseQueueRule::Create(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second();
}

}  // namespace bellhop
