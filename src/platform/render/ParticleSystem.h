#pragma once
// A burst of small pictures flying out from the object and fading: what a
// station's sparkle or a smoke puff needs. Play() emits one burst (and keeps
// emitting while `looping`); Stop() ends it and clears what is in the air.
// Particles live in world space, so moving the object later leaves them be.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/render/Renderer.h"

namespace bellhop {

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    std::string image;  // resource path of one particle's picture
    Color color = Color::White();
    int burstCount = 12;
    float lifetime = 0.6f;                      // seconds
    float minSpeed = 60.0f, maxSpeed = 140.0f;  // world units per second
    float spreadDegrees = 360.0f;               // around straight up
    float size = 12.0f;                         // world units
    float gravity = 0.0f;                       // world units per second squared, downward
    bool looping = false;                       // a new burst every `lifetime`
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    size_t AliveCount() const { return particles_.size(); }

    void Draw(const CameraView& view, std::vector<DrawCommand>& out) const override;
    static void DeclareFields(Fields<ParticleSystem>& fields);

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
    };
    void Emit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float sinceBurst_ = 0.0f;
    Random random_;
};

}  // namespace bellhop
