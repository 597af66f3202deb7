#pragma once
// Particle bursts started one after another (each after its own wait) when
// the station starts, and all stopped with it.
#include <vector>

#include "floor/stations/BaseNodeAnimations.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace bellhop {

class ParticleSystem;
class World;

class NodeParticleAnimation : public BaseNodeAnimations {
public:
    struct ParticleAnimationConfig {
        float wait = 0.0f;
        Handle<ParticleSystem> particleSystem;
        RoutineHandle pending;  // the delayed start, on the global runner

        static void DeclareFields(Fields<ParticleAnimationConfig>& fields);
    };

    std::vector<ParticleAnimationConfig> particleAnimationConfigs;

    void StartAnimation() override;
    void StopAnimation() override;
    void SetParent(GameObject* parent) override;
    static void DeclareFields(Fields<NodeParticleAnimation>& fields);

private:
    // The world of the first particle system still there; none when all are gone.
    World* ParticleWorld() const;
};

}  // namespace bellhop
