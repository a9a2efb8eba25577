#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

class SpriteRenderer;

/// One flame over a burning patch: rises a little, fades, and starts again with a fresh picture,
/// breathing in size. Runs paused or not, like the patch's glow.
class TomatoFireEffect : public Behaviour {
public:
    /// Local position when created.
    Vec3 pos;
    SpriteRenderer* spriteRenderer = nullptr;
    /// Flame pictures; one is picked at every restart.
    std::vector<std::string> sprites;
    /// Seconds between flips of the grow/shrink phase.
    float s_setSpriteDelay = 0.5f;
    int m_state = 0;
    float time = 0;
    float rangeY = 0;
    float range = 1;
    float posY = 0;
    /// Alpha, 0..1.
    float m_a_state = 1;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Restart();
};
