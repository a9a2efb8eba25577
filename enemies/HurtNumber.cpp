#include "enemies/HurtNumber.h"

#include "core/Dx_Config.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/ObjectPool.h"

namespace {
constexpr float kRiseSpeed = 0.3f;
constexpr int kLayerNumbers = 45;

Color ColorOf(FloatNumberType type) {
    switch (type) {
        case FloatNumberType::CriticalHit: return HurtNumber::COLOR_RED;
        case FloatNumberType::Treat: return HurtNumber::COLOR_GREEN;
        default: return HurtNumber::COLOR_WHITE;
    }
}
}  // namespace

void HurtNumber::Init(const std::string& str, FloatNumberType type) {
    life = 1;
    if (!text) return;
    text->text = str;
    text->color = ColorOf(type);
}

void HurtNumber::InitGreen(const std::string& data) {
    life = 1;
    if (!text) return;
    text->text = data;
    text->color = COLOR_GREEN;
}

void HurtNumber::OnDesObj() { ObjectPool::GetInstance()->DesObject(Dx_Config::HURTNUMBER, gameObject()); }

// Runs while paused too: numbers finish rising over a paused battle.
void HurtNumber::Update() {
    const float dt = Time::deltaTime;
    life -= dt;
    SceneObject* obj = gameObject();
    obj->localPosition.y += kRiseSpeed * dt;
    if (life <= 0) OnDesObj();
}

void HurtNumber::RegisterTemplate() {
    Templates::Register(Dx_Config::HURTNUMBER, [] {
        auto root = std::make_unique<SceneObject>(Dx_Config::HURTNUMBER);
        auto* t = root->AddComponent<WorldText>();
        t->fontSize = 0.42f;
        t->outlineWidth = 0.04f;
        t->sortingOrder = kLayerNumbers;
        root->AddComponent<HurtNumber>()->text = t;
        return root;
    });
    EffectController::floatNumberInit = [](SceneObject* obj, const std::string& str, FloatNumberType type) {
        if (auto* n = obj->GetComponent<HurtNumber>()) n->Init(str, type);
    };
}
