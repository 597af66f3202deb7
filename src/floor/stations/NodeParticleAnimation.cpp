#include "floor/stations/NodeParticleAnimation.h"

#include "core/TimedActionRunner.h"
#include "floor/stations/FloorFields.h"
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
        Handle<ParticleSystem> system = config.particleSystem;
        config.pending = runner->Wait(config.wait, [system] {
            if (ParticleSystem* live = system.Get()) {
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

void NodeParticleAnimation::Load(const nlohmann::json& json, LoadContext& context, const Component& owner) {
    auto it = json.find("particleAnimationConfigs");
    if (it == json.end() || it->is_null()) return;
    if (!it->is_array()) {
        fields::ReportBadField(owner, "particleAnimationConfigs", "a list of {wait, particleSystem}");
        return;
    }
    particleAnimationConfigs.clear();
    for (const nlohmann::json& entry : *it) {
        if (!entry.is_object()) continue;
        ParticleAnimationConfig config;
        fields::Read(entry, "wait", config.wait, owner);
        floorfields::ReadReference(entry, "particleSystem", config.particleSystem, context);
        particleAnimationConfigs.push_back(std::move(config));
    }
}

}  // namespace bellhop
