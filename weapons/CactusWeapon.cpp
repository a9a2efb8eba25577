/*
 * Fires the needles of a volley, each placed relative to the player and launched with arguments
 * that choose its path. Ordinary needles come in bursts of three that share one stored direction,
 * while evolved ones take a fresh aim each and follow a pattern six needles long. A needle is
 * taken from the pool, placed, then initialised, and only then counted as a shot.
 */
#include "weapons/CactusWeapon.h"

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/Dx_Config.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemiesController.h"
#include "platform/Rng.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"
#include "weapons/CactusBullet.h"
#include "weapons/WeaponGeometry.h"

namespace {
constexpr float kBurstSide = 0.2f;
constexpr float kEvolvedLead = 0.5f;
constexpr float kStillReach = 6;
}  // namespace

void CactusWeapon::Init() {
    // The type has to be set first, because the base Init looks up the configuration by it.
    m_weapon_type = WeaponType::Knife;
    BaseWeapon::Init();
}

void CactusWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_CACTUS, 30); }

void CactusWeapon::Evolution() {
    EvolveTo(WeaponType::Super_Knife);
    // The evolved pool is registered here because EvolveTo leaves the level at 1, and Upgrade
    // registers pools only at level 0.
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_CACTUS_SUPER, 120);
}

Vec2 CactusWeapon::Aim() const {
    const Player* p = player ? player : Player::ins;
    if (p && p->playerState == PlayerState::Idle && EnemiesController::ins)
        if (BaseEnemy* e = EnemiesController::ins->GetNearestEnemyInLimitDistance(kStillReach)) {
            const Vec2 d = e->Position2() - PlayerPosition().xy();
            // An enemy practically on top of the player gives no usable direction, so the facing
            // is used instead.
            if (d.Length() > 1e-3f) return d.Normalized();
        }
    return PlayerFacing().Normalized();
}

void CactusWeapon::Attack() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::UseKnife, 1);
    VolleyWeapon::Attack();
}

void CactusWeapon::Shot(int index) {
    if (index >= ShotCount()) return;
    const bool evolved = weaponInfo.IsEvolved;
    const std::string& tag = evolved ? Dx_Config::BULLET_CACTUS_SUPER : Dx_Config::BULLET_CACTUS;
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(tag);
    if (!obj) return;
    if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
    auto* needle = obj->GetComponent<CactusBullet>();
    if (!needle) return;

    const Vec2 player = PlayerPosition().xy();
    BulletArgs args;
    if (!evolved) {
        // The first needle of a burst stores the direction, and the next two reuse it to stay
        // beside the first. Facing (1, 0), they start at (1, 0), (1, 0.2) and (1, -0.2) from the
        // player.
        switch (index % 3) {
            case 0:
                last_orientation = Aim();
                temp_v3 = last_orientation;
                obj->SetPosition(player + temp_v3);
                break;
            case 1:
                temp_v3 = WeaponGeometry::Rotated(last_orientation, 90) * kBurstSide;
                obj->SetPosition(player + last_orientation + temp_v3);
                break;
            default:
                temp_v3 = WeaponGeometry::Rotated(last_orientation, -90) * kBurstSide;
                obj->SetPosition(player + last_orientation + temp_v3);
                break;
        }
    } else {
        last_orientation = Aim();
        obj->SetPosition(player + last_orientation * kEvolvedLead);
        // Needle 0 flies straight, 2 and 4 curve in opposite senses, and the odd ones draw one of
        // two mirrored paths. Each drawn path starts 45 degrees to one side and turns back across
        // the facing.
        switch (index % 6) {
            case 0: break;
            case 2: args = {true}; break;
            case 4: args = {false}; break;
            default:
                randomInt = Rng::Global().Range(0, 100);
                args = randomInt <= 50 ? BulletArgs{true, false} : BulletArgs{false, true};
                break;
        }
    }
    needle->poolTag = tag;
    needle->Init(this, args);
    NoteShot();
}
