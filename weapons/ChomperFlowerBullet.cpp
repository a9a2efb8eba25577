/*
 * Ties the damage of a chomper's bite to its animation: Update opens and closes the trigger shape
 * by the current frame, and contacts made through it hurt and push back enemies. Fire events of
 * the animation are passed on to the evolved pet.
 */
#include "weapons/ChomperFlowerBullet.h"

#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "weapons/ChomperPetSuper.h"

void ChomperFlowerBullet::Init(BaseWeapon* w, const BulletArgs&) {
    weapon = w;
    isAlive = true;
    // A reused head may still have its shape open from an earlier life, so it starts closed.
    if (biteShape) biteShape->SetEnabled(false);
}

void ChomperFlowerBullet::Update() {
    if (GameConfig::IsPause || !biteShape) return;
    const bool biting = isAlive && animator && animator->CurrentState() == biteState &&
                        animator->CurrentFrame() >= kFirstBiteFrame && animator->CurrentFrame() <= kLastBiteFrame;
    // The shape is touched only when its state has to change, not on every frame.
    if (biteShape->enabled() != biting) biteShape->SetEnabled(biting);
}

void ChomperFlowerBullet::OnContactEnter(const Collision2D& collision) {
    if (!isAlive) return;
    BaseBullet::OnContactEnter(collision);
    if (!AliveEnemyOf(collision)) return;
    OnDamageEnemy(collision);
    OnRepelEnemy(collision);
}

void ChomperFlowerBullet::OnAnimationEvent(const std::string& name) {
    if (name == "OnFire" && m_parent) m_parent->OnFire();
}

// The head is a part of its pet, so it is only marked dead here and the pet alone goes back to the
// pool.
void ChomperFlowerBullet::OnDesObj() { isAlive = false; }

void ChomperPetFlower::OnAnimationEvent(const std::string& name) {
    // The ordinary head has no pet to relay to.
    if (name == "OnFire" && m_parent) m_parent->OnFire();
}
