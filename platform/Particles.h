#pragma once
#include <string>
#include <vector>

#include "platform/WorldRender.h"

/// An inclusive range drawn uniformly per particle.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float both) : min(both), max(both) {}  // NOLINT: a fixed value reads naturally
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// One live particle, in world space.
struct Particle {
    Vec2 position;
    Vec2 velocity;        ///< units per second
    float rotation = 0;   ///< degrees
    float spin = 0;       ///< degrees per second
    float age = 0, lifetime = 1;
    float startSize = 0, endSize = 0;
};

/// CPU particles simulated in world space: once emitted they stay where they are when the emitter
/// moves. Randomness comes from Rng::Global() so a seeded run repeats exactly. The particle
/// store is sized to maxParticles once; nothing allocates per frame.
class ParticleEmitter : public WorldDrawable {
public:
    std::string sprite;               ///< empty: plain squares
    float rate = 10;                  ///< particles per second while emitting
    int burstOnPlay = 0;              ///< particles emitted at once when playing starts
    float duration = 1;               ///< seconds of emission per cycle
    bool loop = true;                 ///< restart the cycle instead of stopping
    bool playOnEnable = true;
    int maxParticles = 64;
    float speed = 1;                  ///< simulation speed; 0 freezes (pause)
    FloatRange lifetime{0.5f, 1.0f};  ///< seconds
    FloatRange startSpeed{1, 2};      ///< units per second
    float direction = 90;             ///< degrees counter-clockwise from +x, turned with the object
    float spread = 360;               ///< full width of the emission cone, degrees
    float radius = 0;                 ///< emission disc radius, units
    FloatRange startSize{0.2f};       ///< world units
    FloatRange endSize{0.2f};
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    Vec2 gravity;                     ///< units per second squared
    FloatRange startRotation{0};      ///< degrees
    FloatRange rotationSpeed{0};      ///< degrees per second

    void Play();
    /// Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    /// Emits n particles now (capped by the free room), even when not playing.
    void Burst(int n);
    bool IsEmitting() const { return emitting_; }
    /// Particles left or still emitting.
    bool IsAlive() const { return emitting_ || count_ > 0; }
    int ParticleCount() const { return count_; }
    const Particle& GetParticle(int i) const { return particles_[size_t(i)]; }
    /// Advances by dt seconds (Update passes the scaled frame time times speed).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(Renderer& r, const Camera& cam) override;

private:
    void Reserve();
    void Emit();

    std::vector<Particle> particles_;  ///< live ones packed at the front
    int count_ = 0;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float pending_ = 0;                ///< fractional particles owed by the rate
};
