#pragma once
#include "enemies/BaseEnemy.h"

class CircleCollider2D;
class SpriteRenderer;
class Animator;
class SceneObject;

/// An ordinary enemy: walks at the player (or straight through a point), hurts it on contact,
/// flashes when hit, and on death counts the kill, drops its item and plays its death state.
class Enemy : public BaseEnemy {
public:
    static constexpr float ScaleMin = 0.72f;
    static constexpr float ScaleMax = 0.88f;
    static constexpr float ScaleSpeed = 0.3f;

    CircleCollider2D* bodyCollider = nullptr;
    CircleCollider2D* barrierCollider = nullptr;
    /// Mirrored by direction.
    SceneObject* enemyArtNode = nullptr;
    SpriteRenderer* enemySprite = nullptr;
    /// Object of the mask (shown, renderer off; the sprite and mask show the same picture).
    SceneObject* spriteMask = nullptr;
    /// Death-animation player on its own child.
    Animator* deathAnime = nullptr;
    SceneObject* shadowTransform = nullptr;
    MoveType moveType = MoveType::Trace;
    /// The formation it was placed in at its last Init.
    GenerateType formation = GenerateType::Disperse;
    Vec2 direction;
    float attackTime = 0;
    bool isAttacking = false;
    float hurtRestTime = 0;
    /// When the white hurt flash last started (scaled seconds; negative: not yet).
    double lastFlashStart = -1;
    /// A white silhouette a little larger than the art, behind it: the hurt look when flashing is reduced.
    SpriteRenderer* hurtOutline = nullptr;
    bool isLargen = false;
    float scaleSelf = 0.88f;

    void OnUpdate() override;
    void Init(EnemyType enemyType, GenerateType generateType) override;
    void Damaged(int damage, Vec3 pos) override;
    void HurtEffect() override;
    void Dying() override;
    void Died() override;
    void SetHardRock() override;

    void ShowHurtOutline(bool shown);

    void OnCollisionEnter(const Collision2D& other) override;
    void OnCollisionExit(const Collision2D& other) override;

    /// The enemy template's name.
    static inline const char* TemplateName = "Enemy";
    static void RegisterTemplate();

private:
    void UpdateAlive();
    void Breathe(float dt);
    void DropCoinSet();
};

/// On the death-animation object: ends the enemy's death when the state has played out.
class EnemyDeath : public Behaviour {
public:
    BaseEnemy* enemy = nullptr;
    Animator* animator = nullptr;
    void Died();
    void Update() override;
};
