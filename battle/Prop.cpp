/*
 * Runs a breakable map object from its random look to its drop. Open marks it broken, rolls a
 * chicken or a coin, hands the drop to DropsController, updates the counters, and leaves a fading
 * effect behind before switching the object off.
 */
#include "battle/Prop.h"

#include "battle/DropsController.h"
#include "battle/GamePanel.h"
#include "battle/PropsController.h"
#include "core/DataManager.h"
#include "platform/Rng.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/WorldRender.h"

namespace {
constexpr int kMinCoin = 1;
constexpr int kMaxCoin = 25;
constexpr float kBreakSeconds = 0.5f;
}  // namespace

void Prop::OnEnable() {
    if (spriteRenderer && sprites.size() > 1)
        spriteRenderer->sprite = sprites[size_t(Rng::Global().Range(0, int(sprites.size())))];
}

ItemType Prop::CoinFor(int value) { return value < 10 ? ItemType::Gold_1 : ItemType::Gold_2; }

void Prop::Open() {
    // Two projectiles can touch it in the same step: it breaks and drops once.
    if (!isAlive) return;
    Rng& rng = Rng::Global();
    // Range excludes its upper bound, so this is 0 or 1, and the coin roll below covers 1 to 25. A
    // value of 9 drops as Gold_1, 10 as Gold_2.
    const bool chicken = rng.Range(0, 2) == 0;
    isAlive = false;
    ItemType item = ItemType::RoastChicken;
    int value = 1;
    if (!chicken) {
        value = rng.Range(kMinCoin, kMaxCoin + 1);
        item = CoinFor(value);
    }
    if (DropsController::ins) DropsController::ins->AddItem(gameObject()->Position(), item, {value});
    ++DataManager::localData.s_destoryPropCount;
    if (PropsController::ins) ++PropsController::ins->brokenCount;
    ShowBreak();
    gameObject()->SetActive(false);
}

void Prop::ShowBreak() {
    if (breakEffectTemplate.empty() || !GamePanel::ins) return;
    SceneObject* fx = Templates::Instantiate(breakEffectTemplate, GamePanel::ins->effectParent);
    if (!fx) return;
    fx->SetPosition(gameObject()->Position());
    auto* sr = fx->GetComponent<SpriteRenderer>();
    // The effect may be destroyed before its tweens finish; both callbacks check the handle before
    // touching it.
    ObjectHandle h(fx);
    Tween::Value(fx, 1, 0, kBreakSeconds, [sr, h](float a) {
        if (h.get() && sr) sr->color.a = uint8_t(a * 255);
    });
    Tween::Delay(fx, kBreakSeconds, [h] {
        if (SceneObject* o = h.get()) o->Destroy();
    });
}
