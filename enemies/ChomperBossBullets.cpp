/*
 * Runs the chomper's fog, summon marker, venom and vine objects and builds the templates they are
 * copied from. Init sets the clocks and OnUpdate counts them down, swaps a warning for its strike
 * where there is one, and ends the object through OnDesObj. Fog and venom have their trigger in
 * place during the warning; starting atkCoolTime at the warning's length is what keeps them from
 * hurting early. Dangers reads the same clocks, so the announced time and the real one agree.
 */
#include "enemies/ChomperBossBullets.h"

#include <algorithm>
#include <cmath>

#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"

namespace {
// Ground marks under everything that stands; strikes over the ground, blobs in the air.
constexpr int kLayerWarning = 6;
constexpr int kLayerStrike = 8;
constexpr int kLayerCloud = 12;
constexpr int kLayerAir = 30;

template <class T>
T Arg(const BossBulletArgs& args, size_t i, T fallback) {
    // A missing argument or one of another type gives the fallback. The type must match exactly:
    // an int 1 read as float is not converted. The pointer form of any_cast returns null on a
    // mismatch instead of throwing.
    if (i >= args.size()) return fallback;
    const T* v = std::any_cast<T>(&args[i]);
    return v ? *v : fallback;
}

void Show(SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// A mirrored object has a negative x scale but still covers a positive radius.
float ScaleOf(const SceneObject* o) { return o ? std::fabs(o->localScale.x) : 1.0f; }

/// Plays one state of a shared set each time its object comes back (a set's default state would
/// otherwise replace it on every reuse from the pool).
class PartAnimator : public Animator {
public:
    std::string state;
    void OnEnable() override {
        // The base call has to come first, or its default state would replace the one played here.
        Animator::OnEnable();
        Play(state);
    }
};
}  // namespace

// ---------------------------------------------------------------- fog

void BossBulletFog::Init(float atk, float life, const BossBulletArgs& args) {
    const float delay = Arg<float>(args, 0, 0.0f);
    // The lifetime is the warning plus CloudSeconds; the life passed in plays no part.
    BaseBossBullet::Init(atk, delay + CloudSeconds, args);
    Show(atkView, false);
    Show(fog, false);
    atkViewState = 0;
    delayHideAtkView = delay;
    // No contact hurts under the warning: with a delay of 1 the first hit can land after 1 s.
    atkCoolTime = delay;
    SceneObject* origin = Arg<SceneObject*>(args, 1, nullptr);
    bossTf = ObjectHandle(origin);
    tempTime = 0;
    // A third argument of 2 makes the fog half as large again, and Dangers scales its radius to
    // match.
    const float s = Arg<int>(args, 2, 1) == 2 ? 1.5f : 1.0f;
    gameObject()->localScale = {s, s, 1};
    if (origin) gameObject()->SetPosition(origin->Position());
}

void BossBulletFog::Update() {
    // Set before the base Update, which returns early while paused and would leave the cloud's
    // animation running.
    for (Animator* a : fogAnimators) a->speed = GameConfig::IsPause ? 0.0f : 1.0f;
    BaseBossBullet::Update();
}

void BossBulletFog::OnUpdate() {
    const float dt = Time::deltaTime;
    // atkViewState is 0 before the first unpaused update, 1 while the warning shows and 2 once the
    // fog is out.
    if (atkViewState == 0) {
        Show(atkView, true);
        atkViewState = 1;
    }
    bossBulletInfo.Life -= dt;
    if (bossBulletInfo.Life < 0) {
        OnDesObj();
        return;
    }
    // The fog follows its origin; when that is gone it stays where it last was and lives on.
    if (SceneObject* origin = bossTf.get()) gameObject()->SetPosition(origin->Position());
    tempTime += dt;
    atkCoolTime -= dt;
    // tempTime rises by the same steps that lower atkCoolTime, so the cloud appears as the contact
    // starts to hurt.
    if (atkViewState == 1 && tempTime >= delayHideAtkView) {
        Show(atkView, false);
        Show(fog, true);
        atkViewState = 2;
    }
}

void BossBulletFog::Dangers(std::vector<BossDanger>& out) const {
    const Vec2 at = gameObject()->Position().xy();
    out.push_back({at, at, Radius * ScaleOf(gameObject()), std::max(0.0f, delayHideAtkView - tempTime)});
}

// ---------------------------------------------------------------- summon marker

void BossBulletSummon::Init(float atk, float life, const BossBulletArgs& args) {
    BaseBossBullet::Init(atk, life, args);
    Show(atkView, true);
}

void BossBulletSummon::OnUpdate() {
    bossBulletInfo.Life -= Time::deltaTime;
    if (bossBulletInfo.Life > 0) return;
    Show(atkView, false);
    OnDesObj();
}

void BossBulletSummon::Dangers(std::vector<BossDanger>& out) const {
    const Vec2 at = gameObject()->Position().xy();
    out.push_back({at, at, 0.6f, std::max(0.0f, bossBulletInfo.Life)});
}

// ---------------------------------------------------------------- venom

void BossBulletVenom::Init(float atk, float life, const BossBulletArgs& args) {
    // The flight is added on top, so life measures the puddle's time from landing.
    BaseBossBullet::Init(atk, dropTimeConfig + life, args);
    dropTime = atkCoolTime = dropTimeConfig;
    Show(range, false);
    // The object's own position is the target, so it must be placed before Init. The first
    // argument is where the blob starts; without it the blob goes straight up and down.
    const Vec3 target = gameObject()->Position();
    const Vec3 start = Arg<Vec3>(args, 0, target);
    if (obj) {
        Show(obj, true);
        // A reused blob still has the scale and rotation of its last flight.
        obj->localScale = {1, 1, 1};
        obj->SetRotation(0);
        obj->SetPosition(start);
    }
    const Vec2 to = target.xy() - start.xy();
    objDirection = Vec3(to.Normalized(), 0);
    objSpeed = to.Length() / dropTimeConfig;
    Show(atkView, true);
}

void BossBulletVenom::OnUpdate() {
    const float dt = Time::deltaTime;
    bossBulletInfo.Life -= dt;
    if (bossBulletInfo.Life <= 0) {
        OnDesObj();
        return;
    }
    atkCoolTime -= dt;
    // Once dropTime has run out Fly is no longer called, so the landing swap is not repeated.
    if (dropTime > 0) Fly(dt);
}

void BossBulletVenom::Fly(float dt) {
    dropTime -= dt;
    if (obj) {
        obj->SetRotation(obj->Rotation() + 180 * dt);
        // Up first, then down a third as fast for three times as long: it lands where it aimed.
        const bool rising = dropTime >= 0.75f * dropTimeConfig;
        // For a flight of 1 s the blob rises 0.75 units in the first 0.25 s and sinks 0.75 in the
        // rest. Its scale swells from 1 to about 1.375 and comes back to about 1.
        const float grow = rising ? 1.5f : -0.5f;
        const float lift = rising ? 3.0f : -1.0f;
        const float s = obj->localScale.x + grow * dt;
        obj->localScale = {s, s, 1};
        obj->SetPosition(obj->Position() + objDirection * (objSpeed * dt) + Vec3(0, lift * dt, 0));
    }
    if (dropTime < 0) {
        Show(obj, false);
        Show(atkView, false);
        Show(range, true);
    }
}

void BossBulletVenom::Dangers(std::vector<BossDanger>& out) const {
    const Vec2 at = gameObject()->Position().xy();
    out.push_back({at, at, Radius, std::max(0.0f, dropTime)});
}

// ---------------------------------------------------------------- vine segment

void BossBulletVien::OnUpdate() {
    const float dt = Time::deltaTime;
    bossBulletInfo.Life -= dt;
    if (bossBulletInfo.Life <= 0) {
        OnDesObj();
        return;
    }
    atkCoolTime -= dt;
}

void BossBulletVien::Dangers(std::vector<BossDanger>& out) const {
    const Vec2 at = gameObject()->Position().xy();
    // A vine segment has no warning part of its own, so it reports its ground as hurting now.
    out.push_back({at, at, Radius, 0});
}

// ---------------------------------------------------------------- templates

namespace {
SceneObject* Part(SceneObject* parent, const std::string& name, const std::string& set, const std::string& state,
                  int order, std::vector<Animator*>* animators = nullptr) {
    SceneObject* node = parent->AddChild(name);
    auto* sr = node->AddComponent<SpriteRenderer>();
    sr->sortingOrder = order;
    auto* anim = node->AddComponent<PartAnimator>();
    // Kept on the animator because OnEnable plays it again on each reuse.
    anim->state = state;
    anim->SetController(set);
    anim->Play(state);
    if (animators) animators->push_back(anim);
    return node;
}

CircleCollider2D* Trigger(SceneObject* root, float radius) {
    auto* c = root->AddComponent<CircleCollider2D>();
    c->radius = radius;
    // A trigger reports the overlap without pushing the player's body, and feeds OnTriggerEnter
    // and OnTriggerStay.
    c->isTrigger = true;
    c->SetLayer(PhysicsLayer::BossBullet);
    return c;
}

/// A pooled boss bullet of class B under a new root named `tag`, with its warning marker.
template <class B>
B* Announced(std::unique_ptr<SceneObject>& root, const std::string& tag) {
    // The caller receives the ownership through root; the returned pointer is valid only as long
    // as that object lives.
    root = std::make_unique<SceneObject>(tag);
    auto* b = root->AddComponent<B>();
    b->poolTag = tag;
    // The pool tag doubles as the name of the animation set, so the two must stay the same.
    b->atkView = Part(root.get(), "atkView", tag, "warn", kLayerWarning);
    return b;
}

std::unique_ptr<SceneObject> BuildFog() {
    const std::string& tag = Dx_Config::BOSS_BULLET_CHOMPER_FOG;
    std::unique_ptr<SceneObject> root;
    auto* b = Announced<BossBulletFog>(root, tag);
    // Just the cloud's animator is collected, so Update freezes the cloud on pause but not the
    // warning.
    b->fog = Part(root.get(), "fog", tag, "fog", kLayerCloud, &b->fogAnimators);
    b->atkView->SetActive(false);
    b->fog->SetActive(false);
    b->collider = Trigger(root.get(), BossBulletFog::Radius);
    return root;
}

std::unique_ptr<SceneObject> BuildSummon() {
    std::unique_ptr<SceneObject> root;
    // No trigger is added: the marker announces a spot and cannot hurt by contact.
    Announced<BossBulletSummon>(root, Dx_Config::BOSS_BULLET_SUMMON);
    return root;
}

std::unique_ptr<SceneObject> BuildVenom() {
    const std::string& tag = Dx_Config::BOSS_BULLET_CHOMPER_VENOM;
    std::unique_ptr<SceneObject> root;
    auto* b = Announced<BossBulletVenom>(root, tag);
    // One above the warning layer, so the puddle draws over ground marks yet under strikes.
    b->range = Part(root.get(), "range", tag, "puddle", kLayerWarning + 1);
    b->obj = Part(root.get(), "obj", tag, "blob", kLayerAir);
    b->range->SetActive(false);
    Trigger(root.get(), BossBulletVenom::Radius);
    return root;
}

std::unique_ptr<SceneObject> BuildVien() {
    const std::string& tag = Dx_Config::BOSS_BULLET_CHOMPER_VIEN;
    auto root = std::make_unique<SceneObject>(tag);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kLayerStrike;
    sr->sortByY = true;
    // A plain Animator is enough, since the set's default state is the one wanted on reuse.
    root->AddComponent<Animator>()->SetController(tag);
    auto* b = root->AddComponent<BossBulletVien>();
    b->poolTag = tag;
    Trigger(root.get(), BossBulletVien::Radius);
    return root;
}

std::unique_ptr<SceneObject> BuildVineWarning() {
    auto root = std::make_unique<SceneObject>(ChomperBossBullets::VineWarning);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sortingOrder = kLayerWarning;
    // The pivot sits at the middle of the left edge, so turning or stretching the mark keeps that
    // end in place.
    sr->pivot = {0, 0.5f};
    root->AddComponent<Animator>()->SetController(ChomperBossBullets::VineWarning);
    return root;
}
}  // namespace

void ChomperBossBullets::RegisterTemplates() {
    Templates::Register(Dx_Config::BOSS_BULLET_CHOMPER_FOG, BuildFog);
    Templates::Register(Dx_Config::BOSS_BULLET_SUMMON, BuildSummon);
    Templates::Register(Dx_Config::BOSS_BULLET_CHOMPER_VENOM, BuildVenom);
    Templates::Register(Dx_Config::BOSS_BULLET_CHOMPER_VIEN, BuildVien);
    // The boss's own builder makes its vine warnings from this template, so it must be registered
    // before a boss is built.
    Templates::Register(VineWarning, BuildVineWarning);
}
