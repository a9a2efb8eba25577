/*
 * Flies one cane out and back on a timer. Init fixes the throw direction once, from the player to
 * the target or along the facing; Update then takes the orientation vector, whose length acts as
 * the speed factor, through gentle braking, hard braking and the return. Contacts deal damage
 * without ending the cane, so its flight lasts until Life runs out.
 */
#include "weapons/SugarcaneBullet_New.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemy.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kHardBraking = 4;
constexpr int kProjectileLayer = 20;
}  // namespace

void SugarcaneBullet_New::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    isBack = false;
    attackTime = 0;
    // The pointer form of any_cast gives null for an argument of another type instead of throwing,
    // and that counts as no target.
    BaseEnemy* const* arg = args.empty() ? nullptr : std::any_cast<BaseEnemy*>(&args[0]);
    BaseEnemy* target = arg ? *arg : nullptr;
    const Vec2 from = GamePanel::PlayerPos();
    Vec2 d = target ? target->Position2() - from : Vec2{};
    // No target, or one standing on the player: along the facing.
    if (d.Length() < 1e-4f) d = w ? w->PlayerFacing() : Vec2{1, 0};
    orientation = d.Normalized();
    bulletInfo.Life = (w ? w->weaponInfo.Life : 0) * BaseWeapon::Stats().BulletLifeRate;
}

void SugarcaneBullet_New::Update() {
    if (animator) animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    if (GameConfig::IsPause || !isAlive || !weapon) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    attackTime += dt;
    if (bulletInfo.Life <= 0) {
        OnDesObj();
        return;
    }
    SceneObject* obj = gameObject();
    auto move = [&] {
        const float step = dt * weapon->weaponInfo.Speed * BaseWeapon::Stats().BulletSpeedRate;
        obj->SetPosition(obj->Position() + Vec3(orientation * step, 0));
    };
    if (attackTime < fTime) {
        move();
        // About a quarter of the speed is gone by 0.3 s, as exp(-0.3) is 0.74.
        orientation -= orientation * dt;
    } else if (attackTime < sTime) {
        // Four times the braking for 0.2 s leaves about a third of the launch speed, exp(-1.1).
        orientation -= orientation * (kHardBraking * dt);
        move();
    } else {
        if (!isBack) {
            isBack = true;
            // Reversing and normalizing restores full speed: (0.33, 0) becomes (-1, 0). The cane
            // does not steer towards the player's present position.
            orientation = (-orientation).Normalized();
        }
        move();
    }
}

// An enemy hit on the way out is hit again if a new contact begins on the way back.
void SugarcaneBullet_New::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    OnDamageEnemy(collision);
    OnRepelEnemy(collision);
}

namespace {
std::unique_ptr<SceneObject> BuildCane() {
    auto root = std::make_unique<SceneObject>(Dx_Config::BULLET_SUPARCANE);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->size = {0.6f, 0.6f};
    sr->sortingOrder = kProjectileLayer;
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(Dx_Config::BULLET_SUPARCANE);
    auto* col = root->AddComponent<CircleCollider2D>();
    col->radius = 0.27f;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    auto* cane = root->AddComponent<SugarcaneBullet_New>();
    cane->poolTag = Dx_Config::BULLET_SUPARCANE;
    cane->animator = anim;
    return root;
}
}  // namespace

void SugarcaneBullet_New::RegisterTemplates() { Templates::Register(Dx_Config::BULLET_SUPARCANE, BuildCane); }
