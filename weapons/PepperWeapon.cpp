/*
 * Conjures a ring of peppers in Attack and launches them one at a time from OnUpdate. Attack fills
 * bulletList and sets atkState to 0; OnUpdate waits out the gathering time, then calls Frie once
 * per AtkInterval until the list is empty. Since peppers can burst or expire meanwhile, entries
 * are read through Waiting::Get.
 */
#include "weapons/PepperWeapon.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "enemies/EnemiesController.h"
#include "platform/Time.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"
#include "weapons/PepperBullet.h"

namespace {
constexpr float kGatherSeconds = 0.5f;
constexpr float kTargetRange = 5.5f;
}  // namespace

PepperBullet* PepperWeapon::Waiting::Get() const {
    PepperBullet* b = bullet.get();
    // useCount differs once the pooled object has been taken again, so an old entry cannot launch
    // a pepper that now serves a later use.
    if (!b || b->useCount() != use || !b->isAlive || b->isExplode) return nullptr;
    return b;
}

void PepperWeapon::Init() {
    // Set before BaseWeapon::Init, which loads the configuration of this type.
    m_weapon_type = WeaponType::FireBall;
    BaseWeapon::Init();
}

void PepperWeapon::SetMyBulletPoolObject() { ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_PEPPER, 30); }

void PepperWeapon::Evolution() {
    EvolveTo(WeaponType::Super_Pepper);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_PEPPER_SUPER, 30);
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::BULLET_PEPPER_MINI, 60);
}

void PepperWeapon::Attack() {
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::bullet_pepper_start, 1);
    bulletCount = ShotCount();
    // A new attack ends the peppers of the last ring that were not launched yet; launched ones
    // have left the list and fly on.
    for (size_t i = bulletList.size(); i-- > 0;)
        if (PepperBullet* b = bulletList[i].Get()) b->OnDesObj();
    bulletList.clear();

    const std::string& tag = weaponInfo.IsEvolved ? Dx_Config::BULLET_PEPPER_SUPER : Dx_Config::BULLET_PEPPER;
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->weaponParent : nullptr;
    for (int i = 0; i < bulletCount; ++i) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(tag);
        if (!obj) continue;
        if (parent) obj->SetParent(parent, false);
        auto* b = obj->GetComponent<PepperBullet>();
        if (!b) continue;
        b->poolTag = tag;
        b->Init(this, {false, i});
        bulletList.push_back({Ref<PepperBullet>(b), b->useCount()});
        NoteShot();
    }
    isAtking = true;
    atkState = 0;
}

void PepperWeapon::OnUpdate() {
    BaseWeapon::OnUpdate();
    if (!isAtking) return;
    atkTime += Time::deltaTime;
    if (atkState == 0) {
        if (atkTime >= kGatherSeconds) {
            // The overshoot is carried over: at 0.52 s, 0.02 s already counts towards the first
            // launch.
            atkTime -= kGatherSeconds;
            atkState = 1;
        }
    } else if (atkState == 1 && atkTime > weaponInfo.AtkInterval) {
        atkTime -= weaponInfo.AtkInterval;
        Frie();
    }
}

void PepperWeapon::Frie() {
    // Peppers that burst while circling or ran out of life are no longer waiting.
    while (!bulletList.empty() && !bulletList.back().Get()) bulletList.pop_back();
    if (!bulletList.empty()) {
        // Not null, as the loop above removed dead entries from the back. The newest pepper goes
        // first.
        PepperBullet* b = bulletList.back().Get();
        bulletList.pop_back();
        BaseEnemy* target = EnemiesController::ins ? EnemiesController::ins->GetRandomEnemyInLimitDistance(kTargetRange) : nullptr;
        b->SetTarget(target);
    }
    while (!bulletList.empty() && !bulletList.back().Get()) bulletList.pop_back();
    if (bulletList.empty()) {
        atkState = -1;
        isAtking = false;
    }
}
