#include "floor/characters/AnimationReference.h"

#include <nlohmann/json.hpp>

#include "content/FieldReader.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {

bool AnimationReference::FromJson(const nlohmann::json& value, AnimationReference& out) {
    if (value.is_string()) {
        out = AnimationReference{};
        out.name = value.get<std::string>();
        return true;
    }
    if (!value.is_object()) return false;
    AnimationReference read;
    if (auto it = value.find("name"); it != value.end()) {
        if (!it->is_string()) return false;
        read.name = it->get<std::string>();
    }
    if (auto it = value.find("length"); it != value.end()) {
        if (!it->is_number()) return false;
        read.length = it->get<float>();
    }
    if (auto it = value.find("motion"); it != value.end()) {
        auto motion = FieldReader::EnumFromJson<RigMotion>(*it);
        if (!motion) return false;
        read.motion = *motion;
    }
    if (auto it = value.find("face"); it != value.end()) {
        if (!it->is_string()) return false;
        read.face = it->get<std::string>();
    }
    out = std::move(read);
    return true;
}

bool AnimationReference::Read(const nlohmann::json& fields, const char* key, AnimationReference& out,
                              const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    if (FromJson(*it, out)) return true;
    fields::ReportBadField(owner, key, "an animation {name, length, motion, face}");
    return false;
}

}  // namespace bellhop
