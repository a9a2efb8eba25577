/*
 * Shows short battle effects and floating numbers as children of one EffectController. A hit
 * effect is taken from ObjectPool, moved under the controller, placed and started by
 * EffectPlant::Init; the animation event "OnDesObj" or ClearEffect later sends it back.
 * RegisterTemplates supplies the template the pool copies, so it has to run before Awake fills the
 * pool.
 */
#include "services/EffectsController.h"

#include "core/DataManager.h"
#include "core/Dx_Config.h"
#include "core/GameConfig.h"
#include "platform/Animator.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/Comfort.h"
#include "services/ObjectPool.h"

void BaseEffect::OnDesObj() { gameObject()->Destroy(); }

void EffectPlant::Init(BulletEffectType type) {
    if (type == BulletEffectType::None || !animator) {
        OnDesObj();
        return;
    }
    animator->Play(EnumName(type));
}

void EffectPlant::OnDesObj() {
    // The animation event and ClearEffect can both end an effect. Without this test the second
    // call would queue the object twice, and the pool would hand it to two users.
    if (gameObject()->activeSelf()) ObjectPool::GetInstance()->DesObject(Dx_Config::EFFECT_PLANT, gameObject());
}

void EffectPlant::Update() {
    // Freezes the animation during a pause, and with it the event that returns the effect.
    if (animator) animator->speed = GameConfig::IsPause ? 0.0f : 1.0f;
}

void EffectPlant::OnAnimationEvent(const std::string& name) {
    if (name == "OnDesObj") OnDesObj();
}

void EffectController::Awake() {
    ins = this;
    ObjectPool::GetInstance()->SetBulletPool(Dx_Config::EFFECT_PLANT, 20);
}

void EffectController::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void EffectController::AddEffect_Attack(Vec3 pos, BulletEffectType type, float scale) {
    const float strength = Comfort::Effects();
    if (Time::fastForward || strength <= 0) return;
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::EFFECT_PLANT);
    if (!obj) return;
    // Set on every use, because a pooled object keeps the colour of its last one. A strength of
    // 0.5 gives alpha 127.
    if (auto* sr = obj->GetComponent<SpriteRenderer>()) sr->color = Color::White().WithAlpha(uint8_t(255 * strength));
    obj->SetParent(gameObject(), false);
    obj->SetPosition(Vec3(pos.xy(), 0));
    obj->localScale = {scale, scale, 1};
    if (auto* e = obj->GetComponent<EffectPlant>()) e->Init(type);
}

SceneObject* EffectController::AddEffect_FloatNumber(Vec3 pos, const std::string& str, FloatNumberType type) {
    if (!DataManager::localData.isFloatTextOn || Time::fastForward) return nullptr;
    SceneObject* obj = ObjectPool::GetInstance()->GetObject(Dx_Config::HURTNUMBER);
    if (!obj) return nullptr;
    obj->SetParent(gameObject(), false);
    obj->SetPosition(Vec3(pos.xy(), 0));
    if (floatNumberInit) floatNumberInit(obj, str, type);
    return obj;
}

void EffectController::ClearEffect() {
    // Handles are collected first, since ending an effect may change the child list or destroy
    // objects.
    std::vector<ObjectHandle> children;
    for (auto& c : gameObject()->children()) children.push_back(c->handle());
    for (auto& h : children) {
        SceneObject* c = h.get();
        // Effects already returned stay children here, inactive, and must not be returned again.
        if (!c || !c->activeSelf()) continue;
        if (auto* e = c->GetComponent<BaseEffect>()) e->OnDesObj();
        else c->Destroy();
    }
}

void EffectController::RegisterTemplates() {
    Templates::Register(Dx_Config::EFFECT_PLANT, [] {
        auto root = std::make_unique<SceneObject>(Dx_Config::EFFECT_PLANT);
        auto* sr = root->AddComponent<SpriteRenderer>();
        sr->size = {0.6f, 0.6f};
        sr->sortingOrder = 30;
        auto* anim = root->AddComponent<Animator>();
        anim->SetController("Effect_Plant");
        root->AddComponent<EffectPlant>()->animator = anim;
        return root;
    });
}
