#include "floor/stations/IProcessComplete.h"

#include <map>

namespace bellhop {
namespace {

std::map<std::string, IProcessComplete::Factory, std::less<>>& Kinds() {
    static std::map<std::string, IProcessComplete::Factory, std::less<>> kinds;
    return kinds;
}

}  // namespace

void IProcessComplete::RegisterKind(const std::string& kind, Factory factory) { Kinds()[kind] = std::move(factory); }

std::unique_ptr<IProcessComplete> IProcessComplete::Create(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second();
}

}  // namespace bellhop
