#include "weapons/DurianWeapon.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/DxWeaponManager.h"
#include "weapons/DurianBullet.h"

void DurianWeapon::Init() {
    m_weapon_type = WeaponType::Garlic;
    BaseWeapon::Init();
    // The aura comes up on the first frame the durian is held.
    accumulateTime = weaponInfo.CoolDownTime;
}

void DurianWeapon::Attack() {
    if (!m_bullet) {
        SceneObject* obj = DxWeaponManager::GetBullet(Dx_Config::BULLET_DURIAN);
        if (!obj) return;
        if (GamePanel::ins) obj->SetParent(GamePanel::ins->weaponParent, false);
        m_bullet = obj->GetComponent<DurianBullet>();
        if (!m_bullet) {
            obj->Destroy();
            return;
        }
        NoteShot();
    }
    m_bullet->Init(this, {});
}

void DurianWeapon::Upgrade() {
    BaseWeapon::Upgrade();
    // Before the first attack there is no aura yet: that attack sizes it.
    if (weaponInfo.Level > 1 && m_bullet) m_bullet->Init(this, {});
}

void DurianWeapon::OnDestroy() {
    if (DurianBullet* b = m_bullet.get()) b->gameObject()->Destroy();
}
