#pragma once
#include "enemies/BaseBossBullet.h"

class Animator;
class CircleCollider2D;

/// The fog: a warning ring around the boss for the skill's delay, then a damaging cloud for
/// 0.62 s that follows the skill's origin. One hit at most per cast.
class BossBulletFog : public BaseBossBullet {
public:
    std::string HurtSource() const override { return "boss_fog"; }
    static constexpr float CloudSeconds = 0.62f;
    static constexpr float Radius = 1.9f;

    SceneObject* atkView = nullptr;
    SceneObject* fog = nullptr;
    /// The cloud's animators (frozen while paused).
    std::vector<Animator*> fogAnimators;
    CircleCollider2D* collider = nullptr;
    /// 0 before the first frame, 1 warning shown, 2 cloud shown.
    int atkViewState = 0;
    float delayHideAtkView = 0;
    float tempTime = 0;
    /// The skill's origin, followed every frame.
    ObjectHandle bossTf;

    /// args: delay (float), the origin object (SceneObject*), stage (int). The life passed in is
    /// replaced by delay + CloudSeconds.
    void Init(float atk, float life, const BossBulletArgs& args) override;
    void OnUpdate() override;
    void Update() override;
    void Dangers(std::vector<BossDanger>& out) const override;
};

/// The mark where a summoned flower will come up: shown for the delay, then back to its pool.
class BossBulletSummon : public BaseBossBullet {
public:
    std::string HurtSource() const override { return "boss_summon"; }
    SceneObject* atkView = nullptr;
    /// life: the delay.
    void Init(float atk, float life, const BossBulletArgs& args) override;
    void OnUpdate() override;
    void Dangers(std::vector<BossDanger>& out) const override;
};

/// A venom blob lobbed from above the boss onto a marked point, where it leaves a puddle that
/// hurts once a second until its life runs out.
class BossBulletVenom : public BaseBossBullet {
public:
    std::string HurtSource() const override { return "boss_venom"; }
    static constexpr float Radius = 0.8f;

    /// The puddle, at the object's own position.
    SceneObject* range = nullptr;
    /// The flying blob.
    SceneObject* obj = nullptr;
    /// The warning at the target.
    SceneObject* atkView = nullptr;
    /// Seconds a blob flies from the boss to its mark.
    static constexpr float FlightSeconds = 1.5f;
    float dropTimeConfig = FlightSeconds;
    float dropTime = 0;
    /// Units per second along objDirection.
    float objSpeed = 0;
    Vec3 objDirection;

    /// args: the blob's start (Vec3). Life becomes the flight plus `life`.
    void Init(float atk, float life, const BossBulletArgs& args) override;
    void OnUpdate() override;
    void Dangers(std::vector<BossDanger>& out) const override;

private:
    void Fly(float dt);
};

/// One vine segment: hurts on contact for its life. Its cool-down starts at 0.5 s when the object
/// is made and carries over between uses.
class BossBulletVien : public BaseBossBullet {
public:
    std::string HurtSource() const override { return "boss_vine"; }
    static constexpr float Radius = 0.45f;
    BossBulletVien() { atkCoolTime = 0.5f; }
    void OnUpdate() override;
    void Dangers(std::vector<BossDanger>& out) const override;
};

namespace ChomperBossBullets {
/// The four boss bullet templates and the vine warning.
void RegisterTemplates();
/// The vine warning template: a 9 × 1 strip pivoted at its near end.
inline const char* VineWarning = "Boss_Warning";
}  // namespace ChomperBossBullets
