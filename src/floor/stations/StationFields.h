#pragma once
// More authored-field readers for stations and their upgrades: patience
// triples, plain object references and single inline station animations.
// A missing key keeps `out`; a malformed one keeps it too and is reported.
#include <memory>
#include <nlohmann/json.hpp>

#include "core/IntVector3.h"
#include "floor/stations/BaseNodeAnimations.h"
#include "platform/Handle.h"
#include "platform/Template.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop::floorfields {

// [green, yellow, red] or {"green": g, "yellow": y, "red": r}, in seconds.
inline bool ReadIntVector3(const nlohmann::json& fields, const char* key, IntVector3& out, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    IntVector3 value;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number()) {
        value.green = (*it)[0].get<float>();
        value.yellow = (*it)[1].get<float>();
        value.red = (*it)[2].get<float>();
    } else if (it->is_object()) {
        for (auto [name, slot] :
             {std::pair{"green", &value.green}, std::pair{"yellow", &value.yellow}, std::pair{"red", &value.red}}) {
            auto part = it->find(name);
            if (part == it->end()) continue;
            if (!part->is_number()) {
                fields::ReportBadField(owner, key, "[green, yellow, red] seconds");
                return false;
            }
            *slot = part->get<float>();
        }
    } else {
        fields::ReportBadField(owner, key, "[green, yellow, red] seconds");
        return false;
    }
    out = value;
    return true;
}

// A path to an object of the same file; null clears it.
inline bool ReadObject(const nlohmann::json& fields, const char* key, Handle<GameObject>& out, LoadContext& context) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    out.Reset(it->is_null() ? nullptr : context.ObjectAt(*it));
    return true;
}

// One {"kind": ..., ...} station animation; replaces `out` when present and known.
inline bool ReadNodeAnimation(const nlohmann::json& fields, const char* key, std::unique_ptr<BaseNodeAnimations>& out,
                              LoadContext& context, const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    NodeAnimationList list = BaseNodeAnimations::LoadList(nlohmann::json::array({*it}), context, owner);
    if (list.empty()) return false;
    out = std::move(list.front());
    return true;
}

}  // namespace bellhop::floorfields
