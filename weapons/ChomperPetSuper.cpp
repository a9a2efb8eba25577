/*
 * Runs a bite cycle that needs no enemy: RunState itself turns ready into biting, so an enemy in
 * reach can at most start the same bite sooner. Planting and resting are timed, while a bite lasts
 * until its animation ends. OnFire stands apart from the cycle and sends pooled seeds out from the
 * mouth.
 */
#include "weapons/ChomperPetSuper.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "services/ObjectPool.h"
#include "weapons/BaseWeapon.h"
#include "weapons/ChomperBullet.h"

namespace {
constexpr float kRestSeconds = 1;
const std::string kBite = "chomper_3_atk_super";
const std::string kIdle = "chomper_3_idle_super";
}  // namespace

const std::string& ChomperPetSuper::BiteState() const { return kBite; }
const std::string& ChomperPetSuper::IdleState() const { return kIdle; }

void ChomperPetSuper::RunState() {
    switch (m_state) {
        case 0:
            if (m_time < kPlantSeconds) break;
            m_time = 0;
            // Planting runs straight into the first bite, in the same step that reaches 0.35 s.
            [[fallthrough]];
        case 1:
            m_state = 2;
            SetCanAtk(true);
            break;
        case 2:
            if (BiteFinished()) {
                Enter(3);
                SetCanAtk(false);
            }
            break;
        case 3:
            if (m_time >= kRestSeconds) Enter(1);
            break;
        default: break;
    }
}

void ChomperPetSuper::OnEnemyInReach() {
    // A bite under way, a rest or the planting time must not be cut short by a contact.
    if (m_state != 1) return;
    m_state = 2;
    SetCanAtk(true);
}

void ChomperPetSuper::OnFire() {
    if (!isAlive) return;
    static constexpr Vec3 kDirections[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    // Without a mouth object the seeds start at the pet's own position.
    const Vec3 from = (firePos ? firePos : gameObject())->Position();
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->weaponParent : nullptr;
    for (const Vec3& d : kDirections) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_CHOMPER);
        if (!obj) continue;
        if (parent) obj->SetParent(parent, false);
        obj->SetPosition(Vec3(from.x, from.y, 0));
        auto* seed = obj->GetComponent<ChomperBullet>();
        if (!seed) continue;
        seed->poolTag = Dx_Config::BULLET_CHOMPER;
        seed->Init(weapon, {d});
        if (weapon) weapon->NoteShot();
    }
}
