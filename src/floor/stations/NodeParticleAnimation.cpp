/*
 * Schedules one delayed start per particle system on the runner of the world those systems live
 * in. Each config keeps the handle of its own pending start, so a restart or a stop can cancel it
 * before it fires. Particle systems may disappear at any time, so they are looked up through their
 * handles at each use.
 */
#include "floor/stations/NodeParticleAnimation.h"

#include "core/TimedActionRunner.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"

namespace bellhop {

World* NodeParticleAnimation::ParticleWorld() const {
    for (const ParticleAnimationConfig& config : particleAnimationConfigs) {
        if (const ParticleSystem* system = config.particleSystem.Get()) return &system->GetWorld();
    }
    return nullptr;
}

void NodeParticleAnimation::StartAnimation() {
    World* world = ParticleWorld();
    if (world == nullptr) return;  // nothing left to play
    TimedActionRunner* runner = TimedActionRunner::In(*world);
    for (ParticleAnimationConfig& config : particleAnimationConfigs) {
        // A restart replaces the delayed start still pending from the last one.
        if (config.pending) runner->Stop(config.pending);
        // The callback keeps its own copy of the handle, not a reference into the config list, and
        // looks the system up again when the wait ends.
        Handle<ParticleSystem> system = config.particleSystem;
        config.pending = runner->Wait(config.wait, [system] {
            if (ParticleSystem* live = system.Get()) {
                // Stopped first so that a system still running from the last start begins again.
                live->Stop();
                live->Play();
            }
        });
    }
}

void NodeParticleAnimation::StopAnimation() {
    World* world = ParticleWorld();
    TimedActionRunner* runner = world != nullptr ? TimedActionRunner::In(*world) : nullptr;
    for (ParticleAnimationConfig& config : particleAnimationConfigs) {
        // Cancelled before the system is stopped, or a burst could begin after the station has
        // stopped. With waits of 0.2 and 0.5 seconds and a stop at 0.3, the second never plays.
        if (runner != nullptr && config.pending) runner->Stop(config.pending);
        config.pending = {};
        if (ParticleSystem* system = config.particleSystem.Get()) system->Stop();
    }
}

void NodeParticleAnimation::SetParent(GameObject* parent) {
    for (ParticleAnimationConfig& config : particleAnimationConfigs) {
        if (ParticleSystem* system = config.particleSystem.Get()) system->Owner()->SetParent(parent, true);
    }
}

void NodeParticleAnimation::ParticleAnimationConfig::DeclareFields(Fields<ParticleAnimationConfig>& fields) {
    fields.Value("wait", &ParticleAnimationConfig::wait)
        .Describe("seconds before it starts")
        .Ref("particleSystem", &ParticleAnimationConfig::particleSystem);
}

void NodeParticleAnimation::DeclareFields(Fields<NodeParticleAnimation>& fields) {
    fields.Value("particleAnimationConfigs", &NodeParticleAnimation::particleAnimationConfigs);
}

}  // namespace bellhop
