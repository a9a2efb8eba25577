#pragma once
#include <vector>

#include "weapons/VolleyWeapon.h"

class BaseEnemy;

/// The watermelon: each attack lobs a volley of melon bombs, one every AtkInterval, onto the
/// nearest enemies (random points of the view when too few are near); evolved bombs split into
/// six fragments that burst again.
class WatermelonWeapon : public VolleyWeapon {
public:
    /// A target chosen by the last attack: the enemy as it was then (a pooled enemy that died and
    /// came back is someone else) and where it stood.
    struct Target {
        Ref<BaseEnemy> enemy;
        uint32_t use = 0;
        Vec2 seenAt;
        bool held = false;
        /// Where the bomb goes: the enemy's position now, or where it was last seen.
        Vec2 Where() const;
    };
    std::vector<Target> enemys;
    /// Size of the current volley.
    int bulletCount = 0;
    /// Last random point of the view a bomb went to.
    float x = 0, y = 0;

    void Init() override;
    void Attack() override;
    void SetMyBulletPoolObject() override;
    void Evolution() override;
    /// Fires bomb `index` of the volley; nothing past the volley's size.
    void Shot(int index) override;

private:
    std::vector<BaseEnemy*> scratch_;
};
