#include "floor/characters/CharacterTrail.h"

#include <nlohmann/json.hpp>

#include "floor/characters/TrailLine.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {

void CharacterTrail::Awake() {
    if (!trailRenderer) trailRenderer.Reset(Owner()->GetComponent<TrailLine>());
}

void CharacterTrail::SetHeight(float width) {
    if (TrailLine* trail = trailRenderer.Get()) {
        trail->startWidth = width;
        trail->endWidth = width;
    }
}

void CharacterTrail::Load(const nlohmann::json& json, LoadContext& context) {
    Component::Load(json, context);
    if (auto it = json.find("trailRenderer"); it != json.end())
        trailRenderer.Reset(context.ComponentAt<TrailLine>(*it));
}

}  // namespace bellhop
