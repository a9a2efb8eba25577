/*
 * Flies a seed in the direction given at launch until its lifetime ends or it hits a living enemy.
 * The heading is fixed in Init, so Update only counts down and moves.
 */
#include "weapons/ChomperBullet.h"

#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"
#include "weapons/RoundProjectile.h"

namespace {
constexpr int kProjectileLayer = 20;
}  // namespace

void ChomperBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    bulletInfo.Life = w ? w->weaponInfo.Life : 0;
    // The direction has to be passed as a Vec3; a missing argument or another type falls back to
    // +x. A direction of (0, -3, 0) becomes (0, -1, 0) with a heading of -90 degrees.
    const Vec3* dir = args.empty() ? nullptr : std::any_cast<Vec3>(&args[0]);
    const Vec2 d = dir ? dir->xy() : Vec2{};
    const Vec2 n = d.Length() <= 0.01f ? Vec2{1, 0} : d.Normalized();
    orientation = {n.x, n.y, 0};
    angle = BaseWeapon::Heading(n);
    gameObject()->SetRotation(angle);
}

void ChomperBullet::Update() {
    if (GameConfig::IsPause || !isAlive || !weapon) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    // Expiry is tested before the move, so a seed whose time is up does not travel further.
    if (bulletInfo.Life <= 0) {
        OnDesObj();
        return;
    }
    SceneObject* obj = gameObject();
    obj->SetPosition(obj->Position() + orientation * (dt * weapon->weaponInfo.Speed * BaseWeapon::Stats().BulletSpeedRate));
}

void ChomperBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    OnDamageEnemy(collision);
    OnDesObj();
}

void ChomperBullet::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_CHOMPER, [] {
        return RoundProjectile<ChomperBullet>(Dx_Config::BULLET_CHOMPER, 0.3f, 0.13f, kProjectileLayer);
    });
}
