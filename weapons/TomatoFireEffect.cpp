/*
 * Animates one flame in a loop: it climbs from its rest height, fades at the top, and Restart
 * begins again. OnEnable restarts it too, so each showing of the flames starts at full alpha.
 */
#include "weapons/TomatoFireEffect.h"

#include <algorithm>

#include "platform/Rng.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"

namespace {
constexpr float kRiseSpeed = 0.3f;
constexpr float kFadeSpeed = 2;
constexpr float kBreathSpeed = 0.2f;
}  // namespace

// Kept because Update overwrites localPosition.
void TomatoFireEffect::Awake() { pos = gameObject()->localPosition; }

void TomatoFireEffect::OnEnable() { Restart(); }

void TomatoFireEffect::Restart() {
    Rng& rng = Rng::Global();
    if (spriteRenderer) {
        if (!sprites.empty()) spriteRenderer->sprite = sprites[size_t(rng.Range(0, int(sprites.size())))];
        spriteRenderer->color = Color::White();
    }
    m_a_state = 1;
    range = 1;
    posY = pos.y;
    m_state = 0;
    time = 0;
    // At 0.3 units per second the climb takes 1 to 1.7 s.
    rangeY = rng.Range(0.3f, 0.5f);
}

void TomatoFireEffect::Update() {
    const float dt = Time::deltaTime;
    time += dt;
    if (time >= s_setSpriteDelay) {
        time -= s_setSpriteDelay;
        ++m_state;
    }
    if (posY < pos.y + rangeY) {
        posY += kRiseSpeed * dt;
    } else {
        m_a_state -= kFadeSpeed * dt;
        if (spriteRenderer) spriteRenderer->color.a = uint8_t(std::clamp(m_a_state, 0.0f, 1.0f) * 255);
        if (m_a_state <= 0) Restart();
    }
    // Half a second at 0.2 takes the scale from 1 to 1.1, the next half back.
    range += (m_state % 2 == 0 ? kBreathSpeed : -kBreathSpeed) * dt;
    SceneObject* obj = gameObject();
    obj->localScale = {range, range, 1};
    obj->localPosition = {pos.x, posY, 0};
}
