/*
 * Moves a star fruit for a fixed lifetime, turning it at the edges of a box that follows the
 * player and at barrier boxes. Init chooses the heading, Update moves the fruit and then corrects
 * the heading against the view, and contacts either hurt an enemy or bounce off a barrier. All
 * bounces work by flipping a component of orientation, so its length, and with it the speed, stays
 * the same. Hitting enemies costs the fruit nothing.
 */
#include "weapons/CarambolaBullet.h"

#include <cmath>

#include "battle/BattleMath.h"
#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/EffectsController.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kTargetRange = 5.5f;
constexpr float kSpinDegreesPerSecond = 180;
constexpr float kRepelScale = 500;
constexpr int kProjectileLayer = 20;
}  // namespace

void CarambolaBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    isAlive = true;
    // OnDesObj disables the component, so a fruit reused from the pool has to be switched on
    // again.
    SetEnabled(true);
    if (carambolaObj) carambolaObj->SetActive(true);
    bulletInfo.Life = (w ? w->weaponInfo.Life : 0) * BaseWeapon::Stats().BulletLifeRate;
    // The pointer form of any_cast gives null on another type instead of throwing, and such a
    // fruit aims like the first one.
    const int* index = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
    if (index && *index != 0) {
        const float a = Rng::Global().Range(0.0f, kTwoPi);
        orientation = {std::cos(a), std::sin(a)};
    } else {
        BaseEnemy* target = EnemiesController::ins ? EnemiesController::ins->GetNearestEnemyInLimitDistance(kTargetRange) : nullptr;
        Vec2 d = target ? target->Position2() - GamePanel::PlayerPos() : Vec2{};
        // With no enemy in range, or one exactly at the player's position, the fruit follows the
        // facing.
        if (d.Length() < 1e-4f) d = w ? w->PlayerFacing() : Vec2{1, 0};
        orientation = d.Normalized();
    }
    gameObject()->SetRotation(BaseWeapon::Heading(orientation));
}

void CarambolaBullet::Update() {
    if (GameConfig::IsPause || !isAlive || !weapon) return;
    const float dt = Time::deltaTime;
    // Only the child spins, so the root keeps the rotation set from the launch heading.
    if (carambolaObj) carambolaObj->localRotation += kSpinDegreesPerSecond * dt;
    bulletInfo.Life -= dt;
    SceneObject* obj = gameObject();
    const float step = dt * weapon->weaponInfo.Speed * BaseWeapon::Stats().BulletSpeedRate;
    obj->SetPosition(obj->Position() + Vec3(orientation * step, 0));
    // The two settings are passed as half extents, so the box is twice ViewWidth wide and twice
    // ViewHeight high. The check follows the move so that it sees this frame's position.
    BounceOffView(GamePanel::PlayerPos(), {GameConfig::ViewWidth, GameConfig::ViewHeight});
    if (bulletInfo.Life <= 0) OnDesObj();
}

void CarambolaBullet::BounceOffView(Vec2 center, Vec2 half) {
    const Vec2 p = gameObject()->Position().xy();
    const bool left = p.x <= center.x - half.x, right = p.x >= center.x + half.x;
    const bool bottom = p.y <= center.y - half.y, top = p.y >= center.y + half.y;
    Vec2& o = orientation;
    // The first pass turns a fruit at an edge; the second turns it back if it was already
    // heading inwards (the player moved, or it is still beyond the edge a frame after a bounce).
    if (left || right) o.x = -o.x;
    else if (bottom || top) o.y = -o.y;
    // At the left edge, an inward x of 0.6 became -0.6 above and returns to 0.6 here. In the lower
    // left corner, (-0.6, -0.8) became (0.6, -0.8) above and leaves here as (0.6, 0.8).
    if (o.x < 0 && left) o.x = -o.x;
    else if (o.x > 0 && right) o.x = -o.x;
    else if (o.y < 0 && bottom) o.y = -o.y;
    else if (o.y > 0 && top) o.y = -o.y;
}

