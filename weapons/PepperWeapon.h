#pragma once
#include <vector>

#include "weapons/BaseWeapon.h"

class PepperBullet;

/// The pepper: each attack conjures a ring of peppers around the player; after half a second
/// they are launched one per AtkInterval at random nearby enemies.
class PepperWeapon : public BaseWeapon {
public:
    bool isAtking = false;
    /// Seconds towards the next step; never reset by an attack.
    float atkTime = 0;
    /// -1 idle, 0 gathering, 1 launching.
    int atkState = -1;
    /// Peppers of the current ring not yet launched, in creation order, with the use each was
    /// taken for (a pepper whose life ran out went back to the pool and must be skipped).
    struct Waiting {
        Ref<PepperBullet> bullet;
        uint32_t use = 0;
        PepperBullet* Get() const;
    };
    std::vector<Waiting> bulletList;
    int bulletCount = 1;

    void Init() override;
    void OnUpdate() override;
    void Attack() override;
    void Frie();
    void SetMyBulletPoolObject() override;
    void Evolution() override;
};
