#pragma once
// The magic wand's sweep over the floor, played each time its object is
// switched on: the wand pops up, swings along an arc from one side to the
// other, leaving sparkles that twinkle where its star passed, and shrinks
// away in a burst at the end. The effects manager decides how long it shows.
//
// Authored fields (component "MagicWandSweep"):
//   wand: path to the wand's picture object (default: the part named Wand)
//   tip: path to the object at the wand's star, below the wand (default: the part named Tip)
//   sparkles: paths to the sparkle objects (default: the children of the part named Sparkles)
//   burst: paths to the pictures that fly out of the star as the wand ends its swing, each as far
//          and in the direction it is authored from the star (default: the children of the Tip)
//   sweepFrom, sweepTo: the wand's local start and end; arcHeight: how far the path bows upwards
//   angleFrom, angleTo: the wand's tilt at the start and the end, degrees
//   sweepSeconds, shrinkSeconds, twinkleSeconds: game time of the swing, the shrink and one twinkle
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace bellhop {

class GameObject;

class MagicWandSweep : public Component {
public:
    Handle<GameObject> wand;
    Handle<GameObject> tip;
    std::vector<Handle<GameObject>> sparkles;
    std::vector<Handle<GameObject>> burst;
    Vec2 sweepFrom{-380.0f, -40.0f};
    Vec2 sweepTo{380.0f, -40.0f};
    float arcHeight = 120.0f;
    float angleFrom = 30.0f;
    float angleTo = -30.0f;
    double sweepSeconds = 1.15;
    double shrinkSeconds = 0.4;
    double twinkleSeconds = 0.6;

    // Where the wand stands `progress` (0..1) of the way through its swing.
    Vec2 SweepPoint(float progress) const;
    // Where the wand's star is then, in this object's space.
    Vec2 TipPoint(float progress) const;
    bool IsSweeping() const;

    static void DeclareFields(Fields<MagicWandSweep>& fields);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void FindDefaultParts();
    // How far through the swing the star passes over x (lit sparkles follow it).
    float PassingShare(float x) const;
    void Rest();

    std::vector<Vec2> sparkleScales_;
    std::vector<Vec2> burstReach_;
    std::vector<Vec2> burstScales_;
    Vec2 wandScale_{1.0f, 1.0f};
    bool partsFound_ = false;
    RoutineHandle sweep_;
};

}  // namespace bellhop
