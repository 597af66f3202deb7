#include "floor/stations/BaseNodeAnimations.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/AuthoredFields.h"

namespace bellhop {
namespace {

std::map<std::string, BaseNodeAnimations::Factory, std::less<>>& Kinds() {
    static std::map<std::string, BaseNodeAnimations::Factory, std::less<>> kinds;
    return kinds;
}

}  // namespace

void PlayNodeBaseAnimation(const NodeAnimationList& animations) {
    for (const auto& animation : animations) {
        if (animation) animation->StartAnimation();
    }
}

void StopNodeBaseAnimation(const NodeAnimationList& animations) {
    for (const auto& animation : animations) {
        if (animation) animation->StopAnimation();
    }
}

void BaseNodeAnimations::Load(const nlohmann::json& fields, LoadContext& context, const Component& owner) {
    (void)fields;
    (void)context;
    (void)owner;
}

void BaseNodeAnimations::RegisterKind(const std::string& kind, Factory factory) { Kinds()[kind] = std::move(factory); }

std::unique_ptr<BaseNodeAnimations> BaseNodeAnimations::Create(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : it->second();
}

NodeAnimationList BaseNodeAnimations::LoadList(const nlohmann::json& list, LoadContext& context,
                                               const Component& owner) {
    NodeAnimationList animations;
    if (!list.is_array()) return animations;
    for (const nlohmann::json& entry : list) {
        const std::string kind = entry.is_object() ? entry.value("kind", std::string()) : std::string();
        std::unique_ptr<BaseNodeAnimations> animation = Create(kind);
        if (!animation) {
            Log::Warning("Unknown station animation kind \"", kind, "\" on ",
                         owner.Owner() ? owner.Owner()->Name() : std::string("?"));
            continue;
        }
        animation->Load(entry, context, owner);
        animations.push_back(std::move(animation));
    }
    return animations;
}

bool ReadNodeAnimations(const nlohmann::json& fields, const char* key, NodeAnimationList& out, LoadContext& context,
                        const Component& owner) {
    auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return false;
    if (!it->is_array()) {
        fields::ReportBadField(owner, key, "a list of station animations");
        return false;
    }
    out = BaseNodeAnimations::LoadList(*it, context, owner);
    return true;
}

}  // namespace bellhop
