/*
 * Drops a tomato on a point and burns there as a patch. accTime drives it: it starts at -dropTime,
 * Land runs once it passes zero, and from then on it measures damage ticks. Update raises
 * isAccumulated for a tick, and the patch's contacts, passed on by TomatoPatchContacts, deal
 * damage while it is up. Life covers fall and burning together; near its end isEnd stops the
 * damage, and OnDesObj follows when it runs out. BuildTomato wires the child objects these steps
 * switch on and off.
 */
#include "weapons/TomatoBullet.h"

#include <any>

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "weapons/BaseWeapon.h"
#include "weapons/TomatoAnimatorCtrl.h"
#include "weapons/TomatoFireEffect.h"

namespace {
constexpr float kTickSeconds = 0.25f;
constexpr float kBurnOutSeconds = 0.22f;
constexpr float kMaxDrift = 5;
// Two full turns during a fall of one second.
constexpr float kSpinDegPerSecond = 720;
// The patch lies on the ground under the crowd; its flames, the fruit and the burst draw over it.
constexpr int kPatchLayer = 3;
constexpr int kFlameLayer = 21;
constexpr int kFruitLayer = 22;
constexpr int kBoomLayer = 23;

/// The patch's trigger sits on a child; its contacts belong to the tomato.
class TomatoPatchContacts : public Behaviour {
public:
    TomatoBullet* owner = nullptr;
    void OnTriggerStay(const Collision2D& other) override {
        if (owner) owner->OnContactStay(other);
    }
};
}  // namespace

void TomatoBullet::Init(BaseWeapon* w, const BulletArgs& args) {
    BaseBullet::Init(w, args);
    isEnd = isDroped = false;
    isAccumulated = false;
    const Vec3 s = gameObject()->localScale;
    colliderBody->localScale = s;

    accTime = -dropTime;
    // With a fall of 1 s and a scaled weapon life of 3 s this is 4, so the patch lies there for
    // about 3 s.
    bulletInfo.Life = dropTime + w->weaponInfo.Life * BaseWeapon::Stats().BulletLifeRate;
    targetPos = args.empty() ? w->PlayerPosition() : std::any_cast<Vec3>(args[0]);

    // Drifts in from the player's side: [-5, 0) for a target to the right, [0, 5) otherwise.
    const float u = Rng::Global().Next01() * kMaxDrift;
    offsetSpeedX = targetPos.x > w->PlayerPosition().x ? u - kMaxDrift : u;
    // Works back from the landing point: with dropTime 1, dropSpeed 10 and offset -2 the fruit
    // starts 10 above and 2 to the left, and the opposite steps in Update bring it to the target.
    const Vec3 start{targetPos.x + offsetSpeedX * dropTime, targetPos.y + dropSpeed * dropTime, targetPos.z};
    gameObject()->SetPosition(start);

    // The trigger sits on this child, so a falling tomato hurts nobody.
    colliderBody->SetActive(false);
    tomato->SetActive(true);
    tomato->localRotation = 0;
    if (isSuper) {
        // May still be showing from the last use of this pooled object.
        if (super_boom) super_boom->SetActive(false);
        tomato->SetRotation(BaseWeapon::Heading((targetPos - start).xy()));
    }
}

void TomatoBullet::Update() {
    if (animator) animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    if (superBoomAnimator) superBoomAnimator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    if (GameConfig::IsPause || !isAlive) return;
    const float dt = Time::deltaTime;
    bulletInfo.Life -= dt;
    accTime += dt;
    if (accTime < 0) {
        isAccumulated = false;
        SceneObject* obj = gameObject();
        const Vec3 p = obj->Position();
        obj->SetPosition(Vec3{p.x - offsetSpeedX * dt, p.y - dropSpeed * dt, 0});
        if (!isSuper) tomato->localRotation += kSpinDegPerSecond * dt;
    } else if (accTime > kTickSeconds) {
        isAccumulated = true;
        // Keeps the remainder: 0.27 leaves 0.02. A long frame pays one tick at a time, so 0.6
        // gives ticks on two successive frames.
        accTime -= kTickSeconds;
    } else {
        // Drops the flag on the next frame, or contacts would go on hurting between ticks.
        isAccumulated = false;
    }
    // Comes after the tick branches, so the tick that Land raises for an evolved tomato is not
    // cleared in the same frame.
    if (accTime > 0 && !isDroped) Land();

    if (isEnd) {
        if (bulletInfo.Life < 0) OnDesObj();
    } else if (bulletInfo.Life <= kBurnOutSeconds) {
        isEnd = true;
        if (animator) animator->Play("End");
    }
}

