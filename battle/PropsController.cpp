/*
 * Stocks the battle map with breakable torches and recycles them. Update drives two timers, one
 * that places a prop near the player through AddProp and one that has CheckProps drop those left
 * far away. Both work on propsPool, whose raw pointers must leave the pool before their objects
 * are destroyed. A broken prop keeps its slot, with isAlive false, until it is reused or removed.
 * Bullets open props through a static hook set in Awake, and RegisterTemplates has to run before
 * the first torch can be built.
 */
#include "battle/PropsController.h"

#include <algorithm>

#include "battle/GamePanel.h"
#include "battle/Prop.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "enemies/EnemiesController.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "weapons/BaseBullet.h"

namespace {
constexpr int kLayerActors = 10;
const std::string kTorchBreak = "Prop_Torch_Break";
}  // namespace

void PropsController::Awake() {
    ins = this;
    // The object hit may be a child of the prop, so the search goes up through its parents; null,
    // or an object with no Prop above it, is ignored.
    BaseBullet::openProp = [](SceneObject* obj) {
        if (Prop* p = obj ? obj->GetComponentInParent<Prop>() : nullptr) p->Open();
    };
}

void PropsController::OnDestroy() {
    // If a newer controller has already taken ins in its Awake, the hook is that one's too, and
    // both must stay.
    if (ins != this) return;
    ins = nullptr;
    BaseBullet::openProp = nullptr;
}

void PropsController::Init() {
    generateAccTime = 0;
    brokenCount = 0;
    DestroyProps();
}

void PropsController::DestroyProps() {
    propsPool.clear();
    propsPoolIndex = 0;
    if (!propsParent) return;
    for (auto& c : propsParent->children()) {
        c->SetActive(false);
        c->Destroy();
    }
}

void PropsController::Update() {
    if (GameConfig::IsPause) return;
    generateAccTime += Time::deltaTime;
    checkAccTime += Time::deltaTime;
    if (generateAccTime >= GenerateInterval) {
        // Subtracting the interval instead of zeroing keeps the overshoot: 20.02 s leaves 0.02 s
        // towards the next prop.
        generateAccTime -= GenerateInterval;
        AddProp(EnemiesController::PosAroundPlayer(), PropType::Torch);
    }
    if (checkAccTime >= CheckInterval) {
        checkAccTime -= CheckInterval;
        CheckProps();
    }
}

// Walks the pool as a ring from the cursor to the first usable place. With three standing props,
// the cursor at 2 and MaxPropNum above 3, it steps to 3, which equals the pool's size, and appends
// a fourth. The cursor wraps at MaxPropNum, which also caps the pool.
void PropsController::AddProp(Vec3 propPosition, PropType propType) {
    if (Dx_Config::isBossLevel) return;
    const int start = propsPoolIndex;
    for (;;) {
        if (size_t(propsPoolIndex) >= propsPool.size()) {
            CreateNewProp(propPosition, propType);
            return;
        }
        Prop* p = propsPool[size_t(propsPoolIndex)];
        if (!p->isAlive) {
            if (p->propType == propType) {
                p->isAlive = true;
                p->gameObject()->SetActive(true);
                p->gameObject()->SetPosition(Vec3(propPosition.xy(), 0));
                if (auto* anim = p->gameObject()->GetComponent<Animator>()) anim->Play("burn");
            } else {
                // A broken prop of another type can't be reused, so it gives up its slot: later
                // entries move down one and the replacement goes to the end.
                propsPool.erase(propsPool.begin() + propsPoolIndex);
                p->gameObject()->Destroy();
                CreateNewProp(propPosition, propType);
            }
            return;
        }
        propsPoolIndex = (propsPoolIndex + 1) % GameConfig::MaxPropNum;
        if (propsPoolIndex == start) return;  // every prop stands: nothing is added
    }
}

void PropsController::CreateNewProp(Vec3 propPosition, PropType propType) {
    if (propType != PropType::Torch) return;
    SceneObject* obj = Templates::Instantiate(torchTemplate, propsParent);
    if (!obj) return;
    auto* p = obj->GetComponent<Prop>();
    if (!p) {
        obj->Destroy();
        return;
    }
    obj->SetPosition(Vec3(propPosition.xy(), 0));
    p->isAlive = true;
    p->propType = propType;
    propsPool.push_back(p);
}

void PropsController::CheckProps() {
    if (!propsParent) return;
    const Vec2 player = GamePanel::PlayerPos();
    std::vector<SceneObject*> far;
    for (auto& c : propsParent->children())
        if (Vec2::Distance(c->Position().xy(), player) > MaxDistance) far.push_back(c.get());
    // Standing and broken props go alike. Counting down with i-- > 0 takes three entries as 2, 1,
    // 0 and skips an empty list.
    for (size_t i = far.size(); i-- > 0;) {
        if (Prop* p = far[i]->GetComponent<Prop>()) std::erase(propsPool, p);
        far[i]->Destroy();
    }
}

int PropsController::StandingCount() const {
    return int(std::count_if(propsPool.begin(), propsPool.end(), [](const Prop* p) { return p->isAlive; }));
}

// ---------------------------------------------------------------- templates

namespace {
std::unique_ptr<SceneObject> BuildTorch() {
    auto root = std::make_unique<SceneObject>("Prop_Torch");
    root->tag = "Prop";
    SceneObject* shadow = root->AddChild("shadow");
    shadow->localPosition = {0, 0.02f, 0};
    auto* ss = shadow->AddComponent<SpriteRenderer>();
    ss->sprite = "fx/shadow";
    ss->size = {0.6f, 0.22f};
    // One below the torch's own order, so the shadow is drawn under it.
    ss->sortingOrder = kLayerActors - 1;
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sprite = "prop/torch_0";
    sr->size = {0.5f, 1.0f};
    sr->pivot = {0.5f, 0.05f};
    sr->sortingOrder = kLayerActors;
    sr->sortByY = true;
    root->AddComponent<Animator>()->SetController("Torch");
    auto* box = root->AddComponent<BoxCollider2D>();
    box->size = {0.4f, 0.8f};
    box->offset = {0, 0.45f};
    box->isTrigger = true;
    box->SetLayer(PhysicsLayer::Prop);
    auto* p = root->AddComponent<Prop>();
    p->spriteRenderer = sr;
    // Must be the name RegisterTemplates registers BuildTorchBreak under, hence the shared
    // constant.
    p->breakEffectTemplate = kTorchBreak;
    return root;
}

std::unique_ptr<SceneObject> BuildTorchBreak() {
    auto root = std::make_unique<SceneObject>(kTorchBreak);
    auto* sr = root->AddComponent<SpriteRenderer>();
    sr->sprite = "prop/torch_broken";
    sr->size = {0.5f, 1.0f};
    sr->pivot = {0.5f, 0.05f};
    sr->sortingOrder = kLayerActors;
    sr->sortByY = true;
    return root;
}
}  // namespace

void PropsController::RegisterTemplates() {
    // Has to match the default of torchTemplate, which CreateNewProp instantiates by name.
    Templates::Register("Prop_Torch", BuildTorch);
    Templates::Register(kTorchBreak, BuildTorchBreak);
}
