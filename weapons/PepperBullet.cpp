/*
 * Runs one pooled pepper from start to burst. Init puts it either on a ring around the player or
 * on a straight course, Update moves it and counts its life down, SetTarget turns a circling
 * pepper into a flying one, and contact with a living enemy deals damage and starts the burst.
 * From then on Life times the burst, and when it runs out OnDesObj ends the pepper. An evolved
 * pepper first scatters minis through Sputtering, which sends them through Init as straight shots.
 */
#include "weapons/PepperBullet.h"

#include <cmath>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemy.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/EffectsController.h"
#include "services/ObjectPool.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kBurstSeconds = 0.25f;
constexpr int kProjectileLayer = 20;

// Turns v counter-clockwise in the plane by deg degrees and drops z: (1, 0) turned by 90 gives (0,
// 1).
Vec3 Rotated(Vec3 v, float deg) {
    const float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

Vec3 Normalized(Vec3 v) {
    Vec2 n = v.xy().Normalized();
    return {n.x, n.y, 0};
}
}  // namespace

// Objects are reused, so state left by the last flight is reset here, including the collider that
// SetIsExplode switched off. The args must hold exactly a bool, then an int or a Vec3, as
// std::any_cast throws on another type.
void PepperBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    weapon = w;
    isSetTarget = isExplode = false;
    isAlive = true;
    if (collider) collider->SetEnabled(true);
    const PlayerInfo& stats = BaseWeapon::Stats();
    const WeaponInfo& info = w->weaponInfo;
    bulletInfo.Life = info.Life * stats.BulletLifeRate;
    bulletInfo.Durability = info.Durability;
    const bool straight = !args.empty() && std::any_cast<bool>(args[0]);
    SceneObject* obj = gameObject();
    if (!straight) {
        bulletIndex = args.size() > 1 ? std::any_cast<int>(args[1]) : 0;
        m_range = info.Range + stats.BallisticRangeRate;
        rangeRate = 0.5f;
        obj->localScale = {m_range * rangeRate, m_range * rangeRate, 1};
        // Spreads the ring evenly: with four shots, index 1 starts at 6.283 / 4, about 1.57
        // radians.
        angle = float(bulletIndex) * kTwoPi / float(w->ShotCount());
        PlaceOnOrbit();
        orientation = {0, 1, 0};
        obj->SetRotation(0);
        IsAtk = IsExplode = false;
    } else {
        orientation = args.size() > 1 ? std::any_cast<Vec3>(args[1]) : Vec3{1, 0, 0};
        const float s = (info.Range + stats.BallisticRangeRate) * 0.5f;
        obj->localScale = {s, s, 1};
        // Straight peppers live half as long: a Life of 4 becomes 2.
        bulletInfo.Life *= 0.5f;
        IsAtk = true;
        IsExplode = false;
        orientation = Normalized(orientation);
        angle = BaseWeapon::Heading(orientation.xy());
        obj->SetRotation(angle);
    }
    ApplyAnimState();
}

void PepperBullet::PlaceOnOrbit() {
    const Vec2 p = GamePanel::PlayerPos();
    gameObject()->SetPosition(Vec3(p.x + std::cos(angle) * radius, p.y + std::sin(angle) * radius, 0));
}

void PepperBullet::ApplyAnimState() {
    if (!animator) return;
    // Explode is tested first because IsAtk stays true through the burst of a launched pepper.
    const char* state = IsExplode ? "Explode" : (IsAtk ? "Atk" : "Idle");
    if (animator->CurrentState() != state) animator->Play(state);
}

void PepperBullet::Update() {
    if (animator) animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    if (GameConfig::IsPause || !isAlive) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    // After a hit Life holds the rest of the burst, so a bursting pepper stands still until that
    // is used up.
    if (isExplode || bulletInfo.Life <= 0) {
        if (bulletInfo.Life <= 0) OnDesObj();
        return;
    }
    const PlayerInfo& stats = BaseWeapon::Stats();
    const WeaponInfo& info = weapon->weaponInfo;
    SceneObject* obj = gameObject();
    // The template decides this branch, not the args of Init; minis skip the ring and the launch
    // delay.
    if (isMiniBullet) {
        obj->SetPosition(obj->Position() + orientation * (dt * info.Speed * stats.BulletSpeedRate));
    } else if (isSetTarget) {
        // A launched pepper leaves the ring at once but hangs in place for about 0.1 s, already
        // turned to its heading.
        waitTime -= dt;
        if (waitTime < 0)
            obj->SetPosition(obj->Position() + orientation * (dt * (info.Speed + flySpeed) * stats.BulletSpeedRate));
    } else {
        // Grows from half to full size in 0.5 s, as rangeRate starts at 0.5 and gains 1 per
        // second.
        rangeRate = std::fmin(rangeRate + dt, 1.0f);
        obj->localScale = {m_range * rangeRate, m_range * rangeRate, 1};
        // With Speed 2 and a rate of 1 the angle falls by 1 radian per second.
        angle -= dt * info.Speed * stats.BulletSpeedRate * 0.5f;
        PlaceOnOrbit();
    }
}

