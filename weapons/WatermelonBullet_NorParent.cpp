/*
 * Drives a bomb from its animation: the current frame decides when the hit body is open, and named
 * events trigger the sound, the split and the end. The evolved class overrides only OnFission,
 * which takes fragments from the pool and sends them out around the bomb. The builders at the end
 * assemble the objects that Init later relies on, with the animator, hit body and pool tag already
 * wired. Init does not set a position, so whoever spawns a bomb has to place it.
 */
#include "weapons/WatermelonBullet_NorParent.h"

#include "battle/GamePanel.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/WorldRender.h"
#include "services/AudioManager.h"
#include "services/ObjectPool.h"
#include "weapons/BaseWeapon.h"
#include "weapons/WatermelonBullet.h"
#include "weapons/WatermelonBullet_MiniParent.h"
#include "weapons/WeaponGeometry.h"

namespace {
constexpr int kFragments = 6;
// 61° steps, not an even sixth: the last fragment flies at 305°.
constexpr float kFragmentStepDeg = 61;
constexpr float kFragmentReach = 3;
constexpr int kBombLayer = 22;
}  // namespace

void WatermelonBullet_NorParent::Init(BaseWeapon* w, const BulletArgs&) {
    weapon = w;
    isAlive = true;
    // Range and the player's bonus are added, not multiplied: 1 and 0.2 give a scale of 1.2.
    const float s = w->weaponInfo.Range + BaseWeapon::Stats().BallisticRangeRate;
    const float mirror = Rng::Global().Range(0.0f, 1.0f) > 0.5f ? 1.0f : -1.0f;
    // A negative x scale flips the picture; y stays positive so the bomb remains upright.
    gameObject()->localScale = {s * mirror, s, 1};
    if (bullet_big) {
        bullet_big->Init(w, {});
        bullet_big->SetHitting(false);
    }
}

void WatermelonBullet_NorParent::Update() {
    const bool paused = GameConfig::IsPause;
    // Speed 0 holds the current frame, so the hit test below keeps giving the same answer
    // throughout a pause.
    for (Animator* a : animators) a->speed = paused ? 0.0f : 1.0f;
    if (!bullet_big || animators.empty()) return;
    const int f = animators.front()->CurrentFrame();
    // Recomputed from the frame on each update, so the trigger closes by itself once the frame
    // leaves the range. With the defaults it is open on frames 3, 4 and 5.
    bullet_big->SetHitting(isAlive && f >= hitFirstFrame && f <= hitLastFrame);
}

void WatermelonBullet_NorParent::OnAnimationEvent(const std::string& name) {
    // Events that arrive after the bomb has ended are dropped, so it cannot split or be given up
    // twice.
    if (!isAlive) return;
    if (name == "PlaySoundEffect") {
        if (AudioManager::ins) AudioManager::ins->PlayEffect(AudioManager::bullet_watermelon_explode, 1);
    } else if (name == "OnFission") {
        OnFission();
    } else if (name == "OnDesObj") {
        OnDesObj();
    }
}

void WatermelonBullet_NorParent::OnDesObj() {
    // Comes first so that a bomb ending in the middle of its burst leaves no open trigger behind.
    if (bullet_big) bullet_big->SetHitting(false);
    BaseBullet::OnDesObj();
}

void WatermelonBullet_SuperParent::OnFission() {
    // Evolution is checked on the weapon as well, so this class splits only while its weapon is
    // evolved.
    if (!weapon || !weapon->weaponInfo.IsEvolved) return;
    SceneObject* parent = GamePanel::ins ? GamePanel::ins->weaponParent : nullptr;
    const Vec3 centre = gameObject()->Position();
    for (int k = 0; k < kFragments; ++k) {
        SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::BULLET_WATERMELON_MINI);
        if (!obj) continue;
        if (parent) obj->SetParent(parent, false);
        // Starts straight up and turns counter-clockwise: k = 1 gives about (-0.87, 0.48), which
        // lands some 2.6 left of and 1.5 above the centre.
        const Vec2 d = WeaponGeometry::Rotated({0, 1}, kFragmentStepDeg * float(k));
        // Set after the parent and before Init: Init reads this position to aim the chunk.
        obj->SetPosition(Vec3(centre.xy() + d * kFragmentReach, 0));
        auto* fragment = obj->GetComponent<WatermelonBullet_MiniParent>();
        if (!fragment) continue;
        fragment->poolTag = Dx_Config::BULLET_WATERMELON_MINI;
        fragment->Init(weapon, {centre});
    }
}

namespace {
/// The hit body child: a trigger circle that starts switched off.
WatermelonBullet* AddHitBody(SceneObject* root, const char* name, float radius) {
    SceneObject* body = root->AddChild(name);
    auto* col = body->AddComponent<CircleCollider2D>();
    col->radius = radius;
    col->isTrigger = true;
    col->SetLayer(PhysicsLayer::Projectile);
    // The trigger stays closed until a burst frame opens it through SetHitting.
    col->SetEnabled(false);
    auto* hit = body->AddComponent<WatermelonBullet>();
    hit->collider = col;
    return hit;
}

// Body is the ordinary or the evolved bomb class; it must have the animators and bullet_big
// members. The one tag names the object, its animation controller and its pool, so the three have
// to agree.
template <class Body>
std::unique_ptr<SceneObject> BuildBomb(const std::string& tag, float radius) {
    auto root = std::make_unique<SceneObject>(tag);
    root->AddComponent<SpriteRenderer>()->sortingOrder = kBombLayer;
    // The body updates before its animator, so a pause freezes the very frame it begins.
    auto* b = root->AddComponent<Body>();
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(tag);
    b->animators = {anim};
    b->poolTag = tag;
    b->bullet_big = AddHitBody(root.get(), "bullet_big", radius);
    return root;
}

std::unique_ptr<SceneObject> BuildFragment() {
    const std::string& tag = Dx_Config::BULLET_WATERMELON_MINI;
    auto root = std::make_unique<SceneObject>(tag);
    root->AddComponent<SpriteRenderer>()->sortingOrder = kBombLayer;
    auto* b = root->AddComponent<WatermelonBullet_MiniParent>();
    // Added after the fragment component, in the same order as in BuildBomb, so a pause takes
    // effect before the animator advances.
    auto* anim = root->AddComponent<Animator>();
    anim->SetController(tag);
    b->animators = {anim};
    b->poolTag = tag;
    b->bullet_ = AddHitBody(root.get(), "bullet_", 0.4f);
    SceneObject* chunk = root->AddChild("bulletTF");
    auto* sr = chunk->AddComponent<SpriteRenderer>();
    sr->sprite = "bullet/watermelon/chunk";
    sr->size = {0.4f, 0.4f};
    sr->sortingOrder = kBombLayer;
    b->bulletTF = chunk;
    return root;
}
}  // namespace

void WatermelonBullet_NorParent::RegisterTemplates() {
    Templates::Register(Dx_Config::BULLET_WATERMELON,
                        [] { return BuildBomb<WatermelonBullet_NorParent>(Dx_Config::BULLET_WATERMELON, 0.62f); });
    Templates::Register(Dx_Config::BULLET_WATERMELON_SUPER,
                        [] { return BuildBomb<WatermelonBullet_SuperParent>(Dx_Config::BULLET_WATERMELON_SUPER, 0.74f); });
    Templates::Register(Dx_Config::BULLET_WATERMELON_MINI, BuildFragment);
}
