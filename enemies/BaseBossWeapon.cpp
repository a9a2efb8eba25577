/*
 * Links a boss skill to its boss, the player's position and the bullet pools. Boss looks at the
 * direct parent only, so a skill object must hang right below its boss. SetBullet runs on enable
 * and has to come before the skill's first TakeBullet.
 */
#include "enemies/BaseBossWeapon.h"

#include "battle/GamePanel.h"
#include "enemies/BaseBoss.h"
#include "core/GameConfig.h"
#include "platform/Time.h"
#include "services/ObjectPool.h"

void BaseBossWeapon::OnEnable() { SetBullet(); }

void BaseBossWeapon::Update() {
    if (GameConfig::IsPause) return;
    OnUpdate();
}

Vec3 BaseBossWeapon::Origin() const { return gameObject()->Position(); }

BaseBoss* BaseBossWeapon::Boss() const {
    SceneObject* p = gameObject()->parent();
    return p ? p->GetComponent<BaseBoss>() : nullptr;
}

Vec3 BaseBossWeapon::LeadPlayer(float seconds) const {
    if (const BaseBoss* b = Boss()) return b->LeadPlayer(seconds);
    return Vec3(GamePanel::PlayerPos(), 0);
}

SceneObject* BaseBossWeapon::BulletParent() { return GamePanel::ins ? GamePanel::ins->enemyBulletParent : nullptr; }

SceneObject* BaseBossWeapon::Take(const std::string& tag) {
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(tag);
    if (!obj) return nullptr;
    if (SceneObject* parent = BulletParent()) obj->SetParent(parent, false);
    return obj;
}

RoutineWait BaseBossWeapon::WaitUnpaused(float seconds) {
    // A hair of slack so 48 frames of 1/60 s make 0.8 s despite float sums.
    return WaitUntil([left = seconds]() mutable {
        // left lives in the closure, so each poll goes on from the last one and paused frames take
        // nothing off.
        if (!GameConfig::IsPause) left -= Time::deltaTime;
        return left <= 1e-4f;
    });
}
