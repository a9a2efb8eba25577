#pragma once
#include <string>

#include "../enemies/EnemyFixture.h"
#include "core/DxWeaponManager.h"
#include "weapons/BaseWeapon.h"

/// The enemy fixture with one weapon of the run held at level 1, whatever the save unlocks; its
/// attacks come only from the test. The player stands at `home`, invincible.
class HeldWeaponFixture : public EnemyFixture {
protected:
    template <class W>
    W* Hold(WeaponType type) {
        SceneObject* obj = DxWeaponManager::WeaponParent->Find(EnumName(type));
        W* w = obj ? obj->GetComponent<W>() : nullptr;
        if (!w) return nullptr;
        for (BaseWeapon* other : *stats().WeaponList) other->accumulateTime = -1000;
        stats().WeaponList->push_back(w);
        w->Init();
        w->player = &player();
        w->Upgrade();
        w->accumulateTime = -1000;
        PlacePlayer(home);
        player().SetInvincibleTime(1000);
        return w;
    }
    /// A sturdy enemy of the first kind standing still at `pos`.
    Enemy* Dummy(Vec2 pos) {
        Enemy* e = Spawn(EnemyType::Zombie_1, pos);
        e->enemyInfo.HP = e->enemyInfo.MaxHP = 100000;
        e->enemyInfo.Speed = 0;
        return e;
    }
    /// Lets the spawner's target queries see the enemies placed so far.
    void RefreshTargets() {
        RunFrames(1);
        spawner().OnSortEnemy();
    }
    Collision2D ContactWith(Enemy* e) { return Collision2D{e->gameObject(), e->bodyCollider, "Enemy"}; }
    /// The active objects under the projectile parent carrying behaviour T.
    template <class T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (auto& c : panel->weaponParent->children())
            if (auto* b = c->GetComponent<T>(); b && c->activeSelf()) out.push_back(b);
        return out;
    }
    int Lost(Enemy* e) const { return e->enemyInfo.MaxHP - e->enemyInfo.HP; }

    Vec2 home{0, 0};
};
