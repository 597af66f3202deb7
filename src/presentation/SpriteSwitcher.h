#pragma once
// Swaps one picture between the plain and the round look of a bubble.
//
// Authored fields (component "SpriteSwitcher"):
//   target: path to the SpriteRenderer (default: this object's)
//   plainImage, roundImage: resource paths
//   plainSize, roundSize: drawn sizes (optional; zero keeps the renderer's)
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace bellhop {

class SpriteRenderer;

class SpriteSwitcher : public Component {
public:
    Handle<SpriteRenderer> target;
    std::string plainImage;
    std::string roundImage;
    Vec2 plainSize;
    Vec2 roundSize;

    void SetRound(bool round);

    static void DeclareFields(Fields<SpriteSwitcher>& fields);
};

}  // namespace bellhop
