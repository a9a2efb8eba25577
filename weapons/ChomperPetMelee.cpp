/*
 * Drives the pet through planted, ready, biting and resting. RunState makes the timed steps and
 * ends a bite, but it has no case for state 1: a ready pet waits until OnEnemyInReach starts the
 * next bite.
 */
#include "weapons/ChomperPetMelee.h"

#include <limits>

namespace {
constexpr float kRestSeconds = 2;
const std::string kBite = "chomper_3_atk";
const std::string kIdle = "chomper_3_idle";
}  // namespace

const std::string& ChomperPetMelee::BiteState() const { return kBite; }
const std::string& ChomperPetMelee::IdleState() const { return kIdle; }

void ChomperPetMelee::RunState() {
    switch (m_state) {
        case 0:
            if (m_time >= kPlantSeconds) Enter(1);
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

void ChomperPetMelee::OnEnemyInReach() {
    if (m_state == 1) Attack();
}

void ChomperPetMelee::Attack() {
    Enter(2);
    TurnHead();
    SetCanAtk(true);
}

// Squared distances suffice for comparing: offsets (3,4) and (0,4) give 25 and 16, so the second
// wins. A tie keeps the earlier entry.
void ChomperPetMelee::TurnHead() {
    const Vec2 me = gameObject()->Position().xy();
    SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const ObjectHandle& h : m_nearbyEnemy) {
        SceneObject* o = h.get();
        if (!o) continue;
        const float d = (o->Position().xy() - me).SqrLength();
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    // With no live object listed, the head keeps its last facing.
    if (!nearest) return;
    orientation = nearest->Position() - Vec3(me, 0);
    if (flowerParent) flowerParent->localScale = {orientation.x >= 0 ? 1.0f : -1.0f, 1, 1};
}
