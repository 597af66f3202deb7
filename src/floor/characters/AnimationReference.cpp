/*
 * Builds animation references from a bare name or from named authored fields.
 */
#include "floor/characters/AnimationReference.h"

#include "platform/Fields.h"

namespace bellhop {

// Fields other than the name keep their defaults. An empty name gives a reference whose IsSet() is
// false, which SetAnimation ignores.
AnimationReference AnimationReference::FromText(const std::string& name) {
    AnimationReference reference;
    reference.name = name;
    return reference;
}

void AnimationReference::DeclareFields(Fields<AnimationReference>& fields) {
    fields.Value("name", &AnimationReference::name)
        .Value("length", &AnimationReference::length)
        .Describe("seconds at playback speed 1")
        .Value("motion", &AnimationReference::motion)
        .Value("face", &AnimationReference::face)
        .Describe("face picture while it plays; empty keeps the current one");
}

}  // namespace bellhop
