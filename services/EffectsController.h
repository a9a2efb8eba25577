#pragma once
#include <functional>
#include <string>

#include "core/Enums.h"
#include "platform/Behaviour.h"

class Animator;

/// Base of pooled or one-shot effects; by default OnDesObj destroys the object.
class BaseEffect : public Behaviour {
public:
    virtual void OnDesObj();
};

/// A plant projectile's hit effect, one animator state per style.
class EffectPlant : public BaseEffect {
public:
    Animator* animator = nullptr;
    void Init(BulletEffectType type);
    void OnDesObj() override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;
};

/// Places pooled hit effects and floating numbers under itself (one per battle).
class EffectController : public Behaviour {
public:
    static inline EffectController* ins = nullptr;
    void Awake() override;
    void OnDestroy() override;
    void AddEffect_Attack(Vec3 pos, BulletEffectType type, float scale);
    /// Damage and heal numbers; nothing while floating numbers are switched off. Answers the
    /// number's object (null when none was shown).
    SceneObject* AddEffect_FloatNumber(Vec3 pos, const std::string& str, FloatNumberType type);
    /// OnDesObj on every active child.
    void ClearEffect();

    /// Fills a floating number taken from the "HurtNumber" pool (installed by the number's class).
    static inline std::function<void(SceneObject*, const std::string&, FloatNumberType)> floatNumberInit;

    static void RegisterTemplates();
};
