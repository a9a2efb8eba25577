/*
 * Runs two things side by side: a chunk that travels to the fragment's position, and an animation
 * whose frame number opens and closes the hit body. Neither waits for the other in code. The
 * fragment must already stand at its final spot when Init is called, because the chunk's path is
 * worked out from there.
 */
#include "weapons/WatermelonBullet_MiniParent.h"

#include <any>

#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Time.h"
#include "weapons/BaseWeapon.h"
#include "weapons/WatermelonBullet.h"

namespace {
constexpr float kChunkLead = 0.5f;
constexpr float kChunkSpeed = 9;
constexpr float kArrived = 0.1f;
}  // namespace

void WatermelonBullet_MiniParent::Init(BaseWeapon* w, const BulletArgs& args) {
    weapon = w;
    isAlive = true;
    if (bullet_) {
        bullet_->Init(w, {});
        bullet_->SetHitting(false);
    }
    const Vec3 me = gameObject()->Position();
    const Vec3 centre = args.empty() ? me : std::any_cast<Vec3>(args[0]);
    const Vec2 out = (me - centre).xy().Normalized();
    if (bulletTF) {
        // The chunk starts half a unit from the centre; with a fragment 3 units out it has 2.5
        // left to fly, a little over a quarter of a second at speed 9.
        bulletTF->SetPosition(Vec3(centre.xy() + out * kChunkLead, 0));
        bulletTF->SetActive(true);
    }
}

void WatermelonBullet_MiniParent::Update() {
    const bool paused = GameConfig::IsPause;
    for (Animator* a : animators) a->speed = paused ? 0.0f : 1.0f;
    if (paused) return;
    if (bullet_ && !animators.empty()) {
        const int f = animators.front()->CurrentFrame();
        bullet_->SetHitting(isAlive && f >= hitFirstFrame && f <= hitLastFrame);
    }
    if (!bulletTF) return;
    const Vec3 chunk = bulletTF->Position();
    direction = gameObject()->Position() - chunk;
    if (direction.xy().Length() <= kArrived) {
        bulletTF->SetActive(false);
        return;
    }
    const Vec2 d = direction.xy().Normalized();
    direction = Vec3(d, 0);
    angle = BaseWeapon::Heading(d);
    bulletTF->SetRotation(angle);
    bulletTF->SetPosition(Vec3(chunk.xy() + d * (Time::deltaTime * kChunkSpeed), 0));
}

void WatermelonBullet_MiniParent::OnAnimationEvent(const std::string& name) {
    if (name == "OnDesObj" && isAlive) {
        // Closed before the object is given up, so a reused fragment does not begin with a live
        // trigger.
        if (bullet_) bullet_->SetHitting(false);
        OnDesObj();
    }
}
