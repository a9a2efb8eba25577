/*
 * Runs one enemy from spawn to removal. Init fills a slot from its type's configuration row and
 * makes it Alive; OnUpdate then acts by state, so an Alive enemy heads for the player and strikes
 * while touching. Damaged takes hit points and, at zero, calls Dying, which swaps the art for the
 * death animation. EnemyDeath waits for that animation and calls Died, which switches the object
 * off. Slots are recycled, so whatever Dying or SetHardRock changes, Init has to put back.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleMath.h"
#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "core/RunModes.h"
#include "enemies/HurtNumber.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/AchievementController.h"
#include "services/AudioManager.h"
#include "services/Comfort.h"
#include "services/EffectsController.h"
#include "services/RandomTools.h"

namespace {
constexpr float kHurtFlash = 0.75f;
// The outline is the same sprite drawn one layer below at 1.16 times the size, so a rim of about
// 8% shows on each side.
constexpr float kOutlineGrowth = 1.16f;
// Mass doubles as the mark of a rock: Damaged spares bodies heavier than 999, so this must stay
// above that.
constexpr float kRockMass = 99999;
constexpr int kRockHP = 999999;
// Art is drawn so that the collision radius is about a third of the picture.
constexpr float kArtPerRadius = 1 / 0.32f;
constexpr int kLayerActors = 10;

Vec2 PlayerPos() { return GamePanel::PlayerPos(); }
}  // namespace

// Place the object before calling this, since a Focus enemy takes its heading from its position
// here. A type without a row is logged and leaves the slot exactly as it was.
void Enemy::Init(EnemyType enemyType, GenerateType generateType) {
    const auto& rows = GameConfig::EnemyConfig;
    const size_t row = size_t(enemyType);
    if (row >= rows.size()) {
        Log::Error(std::string("no enemy configuration for ") + EnumName(enemyType));
        return;
    }
    const EnemyConfig& c = rows[row];
    enemyInfo.EnemyType = enemyType;
    // Undoes Dying for a reused slot: death animation off, living art on again.
    if (deathAnime) deathAnime->gameObject()->SetActive(false);
    if (spriteMask) spriteMask->SetActive(true);
    hurtRestTime = 0;
    lastFlashStart = -1;
    ShowHurtOutline(false);
    if (enemySprite) {
        enemySprite->color = Color::White();
        enemySprite->flashAmount = 0;
        enemySprite->sprite = c.m_artRes;
        // The width follows the collision radius: a radius of 0.4 gives 0.4 / 0.32 = 1.25 units.
        enemySprite->size = {c.m_radius * kArtPerRadius, 0};
    }
    if (shadowTransform) {
        shadowTransform->localPosition = {0, c.m_shadow_y, 0};
        shadowTransform->localScale = {c.m_shadow_scX, c.m_shadow_scY, 1};
    }
    // The drop is rolled at spawn and kept until death. An index that is negative or past the item
    // list means Empty.
    const int k = RandomTools::weightRandom(c.m_dropRate);
    enemyInfo.DropItem = k >= 0 && size_t(k) < c.m_dropItem.size() ? ItemType(c.m_dropItem[size_t(k)]) : ItemType::Empty;

    if (bodyCollider) bodyCollider->radius = c.m_radius;
    if (barrierCollider) barrierCollider->radius = c.m_radius;
    // The difficulty tier (and an endless run's minutes) scale the configured enemy.
    const float now = GamePanel::BattleTime();
    // Factors are read once, so an enemy keeps the strength of its spawn time. The floor of 1
    // matters for small products: 3 points at a factor of 0.1 round to 0 and become 1.
    enemyInfo.MaxHP = enemyInfo.HP = std::max(1, int(std::lround(float(c.m_maxHP) * RunModes::HpFactor(now))));
    enemyInfo.Speed = c.m_speed * RunModes::SpeedFactor(now);
    enemyInfo.ATK = c.m_ATK * RunModes::AtkFactor(now);
    enemyInfo.IsFloating = c.m_isFloating;
    enemyInfo.IsDropBox = c.m_isDropBox;

    // Without this a slot that last served as a rock would stay unkillable.
    if (rigidbody) rigidbody->mass = 1;
    if (barrierCollider) {
        // Floating enemies go without the barrier. Object and collider are switched separately
        // because Dying disables only the collider.
        barrierCollider->gameObject()->SetActive(!enemyInfo.IsFloating);
        barrierCollider->SetEnabled(true);
    }
    if (bodyCollider) bodyCollider->SetEnabled(true);

    // Focus fixes its direction here and flies straight on; other formations get theirs anew each
    // frame in UpdateAlive.
    const Vec2 toPlayer = PlayerPos() - Position2();
    if (generateType == GenerateType::Focus) {
        moveType = MoveType::Straight;
        distance = toPlayer.Length();
        direction = toPlayer.Normalized();
    } else {
        moveType = MoveType::Trace;
    }
    enemyInfo.EnemyState = EnemyState::Alive;
    isAttacking = false;
    // Starting with a full interval makes the first touch hurt on the next update instead of after
    // a wait.
    attackTime = Dx_Config::ENEMY_ATK_INTERVAL;
}

void Enemy::OnUpdate() {
    switch (enemyInfo.EnemyState) {
        case EnemyState::Dying: {
            if (!rigidbody) return;
            Vec2 v = rigidbody->velocity();
            // Caps the push a body carries into death: a speed of 3 drops to 1, while 1.4 is below
            // the limit and stays. The damping below then removes 4% in a 0.02 s frame.
            if (v.Length() > std::sqrt(2.0f)) v = v.Normalized();
            v -= v * (2 * Time::deltaTime);
            rigidbody->SetVelocity(v);
            return;
        }
        case EnemyState::Death:
        case EnemyState::BossFlowers:
            if (rigidbody) rigidbody->SetVelocity({});
            return;
        case EnemyState::Alive: UpdateAlive(); return;
    }
}

// Width and height always add up to 1.6, so a width of 0.9 goes with a height of 0.7. The
// direction turns only after a limit is passed, so the scale may overshoot by one step.
void Enemy::Breathe(float dt) {
    if (Time::fastForward) return;
    if (isLargen) {
        scaleSelf += ScaleSpeed * dt;
        if (scaleSelf > ScaleMax) isLargen = false;
    } else {
        scaleSelf -= ScaleSpeed * dt;
        if (scaleSelf < ScaleMin) isLargen = true;
    }
    // The picture breathes, not the body: colliders keep their size instead of being rebuilt
    // every frame for every enemy.
    if (spriteMask) spriteMask->localScale = {scaleSelf, 1.6f - scaleSelf, 1};
}

void Enemy::UpdateAlive() {
    const float dt = Time::deltaTime;
    Breathe(dt);

    hurtRestTime -= dt;
    if (enemySprite) {
        if (hurtRestTime > 0) {
            if (!Comfort::ReduceFlashing()) {
                // Opaque for the first half of the hurt time, then fading towards half: with a
                // quarter left, alpha is 0.75, or 191 of 255.
                const float a = std::min(1.0f, hurtRestTime / GameConfig::HurtTime + 0.5f);
                enemySprite->color = Color::White().WithAlpha(uint8_t(std::lround(a * 255)));
            }
        } else if (enemySprite->flashAmount != 0 || enemySprite->color != Color::White() ||
                   (hurtOutline && hurtOutline->gameObject()->activeSelf())) {
            // Runs only when something is left to restore. The outline is tested too because with
            // reduced flashing neither colour nor flash has changed.
            enemySprite->color = Color::White();
            enemySprite->flashAmount = 0;
            ShowHurtOutline(false);
        }
    }

    if (isAttacking) {
        attackTime += dt;
        if (attackTime >= Dx_Config::ENEMY_ATK_INTERVAL) {
            // Subtracting rather than zeroing carries the surplus into the next interval, so frame
            // length does not slow the attack rate.
            attackTime -= Dx_Config::ENEMY_ATK_INTERVAL;
            if (Player::ins) Player::ins->PlayerHurt(enemyInfo.ATK, EnumName(enemyInfo.EnemyType));
        }
    }

    const Vec2 toPlayer = PlayerPos() - Position2();
    distance = toPlayer.Length();
    if (moveType == MoveType::Trace) direction = BattleMath::RoundedDirection(toPlayer);
    if (rigidbody) rigidbody->SetVelocity(direction * enemyInfo.Speed);
    // Only the art is mirrored; the colliders hang elsewhere under the root.
    if (enemyArtNode) enemyArtNode->localScale.SetX(direction.x > 0 ? 1.0f : -1.0f);

    // Died, not Dying: an enemy that strays too far vanishes without a kill, a drop or an
    // animation.
    if (distance > Dx_Config::ENEMY_AUTOHIDE_DISTANCE) Died();
}

void Enemy::Damaged(int damage, Vec3 pos) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::EnemyHurt, 1);
    // Counts only hit points really removed, so it must precede the subtraction: 8 damage on 5
    // points adds 5.
    if (IsAlive() && GamePanel::ins) GamePanel::ins->gameInfo.DamageDealt += std::max(enemyInfo.HP, 0) - std::max(enemyInfo.HP - damage, 0);
    enemyInfo.HP -= damage;
    HurtNumber::ShowHit(gameObject(), pos, damage, false);
    HurtEffect();
    if (Mass() > 999 || enemyInfo.HP > 0) return;

    const Vec3 at = gameObject()->Position();
    if (DropsController::ins) DropsController::ins->AddItem(at, enemyInfo.DropItem);
    Dying();
    if (enemyInfo.IsDropBox) DropCoinSet();
}

void Enemy::DropCoinSet() {
    const auto& coins = Dx_Config::IDToCoinDic;
    DropsController* drops = DropsController::ins;
    if (!drops || coins.empty()) return;
    const int n = int(coins.size());
    int key = int(Rng::Global().Range(0.0f, float(n)));
    // Guards the upper end of the float range, as keys are expected to run from 0 to n - 1. A key
    // missing from the table simply gives no coins.
    if (key >= n) key = n - 1;
    const Vec3 at = gameObject()->Position();
    if (auto it = coins.find(key); it != coins.end()) {
        const Data_CoinDropInfo& set = it->second;
        for (int i = 0; i < set.m_num && size_t(i) < set.coin.size(); ++i) {
            const int v = set.coin[size_t(i)];
            // The value picks the coin's look: 9 is Gold_1, 10 to 49 Gold_2, 50 and up Gold_3.
            const ItemType t = v < 10 ? ItemType::Gold_1 : (v < 50 ? ItemType::Gold_2 : ItemType::Gold_3);
            drops->CreateNewItem(at, t, {v});
        }
    }
    if (auto it = Dx_Config::IDToDropDic.find(int(enemyInfo.EnemyType)); it != Dx_Config::IDToDropDic.end() &&
                                                                       it->second.m_type == 0)
        drops->CreateNewItem(at, ItemType::weapon);
}

// Each hit restarts the hurt time, and UpdateAlive clears the effect once it runs out.
void Enemy::HurtEffect() {
    hurtRestTime = GameConfig::HurtTime;
    if (!enemySprite) return;
    if (Comfort::ReduceFlashing()) {
        ShowHurtOutline(true);
        return;
    }
    // A hit during a flash keeps it lit; a new flash waits out the gap, so a crowd under a steady
    // weapon flickers at most three times a second.
    if (enemySprite->flashAmount > 0 || !Comfort::MayFlash(lastFlashStart)) return;
    enemySprite->flashColor = Color::White();
    enemySprite->flashAmount = kHurtFlash * Comfort::Effects();
}

void Enemy::ShowHurtOutline(bool shown) {
    if (!hurtOutline) return;
    SceneObject* o = hurtOutline->gameObject();
    if (shown && enemySprite) {
        // Copied at every showing, because Init may have given the slot other art.
        hurtOutline->sprite = enemySprite->sprite;
        hurtOutline->size = enemySprite->size * kOutlineGrowth;
    }
    if (o->activeSelf() != shown) o->SetActive(shown);
}

void Enemy::Dying() {
    if (GamePanel::ins) GamePanel::ins->gameInfo.KilledNum++;
    DataManager::localData.s_killEnemyCount++;
    AchievementController::tempEnemyIdAndKillCount[int(enemyInfo.EnemyType)]++;
    isAttacking = false;
    enemyInfo.EnemyState = EnemyState::Dying;
    // The death animation takes over: a flash lit by the killing hit ends with the art.
    if (enemySprite) enemySprite->flashAmount = 0;
    ShowHurtOutline(false);
    if (spriteMask) spriteMask->SetActive(false);
    if (bodyCollider) bodyCollider->SetEnabled(false);
    if (barrierCollider) barrierCollider->SetEnabled(false);
    const size_t row = size_t(enemyInfo.EnemyType);
    if (deathAnime) {
        deathAnime->gameObject()->SetActive(true);
        if (row < GameConfig::EnemyConfig.size()) deathAnime->Play(GameConfig::EnemyConfig[row].m_deathAnime);
    }
}

// Shared end of both ways out, the finished death animation and straying too far.
void Enemy::Died() {
    isAttacking = false;
    enemyInfo.EnemyState = EnemyState::Death;
    gameObject()->SetActive(false);
}

// Call after Init, which would otherwise reset mass, hit points and speed.
void Enemy::SetHardRock() {
    enemyInfo.HP = enemyInfo.MaxHP = kRockHP;
    enemyInfo.Speed = 0;
    enemyInfo.EnemyState = EnemyState::Alive;
    if (rigidbody) rigidbody->mass = kRockMass;
}

// Contact only sets the flag; UpdateAlive deals the damage on its timer.
void Enemy::OnCollisionEnter(const Collision2D& other) {
    if (other.tag == Dx_Config::STRING_PLAYER) isAttacking = true;
}

void Enemy::OnCollisionExit(const Collision2D& other) {
    if (other.tag == Dx_Config::STRING_PLAYER) isAttacking = false;
}

void EnemyDeath::Died() {
    if (enemy) enemy->Died();
}

void EnemyDeath::Update() {
    if (!animator) return;
    // Pausing freezes the animation, so no enemy finishes dying meanwhile.
    animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    if (enemy && enemy->enemyInfo.EnemyState == EnemyState::Dying && animator->IsFinished()) Died();
}

void Enemy::RegisterTemplate() {
    Templates::Register(TemplateName, [] {
        auto root = std::make_unique<SceneObject>(TemplateName);
        root->tag = "Enemy";
        auto* enemy = root->AddComponent<Enemy>();
        auto* rb = root->AddComponent<Rigidbody2D>();
        rb->mass = 1;
        rb->fixedRotation = true;
        enemy->rigidbody = rb;
        auto* body = root->AddComponent<CircleCollider2D>();
        body->SetLayer(PhysicsLayer::Enemy);
        enemy->bodyCollider = body;

        // A separate object, so Init can switch the barrier off while the body collider on the
        // root keeps working.
        SceneObject* barrier = root->AddChild("barrier");
        auto* bc = barrier->AddComponent<CircleCollider2D>();
        bc->SetLayer(PhysicsLayer::EnemyBarrier);
        enemy->barrierCollider = bc;

        SceneObject* shadow = root->AddChild("shadow");
        auto* ss = shadow->AddComponent<SpriteRenderer>();
        ss->sprite = "fx/shadow";
        ss->size = {1, 1};  // the row scales it to the enemy's footprint
        ss->sortingOrder = kLayerActors - 1;
        enemy->shadowTransform = shadow;

        SceneObject* art = root->AddChild("art");
        enemy->enemyArtNode = art;
        // Art carries the left-right flip and mask the breathing; on one node each scale would
        // overwrite the other.
        SceneObject* mask = art->AddChild("mask");
        enemy->spriteMask = mask;
        auto* sr = mask->AddComponent<SpriteRenderer>();
        sr->sortingOrder = kLayerActors;
        sr->sortByY = true;
        enemy->enemySprite = sr;
        SceneObject* outline = mask->AddChild("hurtOutline");
        auto* osr = outline->AddComponent<SpriteRenderer>();
        osr->sortingOrder = kLayerActors - 1;
        osr->sortByY = true;
        osr->flashColor = Color::White();
        osr->flashAmount = 1;
        enemy->hurtOutline = osr;
        outline->SetActive(false);

        // Sits under the root, not the mask, because Dying hides the mask.
        SceneObject* death = root->AddChild("death");
        auto* dsr = death->AddComponent<SpriteRenderer>();
        dsr->sortingOrder = kLayerActors;
        dsr->sortByY = true;
        auto* anim = death->AddComponent<Animator>();
        anim->SetController("EnemyDeath");
        auto* ed = death->AddComponent<EnemyDeath>();
        ed->enemy = enemy;
        ed->animator = anim;
        enemy->deathAnime = anim;
        death->SetActive(false);
        return root;
    });
}
