#include "enemies/HurtNumber.h"

#include <iterator>

#include "core/Dx_Config.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/WorldRender.h"
#include "services/ObjectPool.h"

namespace {
constexpr float kRiseSpeed = 0.3f;
constexpr int kLayerNumbers = 45;

// Hits on one enemy land on one point: successive numbers step through a small fan of offsets so
// "78" and "36" never print as "7836". Not from the run's random source, so runs stay the same.
constexpr Vec2 kSpread[] = {{0, 0}, {0.32f, 0.18f}, {-0.32f, 0.09f}, {0.16f, -0.14f}, {-0.16f, 0.27f}};
int nextSpread = 0;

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
    if (type != FloatNumberType::Treat) {  // a heal shows alone, just above the player
        const Vec2 step = kSpread[nextSpread];
        nextSpread = (nextSpread + 1) % int(std::size(kSpread));
        const Vec3 at = gameObject()->localPosition;
        gameObject()->localPosition = {at.x + step.x, at.y + step.y, at.z};
    }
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
    obj->localPosition.SetY(obj->localPosition.y + kRiseSpeed * dt);
    if (life <= 0) OnDesObj();
}

void HurtNumber::RegisterTemplate() {
    nextSpread = 0;  // a new scene's numbers start the fan afresh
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
