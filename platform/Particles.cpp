/*
 * Emits, moves and draws particles kept in one pool, of which the first count_ entries are live.
 * Update scales the frame time and passes it to Simulate, which ages and moves the live particles,
 * then emits new ones through Burst and Emit. Draw derives size and colour from a particle's age.
 */
#include "platform/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/Rng.h"
#include "platform/Time.h"

namespace {
uint8_t Mix(uint8_t a, uint8_t b, float t) { return uint8_t(std::lround(Lerp(float(a), float(b), t))); }
}  // namespace

void ParticleEmitter::Reserve() {
    size_t cap = size_t(std::max(maxParticles, 0));
    // Shrinking the pool drops the live particles past the new end; a negative maximum counts as
    // zero.
    if (particles_.size() != cap) {
        particles_.resize(cap);
        count_ = std::min(count_, int(cap));
    }
}

void ParticleEmitter::Play() {
    Reserve();
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    if (burstOnPlay > 0) Burst(burstOnPlay);
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) count_ = 0;
}

void ParticleEmitter::Burst(int n) {
    Reserve();
    for (int i = 0; i < n && count_ < int(particles_.size()); ++i) Emit();
}

void ParticleEmitter::Emit() {
    Rng& rng = Rng::Global();
    SceneObject* o = gameObject();
    Particle& p = particles_[size_t(count_++)];
    // Draw order is fixed so a seed always gives the same particles.
    p.lifetime = std::max(rng.Range(lifetime.min, lifetime.max), 1e-3f);
    float v = rng.Range(startSpeed.min, startSpeed.max);
    float angle = (direction + o->Rotation() + rng.Range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
    p.startSize = rng.Range(startSize.min, startSize.max);
    p.endSize = rng.Range(endSize.min, endSize.max);
    p.rotation = rng.Range(startRotation.min, startRotation.max);
    p.spin = rng.Range(rotationSpeed.min, rotationSpeed.max);
    Vec2 origin = o->Position().xy();
    if (radius > 0) {
        // The square root spreads points evenly over the disc: a draw of 0.25 lands at half the
        // radius, which encloses a quarter of the area.
        float a = rng.Range(0.0f, 360.0f) * kDeg2Rad, d = radius * std::sqrt(rng.Next01());
        origin += Vec2{std::cos(a), std::sin(a)} * d;
    }
    p.position = origin;
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * v;
    p.age = 0;
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0)) return;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle swapped in is aged and moved in this same step.
            p = particles_[size_t(--count_)];  // swap the last live one in
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // Checked after the movement, so particles already out live on when emission has stopped.
    if (!emitting_) return;
    float emitDt = dt;
    if (!loop && cycleTime_ + dt >= duration) {
        // Emission is cut at the end of the cycle: with duration 1, cycleTime_ 0.9 and dt 0.3,
        // only 0.1 counts.
        emitDt = std::max(duration - cycleTime_, 0.0f);
        emitting_ = false;
    }
    cycleTime_ += dt;
    if (loop && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
    pending_ += rate * emitDt;
    // The fraction carries over: rate 10 with steps of 0.25 emits 2, then 3. Particles refused by
    // a full pool are not carried.
    int n = int(pending_);
    pending_ -= float(n);
    Burst(n);
}

void ParticleEmitter::OnEnable() {
    count_ = 0;
    emitting_ = false;
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    count_ = 0;
    emitting_ = false;
}

void ParticleEmitter::Update() { Simulate(Time::deltaTime * speed); }

void ParticleEmitter::Draw(Renderer& r, const Camera& cam) {
    float k = cam.PixelsPerUnit();
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[size_t(i)];
        float t = p.age / p.lifetime;
        float px = Lerp(p.startSize, p.endSize, t) * k;
        Color c{Mix(startColor.r, endColor.r, t), Mix(startColor.g, endColor.g, t), Mix(startColor.b, endColor.b, t),
                Mix(startColor.a, endColor.a, t)};
        if (px < 0.5f || c.a == 0) continue;
        Vec2 pos = cam.WorldToScreen(p.position);
        // A full size of margin, not half, keeps a rotated square whose corners reach about 0.71
        // of its size from the centre.
        if (pos.x + px < 0 || pos.x - px > kDesignWidth || pos.y + px < 0 || pos.y - px > kDesignHeight) continue;
        if (sprite.empty()) {
            r.DrawRect({pos.x - px / 2, pos.y - px / 2, px, px}, c, p.rotation);
            continue;
        }
        SpriteDraw d;
        d.sprite = sprite;
        d.position = pos;
        d.size = {px, px};
        d.angleDeg = p.rotation;
        d.color = c;
        r.DrawSprite(d);
    }
}
