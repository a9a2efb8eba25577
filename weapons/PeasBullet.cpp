/*
 * Moves a pea along its heading until its life or durability runs out. Init fixes direction and
 * lifetime, Update flies it and counts the life down, and a contact with a prop or living enemy
 * reverses it with a burst of speed that Update then wears off.
 */
#include "weapons/PeasBullet.h"

#include <algorithm>

#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/EffectsController.h"
#include "weapons/BaseWeapon.h"
#include "weapons/RoundProjectile.h"

namespace {
constexpr float kBounceSpeedRate = 1.5f;
constexpr int kProjectileLayer = 20;
}  // namespace

void PeasBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    // The cast gives null unless the argument holds exactly a Vec2; the pea then takes the
    // player's facing, as it does for a direction of almost no length.
    const Vec2* dir = args.empty() ? nullptr : std::any_cast<Vec2>(&args[0]);
    orientation = dir && dir->Length() > 1e-4f ? dir->Normalized() : (w ? w->PlayerFacing().Normalized() : Vec2{1, 0});
    bulletInfo.Life = (w ? w->weaponInfo.Life : 0) * BaseWeapon::Stats().BulletLifeRate;
    angle = BaseWeapon::Heading(orientation);
    gameObject()->SetRotation(angle);
}

void PeasBullet::Update() {
    if (GameConfig::IsPause || !isAlive || !weapon) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    if (bulletInfo.Life <= 0) {
        OnDesObj();
        return;
    }
    // Falls by 1 per second, so the 1.5 of a bounce is back to 1 after half a second.
    speedRate = std::max(speedRate - dt, 1.0f);
    SceneObject* obj = gameObject();
    const float step = dt * weapon->weaponInfo.Speed * BaseWeapon::Stats().BulletSpeedRate * speedRate;
    obj->SetPosition(obj->Position() + Vec3(orientation * step, 0));
    orientation = orientation.Normalized();
    angle = BaseWeapon::Heading(orientation);
    obj->SetRotation(angle);
}

void PeasBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    if (collision.tag == "Prop") {
        if (openProp) openProp(collision.gameObject);
    } else if (AliveEnemyOf(collision)) {
        PlayHitEffect(DamageEnemy(collision));
        OnRepelEnemy(collision);
    } else {
        // Other contacts neither bounce the pea nor use up durability.
        return;
    }
    // Tested before the decrease, so a durability of 2 allows two bounces and the third hit ends
    // the pea.
    const int d = bulletInfo.Durability;
    bulletInfo.Durability = d - 1;
    if (d <= 0) {
        OnDesObj();
        return;
    }
    speedRate = kBounceSpeedRate;
    orientation = -orientation;
}

void PeasBullet::PlayHitEffect(Vec3 pos) {
    if (EffectController::ins)
        EffectController::ins->AddEffect_Attack(pos, BulletEffectType::Effect_peas, gameObject()->localScale.x);
}

void PeasBullet::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_PEAS, [] {
        return RoundProjectile<PeasBullet>(Dx_Config::BULLET_PEAS, 0.36f, 0.15f, kProjectileLayer);
    });
}
