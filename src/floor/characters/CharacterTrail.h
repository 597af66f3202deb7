#pragma once
// The streak behind a running worker while the speed booster is on. The
// worker's animation driver shows and hides the trail object and sizes it.
//
// Authored fields (component "CharacterTrail"): trailRenderer (path; default this object's TrailLine)
#include "platform/Component.h"
#include "platform/Handle.h"

namespace bellhop {

class TrailLine;

class CharacterTrail : public Component {
public:
    Handle<TrailLine> trailRenderer;

    // Both ends of the trail get this width.
    void SetHeight(float width);

    static void DeclareFields(Fields<CharacterTrail>& fields);

protected:
    void Awake() override;
};

}  // namespace bellhop
