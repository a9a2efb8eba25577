/*
 * Runs the shared cycle of an active weapon: values are loaded from the configuration, raised
 * level by level, and a cooldown clock calls the subclass's Attack. Init must come before Upgrade,
 * since the first Upgrade only puts the loaded values to use and later ones build on them. Rates
 * and bonuses are read from the shared player record at the moment of use, so a change there acts
 * at once.
 */
#include "weapons/BaseWeapon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/GamePanel.h"
#include "battle/Player.h"
#include "core/ConfigRecords.h"
#include "core/DataManager.h"
#include "core/DxWeaponManager.h"
#include "core/GameConfig.h"
#include "enemies/BaseEnemy.h"
#include "enemies/HurtNumber.h"
#include "platform/Time.h"
#include "services/AchievementController.h"

namespace {
// Past the end of a table this yields a zero or empty value, so a short numeric table adds nothing
// at higher levels.
template <class T>
T Entry(const std::vector<T>& v, size_t i) {
    return i < v.size() ? v[i] : T{};
}

float ParseNumber(const std::string& s) {
    if (s.empty()) return 0;
    return std::strtof(s.c_str(), nullptr);
}
}  // namespace

PlayerInfo& BaseWeapon::Stats() { return DataManager::localData.playerInfo; }

Vec3 BaseWeapon::PlayerPosition() const { return Vec3(GamePanel::PlayerPos(), 0); }

Vec2 BaseWeapon::PlayerFacing() const {
    // The live player, not `player`: the run's weapons hang under a holder of their own and
    // outlive a battle scene torn down at once (a failed resume), whose player is freed.
    const Player* p = Player::ins;
    Vec2 f = p ? p->orientation : Vec2{1, 0};
    return f.Length() < 0.1f ? Vec2{1, 0} : f;
}

int BaseWeapon::ShotCount() const { return weaponInfo.Count + Stats().ExtraBulletCount; }

// Only hit points really taken count: 50 damage to an enemy with 30 left adds 30. An enemy already
// dead on entry still reaches Damaged but adds neither damage nor a kill.
void BaseWeapon::HurtEnemy(BaseEnemy* enemy, int amount, Vec3 pos) {
    if (!enemy) return;
    const bool alive = enemy->IsAlive();
    const int before = std::max(enemy->enemyInfo.HP, 0);
    HurtNumber::source = int(weaponInfo.WeaponType) + 1;
    enemy->Damaged(amount, pos);
    HurtNumber::source = 0;
    if (!alive) return;
    damage += before - std::max(enemy->enemyInfo.HP, 0);
    if (!enemy->IsAlive()) ++kills;
}

// asin covers only -90 to 90 degrees, so directions with negative x are mirrored: (-0.6, 0.8)
// gives 180 - 53.1 = 126.9. The clamp keeps a rounding error beyond 1 from producing NaN.
float BaseWeapon::Heading(Vec2 dir) {
    Vec2 n = dir.Normalized();
    float s = std::asin(std::fmax(-1.0f, std::fmin(1.0f, n.y))) * kRad2Deg;
    return n.x >= 0 ? s : 180 - s;
}

float BaseWeapon::ApplyChangeRule(float value, const std::string& rule) { return ApplyLevelUpRule(value, rule); }

void BaseWeapon::Update() {
    if (GameConfig::IsPause) return;
    OnUpdate();
}

void BaseWeapon::Init() {
    WeaponInfo& w = weaponInfo;
    w.Level = 0;
    m_config = DxWeaponManager::GetWeaponInfo(m_weapon_type);
    w.ATK = Entry(m_config.m_levelUp_atk, 0);
    w.CoolDownTime = Entry(m_config.m_levelUp_coolDownTime, 0);
    w.Count = Entry(m_config.m_levelUp_count, 0);
    w.Life = Entry(m_config.m_levelUp_life, 0);
    w.RepelForce = Entry(m_config.m_levelUp_repelForce, 0);
    w.Durability = Entry(m_config.m_levelUp_durability, 0);
    w.Speed = ParseNumber(Entry(m_config.m_levelUp_speed, 0));
    w.Range = ParseNumber(Entry(m_config.m_levelUp_range, 0));
    w.AtkInterval = m_config.m_interval;
    w.WeaponType = m_weapon_type;
    w.WeaponName = m_config.m_weaponName;
    w.UpgradeDesc = m_config.m_upgradeDesc;
    w.IsEvolved = false;
    // The clock starts half a second short of a full period, so the first attack does not wait for
    // a whole cooldown.
    accumulateTime = w.CoolDownTime * Stats().CoolDownRate - 0.5f;
}

void BaseWeapon::OnUpdate() {
    if (weaponInfo.Level <= 0) return;
    accumulateTime += Time::deltaTime;
    const float period = weaponInfo.CoolDownTime * Stats().CoolDownRate;
    if (accumulateTime >= period) {
        // Subtracting keeps the overshoot: with a period of 1 s, 1.02 s leaves 0.02 s for the next
        // cycle.
        accumulateTime -= period;
        Attack();
    }
}

WeaponInfo BaseWeapon::NextLevelInfo() const {
    WeaponInfo w = weaponInfo;
    const int L = w.Level;
    // Init has already loaded entry 0, so going from level 0 to 1 changes only the level; going
    // from 1 to 2 applies entry 1. Cooldown entries are subtracted, so positive ones shorten it.
    if (L > 0) {
        const size_t i = size_t(L);
        w.ATK += Entry(m_config.m_levelUp_atk, i);
        w.CoolDownTime -= Entry(m_config.m_levelUp_coolDownTime, i);
        w.Count += Entry(m_config.m_levelUp_count, i);
        w.Life += Entry(m_config.m_levelUp_life, i);
        w.RepelForce += Entry(m_config.m_levelUp_repelForce, i);
        w.Durability += Entry(m_config.m_levelUp_durability, i);
        w.Speed = ApplyChangeRule(w.Speed, Entry(m_config.m_levelUp_speed, i));
        w.Range = ApplyChangeRule(w.Range, Entry(m_config.m_levelUp_range, i));
    }
    w.Level = L + 1;
    return w;
}

void BaseWeapon::Upgrade() {
    if (weaponInfo.Level == 0) {
        heldSince = GamePanel::ins ? GamePanel::ins->gameInfo.Gametime : 0;
        Stats().EnabledInitiativeWeaponList->push_back(this);
        SetMyBulletPoolObject();
    }
    weaponInfo = NextLevelInfo();
    AchievementController::OnAchievementEvent(3, m_config.m_id, float(weaponInfo.Level));
}

void BaseWeapon::Evolution() { weaponInfo.IsEvolved = true; }

void BaseWeapon::EvolveTo(WeaponType superType) {
    m_weapon_type = superType;
    // The qualified call bypasses a subclass's Init, which would set the type back to the ordinary
    // one. It also resets IsEvolved and the level, so both are set after it.
    BaseWeapon::Init();
    weaponInfo.IsEvolved = true;
    weaponInfo.Level = 1;
}
