/*
 * Gates a boss object's trigger contacts by a cool-down and ends the object through its pool or by
 * destroying it. Init must come first, since updates and contacts are ignored while isAlive is
 * false. Nothing here counts Life or atkCoolTime down: a subclass does it in OnUpdate, or the
 * first hit stays the last.
 */
#include "enemies/BaseBossBullet.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleMath.h"
#include "battle/Player.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "services/ObjectPool.h"

float BossDanger::DistanceTo(Vec2 p) const {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    // Clamping keeps the nearest point on the capsule's axis: for a=(0,0), b=(4,0), radius 1 and
    // p=(6,0), 24/16 becomes 1 and the result is 1. A circle has len2 0 and must skip the
    // division.
    const float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length() - radius;
}

void BaseBossBullet::Init(float atk, float life, const BossBulletArgs&) {
    bossBulletInfo.ATK = atk;
    bossBulletInfo.Life = life;
    isAlive = true;
}

void BaseBossBullet::Update() {
    if (GameConfig::IsPause || !isAlive) return;
    OnUpdate();
}

void BaseBossBullet::OnTriggerEnter(const Collision2D& other) {
    if (other.tag == Dx_Config::STRING_PLAYER) OnPlayerContact();
}

void BaseBossBullet::OnTriggerStay(const Collision2D& other) {
    if (other.tag == Dx_Config::STRING_PLAYER) OnPlayerContact();
}

void BaseBossBullet::OnPlayerContact() {
    // Contacts keep arriving while the battle stands still; the cool-down does not run then.
    if (!isAlive || GameConfig::IsPause || atkCoolTime > 0) return;
    atkCoolTime = 1;
    OnDamagePlayer();
}

void BaseBossBullet::OnRepelPlayer(const Collision2D& collision) {
    Player* player = Player::ins;
    if (!player || !player->rigidbody || !collision.collider) return;
    const Vec2 at = player->gameObject()->Position().xy();
    const Vec2 contact = collision.collider->ClosestPoint(gameObject()->Position().xy());
    player->rigidbody->AddForce(BattleMath::Round2((at - contact).Normalized()) * RepelForce);
}

void BaseBossBullet::OnDamagePlayer() {
    if (!Player::ins) return;
    const float r = Rng::Global().Range(0.8f, 1.2f);
    Player::ins->PlayerHurt(std::floor(bossBulletInfo.ATK * r), HurtSource());
}

void BaseBossBullet::OnDesObj() {
    // A pooled object handed back already stops here, so it cannot enter its pool twice.
    if (!isAlive && !poolTag.empty()) return;
    isAlive = false;
    if (poolTag.empty()) {
        gameObject()->Destroy();
        return;
    }
    ObjectPool::GetInstance()->DesObject(poolTag, gameObject());
}
