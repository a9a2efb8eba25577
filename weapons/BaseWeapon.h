#pragma once
#include <string>

#include "core/ConfigRecords.h"
#include "core/Enums.h"
#include "core/PlayerInfo.h"
#include "core/WeaponInfo.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

class Player;
class BaseEnemy;

/// An active weapon of the run: one per WeaponType 0..12 on its own scene object. Holds the live
/// per-level values, runs the cooldown cycle and levels up. Subclasses fire in Attack().
class BaseWeapon : public Behaviour {
public:
    /// Set by the subclass's Init before the base Init runs.
    WeaponType m_weapon_type = WeaponType::Knife;
    DATA_WeaponInfo m_config;
    WeaponInfo weaponInfo;
    /// The run's player; set by Player::InitWeapon.
    Player* player = nullptr;
    /// Cooldown seconds accumulated towards the next attack.
    float accumulateTime = 0;
    /// Projectiles fired and damage dealt this run (kept across an evolution); read by the
    /// automation state.
    int shots = 0;
    /// Hit points taken from living enemies (overkill not counted) and the kills it made.
    int64_t damage = 0;
    int kills = 0;
    /// Run seconds when it was taken, for its damage per second.
    float heldSince = 0;

    virtual void OnUpdate();
    /// Level 0 with the level-1 values of the current type's configuration.
    virtual void Init();
    virtual void Attack() {}
    /// Raises the level by one (level 0 → 1 makes the weapon held and registers its pools).
    virtual void Upgrade();
    /// The values the next Upgrade gives (what a level-up card shows as before and after).
    WeaponInfo NextLevelInfo() const;
    virtual void Evolution();
    virtual void SetMyBulletPoolObject() {}

    /// Runs OnUpdate while the battle is not paused.
    void Update() override;

    /// The prepared player record whose attributes weapons read (PowerRate, CoolDownRate, …).
    static PlayerInfo& Stats();
    /// The player's position (x, y, z = 0); the origin without a battle.
    Vec3 PlayerPosition() const;
    /// The player's facing, (1, 0) when shorter than 0.1.
    Vec2 PlayerFacing() const;
    /// Count + the player's ExtraBulletCount.
    int ShotCount() const;
    /// Counts fired projectiles (or hit objects) for the run's figures.
    void NoteShot(int n = 1) { shots += n; }
    /// Hurts a living enemy by `amount` at `pos` and counts it as this weapon's damage; every
    /// weapon hurts enemies through here.
    void HurtEnemy(BaseEnemy* enemy, int amount, Vec3 pos);

    /// The common evolution of every evolving weapon: switch to `superType`, re-run the base
    /// Init, IsEvolved, Level 1.
    void EvolveTo(WeaponType superType);

    /// Applies a level's speed/range text rule ("+20%", "*110%", "110%", plain = unchanged).
    static float ApplyChangeRule(float value, const std::string& rule);
    /// Heading in degrees of a direction (normalised first).
    static float Heading(Vec2 dir);
};