void TomatoBullet::Land() {
    isDroped = true;
    // Frame steps may stop a hair short of the target; the patch belongs exactly there.
    gameObject()->SetPosition(Vec3(targetPos.xy(), 0));
    // Switched on after the move, so contacts begin at the landing point.
    colliderBody->SetActive(true);
    if (animator) animator->Play("Burn");
    tomato->SetActive(false);
    if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::UseMagic, 1);
    if (isSuper) {
        if (super_boom) {
            super_boom->SetActive(true);
            if (superBoomAnimator) superBoomAnimator->Play("Boom");
        }
        // The burst hurts at once and again on the next frame, when the contacts it began persist.
        accTime = kTickSeconds;
        isAccumulated = true;
    }
}

void TomatoBullet::OnContactStay(const Collision2D& collision) {
    // An enemy standing in the patch keeps reporting contact; only reports that fall on a tick get
    // through.
    if (isEnd || !isAlive || !isAccumulated) return;
    BaseBullet::OnContactStay(collision);
    if (AliveEnemyOf(collision)) DamageEnemy(collision);
}

namespace {
// Spots over a patch drawn 1.2 units wide at scale 1.
constexpr Vec2 kFlameSpots[] = {{-0.3f, -0.1f}, {0.27f, -0.14f}, {0.02f, 0.12f}, {-0.1f, -0.3f}, {0.18f, 0.2f}};

// The patch child holds the trigger, contact relay, burn animation and flames, so switching it off
// takes them all out together.
std::unique_ptr<SceneObject> BuildTomato(const std::string& tag, bool super) {
    auto root = std::make_unique<SceneObject>(tag);
    auto* b = root->AddComponent<TomatoBullet>();
    b->isSuper = super;
    b->poolTag = tag;

    SceneObject* fruit = root->AddChild("tomato");
    fruit->AddComponent<SpriteRenderer>()->sortingOrder = kFruitLayer;
    fruit->AddComponent<Animator>()->SetController(tag);
    b->tomato = fruit;

    SceneObject* patch = root->AddChild("colliderBody");
    patch->AddComponent<SpriteRenderer>()->sortingOrder = kPatchLayer;
    auto* anim = patch->AddComponent<Animator>();
    anim->SetController(tag);
    auto* col = patch->AddComponent<CircleCollider2D>();
    col->radius = super ? 0.42f : 0.5f;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    patch->AddComponent<TomatoPatchContacts>()->owner = b;
    auto* ctrl = patch->AddComponent<TomatoAnimatorCtrl>();
    ctrl->animator = anim;
    b->animator = anim;
    b->colliderBody = patch;

    SceneObject* fire = patch->AddChild("fire");
    ctrl->fire = fire;
    // Draws the flames inwards over the smaller evolved circle: an x of -0.3 becomes -0.255.
    const float spread = super ? 0.85f : 1;
    int i = 0;
    for (Vec2 spot : kFlameSpots) {
        SceneObject* flame = fire->AddChild("flame_" + std::to_string(i++));
        // Set before TomatoFireEffect is added, since its Awake keeps this as the rest position.
        flame->localPosition = Vec3(spot * spread, 0);
        auto* sr = flame->AddComponent<SpriteRenderer>();
        sr->sortingOrder = kFlameLayer;
        sr->size = {0.17f, 0.17f};
        auto* fx = flame->AddComponent<TomatoFireEffect>();
        fx->spriteRenderer = sr;
        fx->sprites = {"bullet/tomato/flame_0", "bullet/tomato/flame_1", "bullet/tomato/flame_2", "bullet/tomato/flame_3"};
    }
    // Stays hidden until the animation sends OnShowFire.
    fire->SetActive(false);

    if (super) {
        SceneObject* boom = root->AddChild("super_boom");
        boom->AddComponent<SpriteRenderer>()->sortingOrder = kBoomLayer;
        b->superBoomAnimator = boom->AddComponent<Animator>();
        b->superBoomAnimator->SetController(tag);
        boom->SetActive(false);
        b->super_boom = boom;
    }
    patch->SetActive(false);
    return root;
}
}  // namespace

void TomatoBullet::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_TOMATO, [] { return BuildTomato(Dx_Config::BULLET_TOMATO, false); });
    Templates::Register(Dx_Config::BULLET_TOMATO_SUPER, [] { return BuildTomato(Dx_Config::BULLET_TOMATO_SUPER, true); });
}
