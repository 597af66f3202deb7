#pragma once
// The authored station-handler table of a character template:
//   "nodeHandlers": { "<NodeType>": { "kind": "<handler class>", ...fields }, ... }
// An authored table replaces the defaults; entries naming an unknown station
// kind or handler class are logged and skipped.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/FieldReader.h"
#include "floor/characters/KindRegistry.h"
#include "floor/stations/NodeType.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"

namespace bellhop {

template <typename Handler>
void ReadNodeHandlers(const nlohmann::json& fields, LoadContext& context, const Component& owner, const char* who,
                      std::map<NodeType, std::unique_ptr<Handler>>& handlers) {
    auto it = fields.find("nodeHandlers");
    if (it == fields.end() || !it->is_object()) return;
    handlers.clear();
    for (const auto& [key, entry] : it->items()) {
        auto kind = FieldReader::EnumFromKey<NodeType>(key);
        const std::string handlerKind = entry.is_object() ? entry.value("kind", std::string()) : std::string();
        std::unique_ptr<Handler> handler = KindRegistry<Handler>::Create(handlerKind);
        if (!kind || !handler) {
            Log::Warning(who, " ", owner.Owner()->Name(), ": no station handler \"", handlerKind, "\" for \"", key,
                         "\" in ", context.Source());
            continue;
        }
        handler->Load(entry, context, owner);
        handlers[*kind] = std::move(handler);
    }
}

}  // namespace bellhop
