/*
 * Flies a cactus needle from launch until its lifetime or its durability runs out. Init fixes the
 * aim and the optional curve, Update turns and moves the needle, and contacts with living enemies
 * spend durability. Needles are reused through a pool, so Init has to set the flight state afresh
 * for each launch. Speed is read from the weapon every frame, so a level gained in flight also
 * speeds up needles already out.
 */
#include "weapons/CactusBullet.h"

#include <any>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/EffectsController.h"
#include "weapons/BaseWeapon.h"
#include "weapons/CactusWeapon.h"
#include "weapons/WeaponGeometry.h"

namespace {
constexpr float kSideStartDeg = 45;
constexpr int kProjectileLayer = 20;
}  // namespace

void CactusBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    bulletInfo.Life = w->weaponInfo.Life * BaseWeapon::Stats().BulletLifeRate;
    const auto* cactus = dynamic_cast<const CactusWeapon*>(w);
    orientation = cactus ? cactus->Aim() : w->PlayerFacing().Normalized();
    // An empty list must clear the flag, or a reused needle would go on curving as in its last
    // flight.
    isNeedRotate = !args.empty();
    if (isNeedRotate) {
        randomAngle = float(Rng::Global().Range(50, 80));
        // any_cast throws on a type mismatch, so both arguments have to be passed as real bools.
        isLeftRotate = std::any_cast<bool>(args[0]);
        if (args.size() > 1)
            orientation = WeaponGeometry::Rotated(orientation, std::any_cast<bool>(args[1]) ? -kSideStartDeg : kSideStartDeg);
    }
    TurnToHeading();
}

void CactusBullet::TurnToHeading() {
    angle = BaseWeapon::Heading(orientation);
    gameObject()->SetRotation(angle);
}

void CactusBullet::Update() {
    if (GameConfig::IsPause || !isAlive) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    if (isNeedRotate) {
        // The turn is scaled by frame time: 60 degrees per second over 0.02 s is 1.2 degrees.
        // Normalising afterwards stops rounding errors from building up in the length, which would
        // change the flight speed.
        orientation = WeaponGeometry::Rotated(orientation, isLeftRotate ? -randomAngle * dt : randomAngle * dt).Normalized();
        TurnToHeading();
    }
    SceneObject* obj = gameObject();
    const float speed = weapon->weaponInfo.Speed * BaseWeapon::Stats().BulletSpeedRate;
    obj->SetPosition(obj->Position() + Vec3(orientation * (dt * speed), 0));
    if (bulletInfo.Life <= 0) OnDesObj();
}

// The isAlive test drops contacts reported after the needle has ended.
void CactusBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    PlayHitEffect(DamageEnemy(collision));
    OnRepelEnemy(collision);
    // Each living enemy hit costs one point, so a needle with durability 3 ends on its third hit.
    if (--bulletInfo.Durability <= 0) OnDesObj();
}

void CactusBullet::PlayHitEffect(Vec3 pos) {
    if (EffectController::ins)
        EffectController::ins->AddEffect_Attack(pos, BulletEffectType::Effect_peas, gameObject()->localScale.x);
}

namespace {
// The tag serves as object name, animation controller and pool tag alike, so the three have to
// agree for each kind of needle.
std::unique_ptr<SceneObject> BuildNeedle(const std::string& tag, bool evolved, Vec2 shape) {
    auto root = std::make_unique<SceneObject>(tag);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kProjectileLayer;
    root->AddComponent<Animator>()->SetController(tag);
    auto* col = root->AddComponent<BoxCollider2D>();
    col->size = shape;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    auto* b = root->AddComponent<CactusBullet>();
    b->isEvolution = evolved;
    b->poolTag = tag;
    return root;
}
}  // namespace

void CactusBullet::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_CACTUS, [] { return BuildNeedle(Dx_Config::BULLET_CACTUS, false, {0.5f, 0.16f}); });
    Templates::Register(Dx_Config::BULLET_CACTUS_SUPER,
                        [] { return BuildNeedle(Dx_Config::BULLET_CACTUS_SUPER, true, {0.66f, 0.22f}); });
}
