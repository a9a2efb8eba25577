/*
 * Fills a whole ring in one Attack call, taking each walnut from the pool and giving it its place
 * by index. A walnut that cannot be had leaves a gap, since the others keep their own indices.
 */
#include "weapons/WalnutWeapon.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"
#include "weapons/WalnutBullet.h"

void WalnutWeapon::Init() {
    m_weapon_type = WeaponType::Bible;
    BaseWeapon::Init();
}

void WalnutWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_WALNUT, 24); }

void WalnutWeapon::Attack() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::UseMagic, 1);
    bulletCount = ShotCount();
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->weaponParent : nullptr;
    for (int i = 0; i < bulletCount; ++i) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_WALNUT);
        if (!obj) continue;
        if (parent) obj->SetParent(parent, false);
        auto* b = obj->GetComponent<WalnutBullet>();
        if (!b) continue;
        b->poolTag = Dx_Config::BULLET_WALNUT;
        // Must precede Init, which computes the starting angle from this index; a pooled walnut
        // still holds its old one.
        b->bibleIndex = i;
        b->Init(this, {});
        NoteShot();
    }
}