// Takes one more step along the old heading, then measures how deep the fruit's centre lies inside
// the box on each axis. The box is treated as axis-aligned, and fabs keeps a mirrored scale from
// giving a negative size.
void CarambolaBullet::BounceOffBox(const BoxCollider2D& box) {
    SceneObject* obj = gameObject();
    if (weapon) obj->SetPosition(obj->Position() + Vec3(orientation * (Time::deltaTime * weapon->weaponInfo.Speed), 0));
    const Vec2 p = obj->Position().xy();
    const SceneObject* boxObj = box.gameObject();
    const Vec2 c = boxObj->TransformPoint(box.offset);
    const Vec3 s = boxObj->LossyScale();
    const float ox = std::fabs(box.size.x * s.x) * 0.5f - std::fabs(p.x - c.x);
    const float oy = std::fabs(box.size.y * s.y) * 0.5f - std::fabs(p.y - c.y);
    Vec2& o = orientation;
    // The shallower axis tells which face was hit. With half extents of 1 around the origin, a
    // fruit at (-0.9, 0.2) is 0.1 deep in x and 0.8 in y, so heading (0.8, 0.6) becomes (-0.8,
    // 0.6). If it already moves away from the centre on that axis, the other component is flipped.
    if (ox < oy) {
        if ((o.x > 0 && p.x > c.x) || (o.x < 0 && p.x < c.x)) o.y = -o.y;
        else o.x = -o.x;
    } else {
        if ((o.y > 0 && p.y > c.y) || (o.y < 0 && p.y < c.y)) o.x = -o.x;
        else o.y = -o.y;
    }
}

void CarambolaBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (AliveEnemyOf(collision)) {
        PlayHitEffect(DamageEnemy(collision));
        RepelFromPlayer(collision);
    } else if (collision.tag == "Barrier") {
        // Barriers with another collider shape are passed without a bounce.
        if (auto* box = dynamic_cast<BoxCollider2D*>(collision.collider)) BounceOffBox(*box);
    }
}

// The push points away from the player, not along the fruit's flight, so a fruit coming back still
// drives enemies outwards.
void CarambolaBullet::RepelFromPlayer(const Collision2D& collision) {
    BaseEnemy* e = collision.gameObject->GetComponentInParent<BaseEnemy>();
    if (!weapon || !e || !e->rigidbody) return;
    const Vec2 d = BattleMath::RoundedDirection(e->Position2() - GamePanel::PlayerPos());
    e->rigidbody->AddForce(d * (weapon->weaponInfo.RepelForce * kRepelScale));
}

void CarambolaBullet::PlayHitEffect(Vec3 pos) {
    if (EffectController::ins)
        EffectController::ins->AddEffect_Attack(pos, BulletEffectType::Effect_carambola, gameObject()->localScale.x);
}

void CarambolaBullet::OnDesObj() {
    SetEnabled(false);
    BaseBullet::OnDesObj();
}

namespace {
std::unique_ptr<SceneObject> BuildFruit() {
    auto root = std::make_unique<SceneObject>(Dx_Config::BULLET_CARAMBOLA);
    // Picture and animator sit on a child, while the collider and the bullet stay on the root,
    // which lets the picture spin alone.
    SceneObject* fruit = root->AddChild("carambolaObj");
    auto* sr = fruit->AddComponent<SpriteRenderer>();
    sr->size = {0.45f, 0.45f};
    sr->sortingOrder = kProjectileLayer;
    fruit->AddComponent<Animator>()->SetController(Dx_Config::BULLET_CARAMBOLA);
    auto* col = root->AddComponent<CircleCollider2D>();
    col->radius = 0.2f;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    auto* b = root->AddComponent<CarambolaBullet>();
    b->carambolaObj = fruit;
    b->poolTag = Dx_Config::BULLET_CARAMBOLA;
    return root;
}
}  // namespace

void CarambolaBullet::RegisterTemplates() { Templates::Register(Dx_Config::BULLET_CARAMBOLA, BuildFruit); }
