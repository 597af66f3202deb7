/*
 * Simulates bursts of short-lived pictures in world space. Play starts the clock and emits at
 * once; Update then moves and ages the particles, drops the expired ones and decides whether to
 * burst again or finish. Draw reads the same list without changing it and derives fade and shrink
 * from each particle's age, so no per-particle look is stored.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

namespace bellhop {

namespace {
// Own seeds, so bursts never shift the global sequence that gameplay draws from.
uint64_t NextParticleSeed() {
    static uint64_t made = 0;
    // Each system gets the next seed, so a system's pattern depends on how many were made before
    // it.
    return 0x5EED0000ull + made++;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(NextParticleSeed()) {}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Particles still in the air stay, so calling this again adds a burst on top of them and restarts
// the loop timer.
void ParticleSystem::Play() {
    playing_ = true;
    sinceBurst_ = 0.0f;
    Emit();
}

void ParticleSystem::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Emit() {
    if (Owner() == nullptr) return;
    const Vec2 origin = Owner()->WorldPosition();
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    for (int i = 0; i < burstCount; ++i) {
        // Angles are centred on 90 degrees, straight up: a spread of 60 gives directions between
        // 60 and 120.
        const float angle = (90.0f + random_.Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f)) * kRadians;
        const float speed = random_.Range(minSpeed, maxSpeed);
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0.0f});
    }
}

void ParticleSystem::Update() {
    const float dt = static_cast<float>(Time::DeltaTime());
    for (Particle& particle : particles_) {
        particle.age += dt;
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // move.
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
    }
    // Expired particles go before the checks below, which take an empty list to mean that a single
    // burst is over.
    std::erase_if(particles_, [this](const Particle& particle) { return particle.age >= lifetime; });
    if (!playing_) return;
    sinceBurst_ += dt;
    // Without the lifetime check a zero lifetime would burst on every update.
    if (looping && lifetime > 0.0f && sinceBurst_ >= lifetime) {
        // Subtracting keeps the remainder, so the rhythm does not drift: 0.65 seconds into a 0.6
        // loop leaves 0.05. At most one burst is emitted per update.
        sinceBurst_ -= lifetime;
        Emit();
    } else if (!looping && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::Draw(const CameraView& view, std::vector<DrawCommand>& out) const {
    // A lifetime of zero would divide by zero below.
    if (image.empty() || lifetime <= 0.0f) return;
    for (const Particle& particle : particles_) {
        // Runs from 1 at birth to 0 at the end. Halfway, alpha is halved and a size of 12 draws at
        // 12 * 0.75 = 9; the size never falls below half.
        const float life = std::clamp(1.0f - particle.age / lifetime, 0.0f, 1.0f);
        DrawCommand command;
        command.kind = DrawKind::Image;
        command.image = image;
        command.color = color.WithAlpha(color.a * life);
        const float drawn = size * (0.5f + 0.5f * life);
        PlaceWorldQuad(command, view, Affine2::TRS(particle.position, 0.0f, {1.0f, 1.0f}), {drawn, drawn},
                       {0.5f, 0.5f});
        out.push_back(std::move(command));
    }
}

void ParticleSystem::DeclareFields(Fields<ParticleSystem>& fields) {
    fields.Base<Renderer>()
        .Value("image", &ParticleSystem::image)
        .Describe("resource path of one particle's picture")
        .Value("color", &ParticleSystem::color)
        .Value("burstCount", &ParticleSystem::burstCount)
        .Value("lifetime", &ParticleSystem::lifetime)
        .Describe("seconds")
        .Value("minSpeed", &ParticleSystem::minSpeed)
        .Describe("world units per second")
        .Value("maxSpeed", &ParticleSystem::maxSpeed)
        .Describe("world units per second")
        .Value("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Describe("around straight up")
        .Value("size", &ParticleSystem::size)
        .Describe("world units")
        .Value("gravity", &ParticleSystem::gravity)
        .Describe("world units per second squared, downward")
        .Value("looping", &ParticleSystem::looping)
        .Describe("a new burst every `lifetime`")
        .Value("playOnAwake", &ParticleSystem::playOnAwake);
}

}  // namespace bellhop
