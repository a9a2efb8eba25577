/*
 * Moves a projectile around the player and swaps its sprite to match its bearing. Init turns the
 * walnut's index into a starting angle, and each Update then lowers the life, steps the angle,
 * places the object again and picks a picture. The picture is chosen from the actual offset to the
 * player, not from the stored angle, so that angle can run below zero without being wrapped.
 * RegisterTemplates supplies the object with its trigger, sprite and picture table.
 */
#include "weapons/WalnutBullet.h"

#include <algorithm>
#include <cmath>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kTwoPi = 6.28318530717959f;
constexpr float kPictureLead = 15;
constexpr float kMaxRadius = 2.5f;
constexpr int kProjectileLayer = 20;
}  // namespace

void WalnutBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    bulletInfo.Life = w->weaponInfo.Life * BaseWeapon::Stats().BulletLifeRate;
    // At least 1, so the division below never meets a zero ring size.
    const int ring = std::max(1, w->ShotCount());
    // Even spacing: in a ring of 4, index 1 starts at a quarter turn, about 1.57 radians.
    angle = float(bibleIndex) * kTwoPi / float(ring);
    PlaceOnOrbit();
    // Grows with the ring up to the cap: 5 walnuts give 1.7, and from 13 on it stays at 2.5.
    radius = std::min(float(ring) * 0.1f + 1.2f, kMaxRadius);
    ChoosePicture();
}

void WalnutBullet::PlaceOnOrbit() {
    const Vec2 p = GamePanel::PlayerPos();
    gameObject()->SetPosition(Vec3(p.x + std::cos(angle) * radius, p.y + std::sin(angle) * radius, 0));
}

void WalnutBullet::Update() {
    if (GameConfig::IsPause || !isAlive) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    if (bulletInfo.Life <= 0) {
        OnDesObj();
        return;
    }
    // Subtracting makes the motion clockwise; Speed acts as radians per second, whatever the
    // radius.
    angle -= dt * weapon->weaponInfo.Speed * BaseWeapon::Stats().BulletSpeedRate;
    PlaceOnOrbit();
    ChoosePicture();
}

// Arcsine only covers -90 to 90, so the left half is mirrored and the lower right is shifted up a
// turn. For (-0.6, -0.8), s is about -53 and the result about 233.
float WalnutBullet::DirectionDegrees(Vec2 v) {
    const Vec2 n = v.Normalized();
    const float s = std::asin(std::clamp(n.y, -1.0f, 1.0f)) * kRad2Deg;
    if (n.x >= 0 && n.y >= 0) return s;
    if (n.x < 0) return 180 - s;
    return s + 360;
}

const WaluntConfig* WalnutBullet::ConfigAt(float degrees) const {
    const float b = degrees - kPictureLead;
    // The first entry whose bound lies above b wins, so the table must stay sorted. At 30 degrees
    // b is 15, which passes the first bound of 7.5 and takes the second entry, up to 52.5.
    for (const WaluntConfig& c : waluntConfigs)
        if (b < c.angle) return &c;
    return nullptr;
}

void WalnutBullet::ChoosePicture() {
    if (!spriteRenderer) return;
    const Vec2 v = gameObject()->Position().xy() - GamePanel::PlayerPos();
    if (const WaluntConfig* c = ConfigAt(DirectionDegrees(v))) {
        spriteRenderer->sprite = c->sprite;
        spriteRenderer->flipX = c->isNeedReversal;
    }
}

void WalnutBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    OnDamageEnemy(collision);
    OnRepelEnemy(collision);
}

namespace {
// Picture k shows the shell turned k × 45° clockwise; each is shown on the eighth of the circle
// centred on its place, the order running backwards so the shell spins the way the walnut rolls.
std::vector<WaluntConfig> RollingPictures() {
    std::vector<WaluntConfig> out;
    for (int k = 0; k < 8; ++k) {
        const int picture = (8 - k) % 8;
        // The lead is subtracted here because ConfigAt subtracts it from the bearing too; the two
        // cancel, leaving real borders at 22.5, 67.5 and so on.
        out.push_back({"roll_" + std::to_string(k), 45.0f * float(k) + 22.5f - kPictureLead,
                       "bullet/walnut/" + std::to_string(picture), false});
    }
    // The last sector's upper half wraps past 360.
    out.push_back({"roll_0_wrap", 360, "bullet/walnut/0", false});
    return out;
}

std::unique_ptr<SceneObject> BuildWalnut() {
    auto root = std::make_unique<SceneObject>(Dx_Config::BULLET_WALNUT);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sprite = "bullet/walnut/0";
    sr->size = {0.6f, 0.6f};
    sr->sortingOrder = kProjectileLayer;
    auto* col = root->AddComponent<CircleCollider2D>();
    col->radius = 0.27f;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    auto* b = root->AddComponent<WalnutBullet>();
    b->spriteRenderer = sr;
    b->waluntConfigs = RollingPictures();
    b->poolTag = Dx_Config::BULLET_WALNUT;
    return root;
}
}  // namespace

void WalnutBullet::RegisterTemplates() { Templates::Register(Dx_Config::BULLET_WALNUT, BuildWalnut); }
