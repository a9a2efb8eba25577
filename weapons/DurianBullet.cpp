/*
 * Keeps an aura centred on the player and limits how often it hurts the same enemy. Contacts go
 * through TryHit, which hits an enemy only if enemyList has no entry for it, and then adds one.
 * Update ages those entries and drops them after the cooldown, so the next contact report can hit
 * again. While the game is paused, movement, pulse and hit timers all stand still.
 */
#include "weapons/DurianBullet.h"

#include <algorithm>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemy.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BaseWeapon.h"

namespace {
constexpr float kTurnDegreesPerSecond = 15;
constexpr float kMinAlpha = 0.5f;
// Under the drops and the walking figures, so both stay readable inside the aura.
constexpr int kAuraLayer = 4;
}  // namespace

void DurianBullet::Update() {
    if (GameConfig::IsPause || !isAlive) return;
    const float dt = Time::deltaTime;
    SceneObject* obj = gameObject();
    obj->SetRotation(obj->Rotation() + kTurnDegreesPerSecond * dt);
    obj->SetPosition(Vec3(GamePanel::PlayerPos(), 0));
    Pulse(dt);
    AgeHitList(dt);
}

// Alpha swings between about 1 and 0.5 at one unit per second, so a full pulse takes about a
// second.
void DurianBullet::Pulse(float dt) {
    if (isAdd) {
        alphaNum += dt;
        if (alphaNum >= 1) isAdd = false;
    } else {
        alphaNum -= dt;
        if (alphaNum <= kMinAlpha) isAdd = true;
    }
    Color c = Color::White();
    // alphaNum can pass 1 by part of a frame before it turns, and the clamp keeps that from
    // overflowing the byte. An alpha of 0.5 gives 127.5 + 0.5 = 128.
    c.a = uint8_t(std::clamp(alphaNum, 0.0f, 1.0f) * 255 + 0.5f);
    for (SpriteRenderer* sr : spriteRenderers) sr->color = c;
}

void DurianBullet::AgeHitList(float dt) {
    // Read anew each frame, so a changed cooldown also applies to enemies already listed. A
    // CoolDownTime of 2 at rate 0.9 frees an enemy after 1.8 s.
    coolTime = weapon ? weapon->weaponInfo.CoolDownTime * BaseWeapon::Stats().CoolDownRate : coolTime;
    // Runs from the back, so erasing an entry does not shift those still to be visited.
    for (size_t i = enemyList.size(); i-- > 0;) {
        DurianEnemyInfo& e = enemyList[i];
        if (!e.enemy || !e.enemy->IsAlive()) {
            enemyList.erase(enemyList.begin() + std::ptrdiff_t(i));
            continue;
        }
        e.Time += dt;
        if (coolTime <= e.Time) enemyList.erase(enemyList.begin() + std::ptrdiff_t(i));
    }
}

void DurianBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    TryHit(collision);
}

// Stay reports matter as much as enter: an enemy that never leaves the aura is hit again through
// them.
void DurianBullet::OnContactStay(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactStay(collision);
    TryHit(collision);
}

void DurianBullet::TryHit(const Collision2D& collision) {
    BaseEnemy* e = AliveEnemyOf(collision);
    if (!e) return;
    for (const DurianEnemyInfo& info : enemyList)
        if (info.enemy.get() == e) return;
    enemyList.push_back({Ref<BaseEnemy>(e), 0});
    OnDamageEnemy(collision);
    OnRepelEnemy(collision);
}

namespace {
std::unique_ptr<SceneObject> BuildDurian() {
    auto root = std::make_unique<SceneObject>(Dx_Config::BULLET_DURIAN);
    auto* b = root->AddComponent<DurianBullet>();
    for (const char* sprite : {"bullet/durian/aura_0", "bullet/durian/aura_1"}) {
        auto* sr = root->AddChild(sprite)->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->size = {2, 2};
        sr->sortingOrder = kAuraLayer;
        b->spriteRenderers.push_back(sr);
    }
    auto* col = root->AddComponent<CircleCollider2D>();
    // Slightly inside the sprites' half width of 1, so the visible edge reaches a little past the
    // hits.
    col->radius = 0.95f;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    return root;
}
}  // namespace

void DurianBullet::RegisterTemplates() { Templates::Register(Dx_Config::BULLET_DURIAN, BuildDurian); }
