#pragma once
#include "weapons/VolleyWeapon.h"

/// The cactus: volleys of needles along the player's facing, three side by side per burst;
/// evolved, weaving needles that curve back and forth across the facing.
class CactusWeapon : public VolleyWeapon {
public:
    /// Direction of the current burst of three (ordinary) or of the last needle (evolved).
    Vec2 last_orientation{1, 0};
    /// Spawn offset of the needle being placed.
    Vec2 temp_v3;
    /// Last draw of the evolved pattern, 0..99.
    int randomInt = 0;

    void Init() override;
    void Attack() override;
    void SetMyBulletPoolObject() override;
    void Evolution() override;
    /// Fires needle `index` of the volley; nothing once the volley is complete.
    void Shot(int index) override;
    /// Where the needles fly: the player's facing while it moves; standing still, the plant turns
    /// to the nearest enemy in reach (the facing when there is none).
    Vec2 Aim() const;
};
