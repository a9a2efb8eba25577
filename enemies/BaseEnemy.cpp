/*
 * Drops the body's velocity on paused frames without restoring it, so OnUpdate has to set it again
 * afterwards.
 */
#include "enemies/BaseEnemy.h"

#include "core/GameConfig.h"
#include "platform/Physics2D.h"

void BaseEnemy::Update() {
    if (GameConfig::IsPause) {
        if (rigidbody) rigidbody->SetVelocity({});
        return;
    }
    OnUpdate();
}

float BaseEnemy::Mass() const { return rigidbody ? rigidbody->mass : 1; }

Vec2 BaseEnemy::Position2() const { return gameObject()->Position().xy(); }