// Switches angle from radians to degrees, so PlaceOnOrbit must not run afterwards; isSetTarget
// keeps Update out of the circling branch.
void PepperBullet::SetTarget(BaseEnemy* targetEnemy) {
    isSetTarget = true;
    IsAtk = true;
    const Vec3 me = gameObject()->Position();
    if (targetEnemy)
        orientation = Vec3(targetEnemy->Position2() - me.xy(), 0);
    else
        orientation = Vec3(weapon ? weapon->PlayerFacing() : Vec2{1, 0}, 0);
    orientation = Normalized(orientation);
    angle = BaseWeapon::Heading(orientation.xy());
    gameObject()->SetRotation(angle);
    waitTime = 0.1f;
    ApplyAnimState();
}

void PepperBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    OnDamageEnemy(collision);
    OnRepelEnemy(collision);
    // Minis are excluded, or their own hits would scatter eight more each.
    if (!isMiniBullet && weapon && weapon->weaponInfo.IsEvolved) Sputtering(8);
    SetIsExplode();
}

void PepperBullet::SetIsExplode() {
    isExplode = true;
    IsExplode = true;
    bulletInfo.Life = kBurstSeconds;
    // With the collider off, the burst does not hit further enemies.
    if (collider) collider->SetEnabled(false);
    ApplyAnimState();
}

void PepperBullet::OnDamageEnemy(const Collision2D& collision) {
    const Vec3 p = DamageEnemy(collision, isMiniBullet ? 0.1f : 1.0f);
    PlayHitEffect(p);
}

void PepperBullet::PlayHitEffect(Vec3 pos) {
    if (EffectController::ins)
        EffectController::ins->AddEffect_Attack(pos, BulletEffectType::Effect_pepper, gameObject()->localScale.x);
}

void PepperBullet::Sputtering(int count) {
    if (count <= 0) return;
    // Integer division plus one: 360 / 8 + 1 gives 46 degrees, so eight minis leave at 0, 46, 92
    // and so on up to 322.
    const float step = float(360 / count + 1);
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->weaponParent : nullptr;
    const Vec3 at = gameObject()->Position();
    for (int i = 0; i < count; ++i) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_PEPPER_MINI);
        if (!obj) continue;
        if (parent) obj->SetParent(parent, false);
        // Init gives a straight pepper no position, so it has to be placed here.
        obj->SetPosition(at);
        auto* b = obj->GetComponent<PepperBullet>();
        if (!b) continue;
        b->poolTag = Dx_Config::BULLET_PEPPER_MINI;
        b->Init(weapon, {true, Rotated(orientation, step * float(i))});
    }
}

void PepperBullet::OnDesObj() {
    isSetTarget = false;
    BaseBullet::OnDesObj();
}

namespace {
// Builds the layout the three pepper templates share; tag names the object, its animator
// controller and its pool.
std::unique_ptr<SceneObject> BuildPepper(const std::string& tag, bool mini, float radius) {
    auto root = std::make_unique<SceneObject>(tag);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->size = {0.5f, 0.5f};
    sr->sortingOrder = kProjectileLayer;
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(tag);
    auto* col = root->AddComponent<CircleCollider2D>();
    col->radius = radius;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    auto* b = root->AddComponent<PepperBullet>();
    b->animator = anim;
    b->collider = col;
    b->isMiniBullet = mini;
    b->poolTag = tag;
    return root;
}
}  // namespace

void PepperBullet::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_PEPPER, [] { return BuildPepper(Dx_Config::BULLET_PEPPER, false, 0.2f); });
    Templates::Register(Dx_Config::BULLET_PEPPER_SUPER,
                        [] { return BuildPepper(Dx_Config::BULLET_PEPPER_SUPER, false, 0.26f); });
    Templates::Register(Dx_Config::BULLET_PEPPER_MINI, [] { return BuildPepper(Dx_Config::BULLET_PEPPER_MINI, true, 0.14f); });
}
