/*
 * Sets one width on both ends of a TrailLine, which is either the authored one or the one on the
 * same object.
 */
#include "floor/characters/CharacterTrail.h"

#include <nlohmann/json.hpp>

#include "floor/characters/TrailLine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

namespace bellhop {

void CharacterTrail::Awake() {
    // An authored reference wins; the lookup only fills an empty one.
    if (!trailRenderer) trailRenderer.Reset(Owner()->GetComponent<TrailLine>());
}

void CharacterTrail::SetHeight(float width) {
    if (TrailLine* trail = trailRenderer.Get()) {
        trail->startWidth = width;
        trail->endWidth = width;
    }
}

void CharacterTrail::DeclareFields(Fields<CharacterTrail>& fields) {
    fields.Base<Component>().Ref("trailRenderer", &CharacterTrail::trailRenderer);
}

}  // namespace bellhop
