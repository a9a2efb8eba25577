/*
 * Launches star fruits from the player's position, taking each from the pool and starting it
 * through its Init. The configuration used is the one stored under WeaponType::Laser.
 */
#include "weapons/CarambolaWeapon.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"
#include "weapons/CarambolaBullet.h"

void CarambolaWeapon::Init() {
    m_weapon_type = WeaponType::Laser;
    BaseWeapon::Init();
}

void CarambolaWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_CARAMBOLA, 20); }

void CarambolaWeapon::Shot(int index) {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::UseMagic, 1);
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_CARAMBOLA);
    if (!obj) return;
    if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
    obj->SetPosition(PlayerPosition());
    auto* fruit = obj->GetComponent<CarambolaBullet>();
    if (!fruit) return;
    fruit->poolTag = Dx_Config::BULLET_CARAMBOLA;
    // The index has to stay an int, because the fruit reads it as one to decide between aiming and
    // a random heading.
    fruit->Init(this, {index});
    NoteShot();
}
