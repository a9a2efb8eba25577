#pragma once
#include <vector>

#include "../enemies/EnemyFixture.h"
#include "platform/Physics2D.h"
#include "weapons/BaseWeapon.h"

/// A battle where only the weapon W fights: the role's own weapon is put back to level 0, W is
/// held at level 1 and attacks only when a test calls Attack().
template <class W>
class PlantWeaponFixture : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        for (BaseWeapon* w : *stats().EnabledInitiativeWeaponList) w->weaponInfo.Level = 0;
        for (BaseWeapon* w : *stats().WeaponList)
            if (auto* t = dynamic_cast<W*>(w)) weapon = t;
        ASSERT_NE(weapon, nullptr);
        weapon->Upgrade();
        ASSERT_EQ(weapon->weaponInfo.Level, 1);
        weapon->accumulateTime = -1000;
        PlacePlayer({0, 0});
        player().SetInvincibleTime(1000);
    }
    /// Evolves the weapon; it still attacks only when a test says so.
    void Evolve() {
        weapon->Evolution();
        weapon->accumulateTime = -1000;
    }
    /// A tough enemy that stands still at `pos`, already in the spawner's sorted list.
    Enemy* Standing(Vec2 pos) {
        Enemy* e = Spawn(EnemyType::Zombie_1, pos);
        e->enemyInfo.Speed = 0;
        e->enemyInfo.HP = 100000;
        RunFrames(1);  // measures its distance to the player
        spawner().OnSortEnemy();
        return e;
    }
    /// The other side of a contact with `e`'s body, as the physics reports it.
    static Collision2D ContactWith(Enemy* e) { return Collision2D{e->gameObject(), e->bodyCollider, "Enemy"}; }
    /// Active projectiles of class T under the battle's projectile parent, in creation order.
    template <class T>
    std::vector<T*> Active() const {
        std::vector<T*> out;
        for (auto& c : panel->weaponParent->children())
            if (auto* b = c->GetComponent<T>(); b && c->activeSelf()) out.push_back(b);
        return out;
    }
    /// Runs `frames` frames and returns the frames (1-based) on which `e` lost hit points.
    std::vector<int> HitFrames(Enemy* e, int frames) {
        std::vector<int> hits;
        for (int i = 1; i <= frames; ++i) {
            const int before = e->enemyInfo.HP;
            RunFrames(1);
            if (e->enemyInfo.HP < before) hits.push_back(i);
        }
        return hits;
    }

    W* weapon = nullptr;
};
